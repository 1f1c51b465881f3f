// A saved game as read from its bytes, before it replaces anything: the
// header values, the map and every list, each record built by its own
// constructor and filled from the file. The loader only touches the
// running game once the whole image has been read and checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/aiplayer.h"
#include "rules/replayrecords.h"
#include "rules/shipments.h"
#include "world/city.h"
#include "world/mapcell.h"
#include "world/owned.h"
#include "world/player.h"
#include "world/unitgroup.h"

// The game state's own values of the fixed part, in file order.
struct saveheader {
    char description[20] = {};
    int16_t nplayers = 0;
    uint8_t stackpanelshown = 0, orderpanelshown = 0;
    int16_t savedviewlevel[6] = {}, savedviewrow[6] = {}, savedviewcol[6] = {};
    int16_t fromowner = 10, fromlevel = 0, fromrow = 0, fromcol = 0;
    uint8_t cityselected = 0;
    int16_t sellevel = 0, selrow = 0, selcol = 0;
    int16_t curplayer = 0;
    int16_t viewlevel = 0, viewrow = 0, viewcol = 0;
    float labourleft = 1, mineleft = 1;
    uint8_t showmoves = 1, showmovescopy = 1, knowledgemode = 'b', battledisplay = 2;
    int32_t turn = 1;
    uint8_t singlehuman = 0;
    uint8_t nextbook[5] = {}, lastbook[5] = {}, lastspell[5] = {};
    uint8_t surrender = 0;
    int32_t floorseed[5] = {};
    uint8_t magictier[8] = {};
    uint8_t minimapmode[5] = {};
    uint8_t sliderlock[4][5] = {};  // [slider][player], as the game state holds them
    uint8_t stamplow[6] = {};       // low bytes of each watcher's move count
    uint8_t replayingspells = 0;
};

template <class T>
using recordlist = std::vector<owned<T>>;

struct saveimage {
    saveheader header;
    worldmap map;
    recordlist<mapevent> mapevents[6];
    recordlist<city> cities[6];
    recordlist<unitgroup> groups[6];
    std::unique_ptr<player[]> players;    // nplayers + 1
    owned<aiplayer> computers[6];         // players with human flag 0, not yet linked to the game
    recordlist<unitshipment> unitships[6];
    recordlist<popshipment> popships[6];
    recordlist<moveevent> moves[6];
    recordlist<battleevent> battles[6];
    recordlist<sighting> sightings[6];
    // Values outside what the game writes but harmless to it (an owner
    // that is not the list's side, an unknown letter): kept, and noted.
    std::vector<std::string> oddities;
};

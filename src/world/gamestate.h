// The game state: the one object that holds a game. main constructs it once
// (initgamestate), empties it between games (resetgamestate) and frees it at
// the end (freegamestate).
//
// Ownership: the game state owns the map, the players, every per-player list
// and what the lists hold, the computer players and the panels. Objects of
// other subsystems are held as owned<T> (see seams.h): the subsystem that
// defines T makes them and their deleter, so the world never needs T whole.
//
// The battle: `fight` is an owned<battle>; the hook worldseams.makefight
// constructs it during initgamestate and worldseams.initfight sets it up once
// `mouse` is set. Its address is stable for the life of the game state, as
// are the players, cells and groups (held by reference from the computer
// players, cell lists and the battle).
//
// Per-player lists (x 6: slot nplayers is the extra side): head owns the
// chain (plist.h), tail and cursor only refer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "world/city.h"
#include "world/grouporder.h"
#include "world/itemstat.h"
#include "world/knownmarks.h"
#include "world/terrainrows.h"
#include "world/mapcell.h"
#include "world/player.h"
#include "world/plist.h"
#include "world/seams.h"
#include "world/unitgroup.h"

using groupnode = listnode<unitgroup>;
using citynode = listnode<city>;
using unitshipnode = listnode<unitshipment>;
using popshipnode = listnode<popshipment>;
using movenode = listnode<moveevent>;
using mapeventnode = listnode<mapevent>;
using battlenode = listnode<battleevent>;
using sightingnode = listnode<sighting>;

constexpr int extraside_race = 8;

struct gamestate {
    int32_t mapwindowcode = 100;
    uint8_t controlpanelup = 0;
    uint8_t nextbook[5] = {};
    uint8_t lastbook[5] = {};
    uint8_t lastspell[5] = {};
    int32_t floorseed[5] = {};
    uint8_t citysizeflag = 0;
    int16_t spellarea[4] = {};
    uint8_t minimapmode[5] = {};
    int16_t mainbuttoncount = 0;
    int16_t mainlabelcount = 0;
    uint8_t surrender = 0;
    owned<button> mainbuttons;     // first of mainbuttoncount (the shell's array)
    owned<textlabel> mainlabels;   // first of mainlabelcount
    owned<stackpanel> stack;       // the units panel
    int32_t stackcolour = 0;       // race the panel draws its figures in
    owned<questiondlg> question;
    uint8_t stackpanelshown = 0;
    uint8_t hidepath = 0;
    uint8_t replayingspells = 0;
    mousestate* mouse = nullptr;   // not owned
    int16_t stackpanelfresh = 0;
    int32_t mainviewpos = 0;
    int32_t mainviewcount = 0;
    owned<finitem> mainviewpics;
    uint8_t replaying = 0;
    uint8_t minimapsoffscreen = 0;
    FILE* mainviewfile = nullptr;  // closed by freegamestate when still open
    spelleffects* spells = nullptr;  // not owned
    owned<infopanel> info;
    owned<techdlg> tech;
    worldmap map;                  // map[level][row][col]
    knownmarks marks;              // where the map's letters may be other than 'c'
    terrainrows terrainbits;       // the map's crossable cells and holes, as bit rows
    std::unique_ptr<popshipper> shipper;
    owned<aiplayer> ai[6];         // computer players; none for humans and the extra side
    uint8_t hidecomputerview = 1;
    uint8_t singlehuman = 0;
    uint8_t mapkind = 1;           // 0 fixed world, 1 fixed world without sites/passages, 2 generated
    uint8_t showmoves = 1;
    uint8_t showmovescopy = 1;
    uint8_t knowledgemode = 'b';
    uint8_t battledisplay = 2;
    uint8_t extracities = 1;
    uint8_t sliderlock[4][5] = {};  // production, research, city level, magic
    int32_t turn = 1;
    uint8_t viewer = 0;
    std::unique_ptr<unitgroup> ghost;  // one member: draws remembered sightings
    cellnode* cellcursorsave = nullptr;
    owned<orderpanel> orders;
    itemtableholder itemtable;     // 95 records
    uint8_t difficulty = 0;
    uint8_t ailevel = 0;
    uint8_t enemyview = 0;
    uint8_t orderpanelshown = 0;
    uint8_t stackviewwanted = 0;
    uint8_t infolevel = 0, inforow = 0, infocol = 0;
    float labourleft = 1.0f;
    float mineleft = 1.0f;
    int16_t stackviewlevel = 0, stackviewrow = 0, stackviewcol = 0;
    int16_t savedviewlevel[6] = {};
    int16_t savedviewrow[6] = {};
    int16_t savedviewcol[6] = {};

    std::unique_ptr<groupnode> grouphead[6];
    groupnode* grouptail[6] = {};
    groupnode* groupcursor[6] = {};
    // Counts every group joining or leaving a player's list, so that a walk
    // of a list already made need not be made again while it stands.
    uint32_t groupedits = 0;
    grouporder grouporders[6];  // where each group stands in its list
    std::unique_ptr<unitshipnode> unitshiphead[6];
    unitshipnode* unitshiptail[6] = {};
    unitshipnode* unitshipcursor[6] = {};
    std::unique_ptr<popshipnode> popshiphead[6];
    popshipnode* popshiptail[6] = {};
    popshipnode* popshipcursor[6] = {};
    std::unique_ptr<movenode> movehead[6];
    movenode* movecursor[6] = {};
    movenode* movetail[6] = {};

    int16_t fromowner = 10, fromlevel = 0, fromrow = 0, fromcol = 0;

    std::unique_ptr<mapeventnode> mapeventhead[6];
    mapeventnode* mapeventtail[6] = {};
    mapevent* mapeventcurrent = nullptr;
    std::unique_ptr<battlenode> battlehead[6];
    battlenode* battlecursor[6] = {};
    battlenode* battletail[6] = {};
    std::unique_ptr<sightingnode> sightinghead[6];
    sightingnode* sightingcursor[6] = {};
    sightingnode* sightingtail[6] = {};
    std::unique_ptr<citynode> cityhead[6];
    citynode* citytail[6] = {};
    citynode* citycursor[6] = {};

    uint8_t cityselected = 0;
    int16_t selcol = 0, selrow = 0, sellevel = 0;
    unitgroup* selgroup = nullptr;
    city* selcity = nullptr;
    owned<pathgrid> paths;
    owned<battle> fight;
    int16_t curplayer = 0;
    std::unique_ptr<player[]> players;  // nplayers + 1
    int16_t nplayers = 0;
    uint8_t orderpanelclosed = 0;
    std::unique_ptr<uint8_t[]> viewbuf;     // 432 x 432
    std::unique_ptr<uint8_t[]> minimapbuf;  // 150 x 150
    int32_t eventstamp[6] = {};
    int16_t viewcol = 0, viewrow = 0, viewlevel = 0;
    uint8_t noblit = 0;
    owned<pcxpicture> pcx;  // always empty

    gamestate() = default;
    gamestate(const gamestate&) = delete;
    gamestate& operator=(const gamestate&) = delete;
};

constexpr int viewbufsize = 432;
constexpr int minimapbufsize = 150;

// Constructs the object in place for the program's mouse record.
gamestate& initgamestate(gamestate& gs, mousestate* mouse);
void freegamestate(gamestate& gs);
void resetgamestate(gamestate& gs);
// True when nothing of a game is left (what set-up and loading expect).
bool gamestateisempty(const gamestate& gs);

// Builds the player array for a new game: nplayers + 1 records from
// initplayer; the caller flags humans and runs setupplayer.
void makeplayers(gamestate& gs, int nplayers);

// Small helpers over the state.
inline mapcell& cellat(gamestate& gs, int level, int row, int col) {
    return gs.map[level][row][col];
}
inline bool onmap(int level, int row, int col) {
    return level >= 0 && level < maplevels && row >= 0 && row < maprows && col >= 0 && col < mapcols;
}
// A computer player with its object (none slots and humans give nullptr).
aiplayer* computerof(gamestate& gs, int p);
bool iscomputer(const gamestate& gs, int p);
int countgroups(const gamestate& gs, int p);
int countcities(const gamestate& gs, int p);

// New games: fills the empty map from the world file (map.dat or ran.bin)
// for the players already built. Returns 1; 0 when no players are built.
// A missing or short file ends the game through fatalopen.
int setupnewgame(gamestate& gs, const char* filename);
// Places one start site on level L (kind 1, start sites sharing levels).
void pickcitysite(gamestate& gs, int level, int& nearmisses);

// The own and enemy units views: full-screen panels listing the units of
// one cell (up to ten) on the tiles of a grid of two columns and five rows,
// each tile a card (dlgs\ownview.fdg, dlgs\enview.fdg) with the unit's
// figure (picture 0), its item names and values (labels 0-8).
//
// The own view toggles units for disbanding: a toggle per card (buttons 2
// not toggled, 3 toggled), select-all (0 and 1, shown at (548,20)) and the
// bottom button (4 leave, 5 disband, shown at (560,418)); Esc leaves without
// disbanding. Disbanded units give back three quarters of their items'
// metal. The enemy view only informs; its close button (0, at (398,380)) or
// Esc, 'c', 'C' close it.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedialogs/unitviewrows.h"
#include "platform/spriteset.h"
#include "toolkit/tilepanel.h"

struct gamestate;
struct groupmember;
struct mapcell;

constexpr int viewunits = 10;

struct ownview : tilepanel {
    std::vector<viewrow> rowtable;
    std::vector<groupmember*> units;  // in listing order
    int16_t unitcount = 0;
    mapcell* cell = nullptr;
    gamestate* gs = nullptr;
    uint8_t disbanded = 0;
    uint8_t toggles[viewunits] = {};
    uint8_t allstate = 0, actionstate = 0;
    std::vector<spriteframe> ticks;  // spr\ownvsp.spr: frame 0 the tick
};

struct enemyview : tilepanel {
    std::vector<viewrow> rowtable;
    int16_t unitcount = 0;
    mapcell* cell = nullptr;
    gamestate* gs = nullptr;
};

void makeownview(ownview& v);
void initownview(ownview& v, const char* layout, int32_t w, int32_t h, int32_t x, int32_t y, mousestate* mouse,
                 gamestate* gs);
void freeownview(ownview& v);
// The units of the viewed cell, groups in the cell's order, at most ten.
void listownview(ownview& v);
void fillownviewrow(ownview& v, int position);
void markownviewrow(ownview& v);
// 27 after Esc (nothing disbanded); 0 after the bottom button.
int32_t runownview(ownview& v);
void disbandselected(ownview& v);
// What a unit's items give back: 3/4 of each metal of its main item,
// armour and mount (an absent item counts as item 0).
void disbandrefund(const groupmember& m, const itemstat* items, int32_t& bronze, int32_t& iron, int32_t& mithril);

void makeenemyview(enemyview& v);
void initenemyview(enemyview& v, const char* layout, int32_t w, int32_t h, int32_t x, int32_t y, mousestate* mouse,
                   gamestate* gs);
void freeenemyview(enemyview& v);
// The visible units of the viewed cell with its first group's owner's
// magic level and race.
std::vector<const groupmember*> listenemyview(enemyview& v, int& race, int& d);
void runenemyview(enemyview& v);

// The units panel under the map (dlgs\lit.fdg): the units of the selected
// group's cell in ten slots, the selected group's first, with their moves
// left. Its buttons and keys regroup the cell: merge all (space), split into
// single units ('h'), clear the selected group's orders ('j'), skip it
// ('k'), close (Esc); a click on a unit moves it out of or into the selected
// group, a right click selects the unit's group.
//
// The panel edits the current player's group list in place and hands the
// new selection back in resultgroup.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/dialog.h"
#include "world/itemstat.h"

struct gamestate;
struct groupmember;
struct unitgroup;

constexpr int stackslots = 10;

// One unit while the cell is regrouped.
struct regroupentry {
    uint8_t look[4] = {};  // body, main item, armour, mount
    int16_t upkeep = 0;
    int16_t hp = 0;
    int32_t role = 0;
    uint8_t groupkey = 0;  // 0: the selected group; equal keys share a group
    uint8_t placed = 0;
    uint8_t moves = 0;
    uint8_t letters[5] = {};
    int16_t owner = 0;
    int32_t id = 0;
};

struct stackpanel {
    dialog base;
    std::vector<regroupentry> regrouptable;  // as many as the cell holds
    itemtableholder* itemtableref = nullptr;
    unitgroup* resultgroup = nullptr;
    uint8_t slotredraw[stackslots] = {};
    uint8_t slotselected[stackslots] = {};
    groupmember* slotunit[stackslots] = {};
    int32_t figureflags = 0;  // the current player's race
};

void makestackpanel(stackpanel& p);
void freestackpanel(stackpanel& p);
void initstackpanel(stackpanel& p, const char* layout, mousestate* mouse, itemtableholder* items);
// The panel's own reader: images numbered background, buttons, pictures,
// labels. A missing file ends the game (fatalopen); too few images end it
// with "\nerror...not enough control images".
void loadstackpanel(stackpanel& p);

void clearstackpanel(stackpanel& p);
void setstackslot(stackpanel& p, groupmember* unit, int slot, uint8_t selected);
void clearstackslot(stackpanel& p, int slot);
void drawstackpanel(stackpanel& p);
void printstackpanel(stackpanel& p, int moves);
// The selected group's units (selected), then the cell's other groups' in
// the cell's order, at most ten; drawn and printed.
void liststackslots(stackpanel& p, gamestate& gs, unitgroup& selected);

// Runs the panel while the pointer stays on it, or at once for a key
// command (1 merge, 2 split, 3 clear orders, 4 skip, 5 close; 0 none).
// 0: a pressed control lost the pointer; 1: done; 99: drop the selection.
int32_t runstackpanel(stackpanel& p, gamestate& gs, int32_t command);
// The regrouping itself (event kind 1 with a command, 2 with a slot id).
int32_t regroupstack(stackpanel& p, gamestate& gs, int32_t command);
// A right click on slot id: that unit's group becomes resultgroup.
void pickstackslot(stackpanel& p, gamestate& gs);

// What orders the regrouped units, strongest first; w is the owner's
// highest magic level.
int32_t unitstrength(const regroupentry& e, const itemstat* items, int w);
// The key of the stack panel for a key (space 1, h 2, j 3, k 4, Esc 5), 0 else.
int32_t stackcommandforkey(uint8_t key);

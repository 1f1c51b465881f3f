// The units of the map window: one figure per occupied cell (the strongest
// visible group), the working animations of digging and founding groups,
// the selected group's path and badge; then the window goes on the screen.
#pragma once

#include <cstdint>

#include "world/gamestate.h"

// The strength by which a cell's figure is chosen: the first member's
// body and items (a wizard: 4 x the owner's best magic level + 1).
int groupstrength(const gamestate& gs, const unitgroup& group, int magiclevel);
// The highest of the four magic levels of a player (0 without research).
int magiclevelof(const gamestate& gs, int p);
// The cell's strongest visible group for the viewing player (its own
// invisible groups count as visible), or none. When every visible group
// is of strength 0 or less, the first visible one.
unitgroup* strongestgroup(const gamestate& gs, const mapcell& cell, int viewer);
// The race of the owner of the first visible group on the cell, else 10.
int stackcolourat(const gamestate& gs, int level, int row, int col);

void drawunits(gamestate& gs);
// Starts the working animations of a group shown on a window cell.
void startworkanims(gamestate& gs, const mapcell& cell, unitgroup& group, int col, int row);
// The rotor set for a dig direction ('1'-'9', 'd', 'u') and machine k.
int rotorset(char direction, int k);

// The digging machine a unit's first item makes it: 0, 1, 2 for items 22,
// 42, 62; -1 for any other unit.
int machineof(int item1);

// Deposits, mines and workers: the ore deposits a computer player knows,
// which it works this turn, and the jobs of its worker groups.
#pragma once

#include <cstdint>

struct aiplayer;
struct gamestate;
struct unitgroup;

// Adds an owned ore cell (14-22, or a wall-corner overlay above 200) to the
// list unless it is there already; the callers filter by owner.
void ainotedeposit(aiplayer& ai, int level, int row, int col, int code);
// Removes the deposit of that cell (a mine that ran out or was released).
void aiforgetdeposit(aiplayer& ai, int level, int row, int col);
// Of the 3 x 3 cells around the group (itself included), those of rock,
// buried ore or overlaid walls.
int aiblockedaround(aiplayer& ai, const unitgroup& group);
// Picks the deposits worked this turn (their cells' claim 1, worked flags,
// the player's mines worked).
void aiassignmines(aiplayer& ai, gamestate& gs);
// A worker group's next job (dig a hole, found a city, go to a mine site);
// average is the player's average city population.
void aiworkerorders(aiplayer& ai, gamestate& gs, unitgroup& group, int32_t average);
// The best city site within reach: a path there (task 20000). True when
// the group got orders.
bool aicitysite(aiplayer& ai, gamestate& gs, unitgroup& group);
// The best unmined deposit within digging reach on the group's level: dig
// orders toward it (task 30000). True when the group got orders.
bool aiminesite(aiplayer& ai, gamestate& gs, unitgroup& group);

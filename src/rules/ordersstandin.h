// Stand-ins for three routines of the order rules (orders, paths, attacks)
// that the turn rules call, until those land; each does the least that
// keeps a turn going. Remove this file when the real ones arrive.
#pragma once

struct gamestate;
struct mapcell;

// Units on a cell: one per member, ten per member of a group led by a
// digging unit. The cell's list cursor is left alone.
int countcellunits(gamestate& gs, int level, int row, int col);
// Carries out the selected group's orders. Stand-in: nothing.
void runorders(gamestate& gs);
// A mine claim going to 0: the owner's count of worked mines falls once.
void releaseclaim(gamestate& gs, mapcell& cell);
// The map keys; 'n' starts the current player's turn. Stand-in: 'n' only.
void mapcommand(gamestate& gs, unsigned char key);

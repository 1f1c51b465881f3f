// How full a cell is. At most 10 units stand on a cell; a unit led by a
// digging item (22, 42, 62) fills a cell alone.
#pragma once

struct gamestate;
struct unitgroup;

constexpr int cellcapacity = 10;

// The units on the cell: one per member, ten per member of a group whose
// first member carries a digging item. The cell's list cursor is left alone.
int countcellunits(gamestate& gs, int level, int row, int col);
// What one group counts when it moves: its members, or 10 for a group led
// by a digging unit.
int groupsize(const unitgroup& g);

// Digging. A group digs the cell next to it open, or a hole to the level
// above or below, with an 'x' + direction pair in its orders; runorders
// counts the work down over several calls, asking digsquare to check the
// dig on each and to carry it out on the last. Dug ore becomes a mine site;
// the rock around a dug cell takes the wall-corner shape its open sides
// give it.
#pragma once

#include <cstdint>

struct gamestate;
struct unitgroup;

enum digresult : int {
    digrefused = 0,  // a human was told why (and most refusals free the orders)
    digallowed = 1,  // the dig may go on
    digdone = 2,     // the cell was dug
};

// Why a dig is refused, as the warning box says it; none when it may go on.
const char* digrefusal(const gamestate& gs, const unitgroup& g, char direction);
// For the selected group: with its work counter above 0 only checks, at 0
// checks and digs. A human's refusal plays sound 2, shows why and (but for
// "Illegal dig") frees the orders; a computer's is silent and keeps them.
digresult digsquare(gamestate& gs, char direction);
// Calls of work a dig takes at cave living level L: 12 - (L + 1) / 2 for a
// hole, 5 - (L + 1) / 2 beside; one more with a leading item 22, one less
// with 62 (above 2); at least 2.
int digcalls(char direction, int cavelevel, int leaditem);
// A straight tunnelling order on the group's level from (row, col) to the
// target: 'x' + direction pairs along a king-move line, 'e' after them.
// 1 when the first cell to dig is not open yet, else 0; the group is left
// alone for a target off the map.
int plotdigorder(unitgroup& g, const gamestate& gs, int row, int col, int trow, int tcol);

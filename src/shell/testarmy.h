// The "testarmy" start word: a new game gives every human player a few
// spearman groups beside his first city, and that city builds a spearman
// that is finished at his second start of turn. For trying out orders and
// for the end-to-end runs before cities can build by choice.
#pragma once

struct gamestate;
struct unitgroup;

constexpr int testarmygroups = 3;
constexpr int testarmyunits = 2;  // units a group
constexpr int testarmyweapon = 8; // the wooden spear

void givetestarmy(gamestate& gs);

// A group of spearmen of the race on the cell, seen by the current player.
unitgroup* placespeargroup(gamestate& gs, int level, int row, int col, int race, int units);

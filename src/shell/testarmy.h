// The "testarmy" start word: a new game gives every human player a few
// spearman groups beside his first city, and that city builds a spearman
// that is finished at his second start of turn. For trying out orders and
// for the end-to-end runs before cities can build by choice.
#pragma once

struct gamestate;

constexpr int testarmygroups = 3;
constexpr int testarmyunits = 2;  // units a group
constexpr int testarmyweapon = 8; // the wooden spear

void givetestarmy(gamestate& gs);

// Which effects and sound a shot of the battle show plays, chosen by the
// shooter's weapon: its name (itemname1) and its weapon class. Every test
// that matches plays, in the table's order. An artillery shot is shown
// before its damage and plays the artillery row alone; every other shot is
// shown after its damage.
#pragma once

#include <cstdint>

#include "combat/battle.h"

// The actor of a row: attackers 0-9, defenders 10-19.
inline int rowactor(bool attacker, int row) { return attacker ? row : maxbattlerows + row; }

// The pan of a row's sound: attackers from the left, defenders from the
// right, by the row's distance from the centre line.
int32_t rowpan(const unitrow& row, bool attacker);

// The shot of row shooter of one side at row target of the other.
void showshot(battle& b, bool attacker, int shooter, int target);

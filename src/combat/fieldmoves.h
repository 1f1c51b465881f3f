// Movement on the one-dimensional battlefield.
#pragma once

#include "combat/battle.h"

// How far a row moves with its step: never closer than a gap of 1 to a foe
// on the field, and not at all while a foe is within its range.
int advancedistance(const unitrow& row, const unitrow* foes, int foecount);

// Moves the rows of one side. The real round moves every row that has not
// fallen; the simulations every row still on the field.
void advanceside(unitrow* rows, int count, const unitrow* foes, int foecount, bool byonfield);

// Two melee armies of two or more rows march at the pace of their slowest
// row; true when that happened.
bool equalpace(battle& b);

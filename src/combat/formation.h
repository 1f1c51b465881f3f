// The battle order of a side: slowest rows at both ends, fastest in the
// middle; and back to member order at the close.
#pragma once

#include "combat/battle.h"

void arrangeformation(battle& b, unitrow* rows, unitrow* formation, int count);
void restoreorder(battle& b, unitrow* rows, unitrow* formation, int count);

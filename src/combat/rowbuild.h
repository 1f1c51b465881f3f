// A battle row built from a unit's body and items.
#pragma once

#include <cstdint>

#include "combat/unitrow.h"

struct itemstat;
struct groupmember;

// The item a slot names; out-of-table numbers read as an empty slot.
const itemstat& slotitem(const itemstat* items, int number);

// Builds the row of one unit. tier is its side's magic tier; a defender's
// defence is multiplied by the defence factor.
void buildrow(unitrow& row, const itemstat* items, const groupmember& unit, int32_t tier,
              bool defender, float defencefactor);

// The close of a fought battle: health back into the units, the metal of the
// fallen into the salvage, the fallen out of their groups.
#pragma once

#include "combat/battle.h"

struct itemstat;
struct groupmember;
struct unitgroup;

// A unit left with a scrap of health keeps 1 hit point; a fallen one adds a
// quarter of its main item's, armour's and mount's metal to the salvage
// (truncated unit by unit). Hit points are the health truncated.
void writebackunit(battle& b, const itemstat* items, groupmember& unit, float health);

// Frees every member below 1 hit point and sets the group's cursor and last
// link; a group whose members all fell is left empty.
void buryfallen(unitgroup& group);

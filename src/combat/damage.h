// Damage multipliers, target choice and the battlefield's gaps.
#pragma once

#include <cstdint>

#include "combat/battle.h"

// One blow's random multiplier: d20s while they come up 12 or more, then a
// coin for the sign; 1 + sum / 100, at least 0.2.
float damageroll(battle& b);
// The simulation's fixed multiplier, swinging between 0.75 and 1.25.
float wobble(battle& b);

inline int gapbetween(const unitrow& a, const unitrow& c)
{
    return static_cast<int>(a.distance) + static_cast<int>(c.distance);
}

// How much a row is worth shooting or striking at; a class 9 shooter in a
// fire phase wants armoured, healthy targets instead.
int16_t targetscore(const unitrow& target, bool artilleryshooter);

// The best target among the foes still standing within reach (gap at most
// reach); -1 when there is none.
int choosetarget(const unitrow& actor, const unitrow* foes, int count, int reach,
                 bool artilleryshooter);

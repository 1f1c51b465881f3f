// The one entry of combat: an attacking group meets the units on a cell.
#pragma once

#include <cstdint>

#include "combat/battle.h"

struct itemstat;
struct unitgroup;
struct mapcell;

enum : uint8_t {
    battleshown = 0,     // fought and shown on the battle screen
    battlesilent = 1,    // fought without any display
    battleestimate = 2,  // estimated only: no unit changes
};

// Modes 0 and 1: 1.0 when an attacking row is still on the field at the end
// (a retreat included), else 0.0; the fallen are removed from their groups
// and the metal of the fallen is in the salvage sums. Mode 2: the odds
// estimate, 0.2 lower when the first group on the cell belongs to the side
// that owns no turn. A seed of 1 takes the clock; the seed used is kept.
float fightbattle(battle& b, const itemstat* items, unitgroup& attacker, mapcell& cell,
                  int32_t attackertier, int32_t defendertier, float defencefactor, uint8_t mode,
                  uint8_t retreatallowed, int32_t seed, uint8_t animation);

// The odds estimate: the battle fought once on the copies with real dice,
// its losses turned into one number for the attacker.
#pragma once

#include <cstdint>

#include "combat/battle.h"

constexpr int oddsroundlimit = 1000;

// What a row is worth when it is lost.
float rowworth(const unitrow& r);

// The estimate from the worth lost on each side, each starting at 1.0.
float oddsfromlosses(float attackerloss, float defenderloss);

// -2.0 when no defender falls; in (0, 1) when the defenders lose more worth
// than the attackers; in (-1, 0] otherwise. Sets defendersbeaten. Draws from
// the game's generator, which the caller has seeded.
float battleodds(battle& b, int16_t attackerrows, int16_t defenderrows);

// Each side's choice of how far to advance, made by fighting the rest of the
// battle out on copies for every candidate step, and the attacker's retreat.
// The simulations draw no random numbers.
#pragma once

#include <cstdint>

#include "combat/battle.h"

constexpr int simroundlimit = 1000;

// Fights the rest of the battle on the copies with the rows' current steps.
// Positive: the health the attackers keep; negative: minus the health the
// defenders keep; 1 when neither side has won after 1000 rounds.
int16_t simbattle(battle& b, int16_t livingattackers, int16_t livingdefenders);

// A candidate step for the rows on the field that can go that far; the
// others keep the step they had.
void trycandidate(unitrow* rows, int count, int16_t candidate);
// The chosen step for every row, or its combat move when that is smaller.
void settlesteps(unitrow* rows, int count, int16_t chosen);

// Sets the attackers' steps; returns the best score found.
int32_t chooseattackersteps(battle& b);
// True when some defender on the field is out of every attacker's reach.
bool defendersmaychoose(const battle& b);
// Sets the defenders' steps (when they may choose).
void choosedefendersteps(battle& b);
// With retreat allowed: true when the attacker gives up this round. Draws one
// random number only when the score has fallen far enough.
bool attackerretreats(battle& b, int32_t best);

// The rounds of a fought battle: fire, strike, take off the fallen, choose
// the steps, advance. Random numbers come from the game's generator.
#pragma once

#include "combat/battle.h"

constexpr int foughtroundlimit = 1000;

// One round. Returns true when the battle is over after it (a side has no
// row on the field, or the attacker retreats).
bool fightround(battle& b);

// Rounds until one side is gone, the attacker retreats, or the round limit
// is reached. Returns the number of rounds fought.
int fightrounds(battle& b);

// Between rounds and before each acting row: a waiting key is taken (and
// with it the show stops animating).
void checkbattleinput(battle& b);

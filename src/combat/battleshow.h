// How a shown battle drives its scene and screen: the figures placed in
// formation, walking between rounds, lunging in melee, taken off when they
// fall, and the final formation when the show was not animated. These are
// the real hooks of the battle's show seam (battlehooks.h).
#pragma once

#include <cstdint>

#include "combat/battle.h"

// Where the row of rank k among n of a side stands at distance p, in strip
// coordinates.
struct rowspot {
    float x = 0.0f;
    float y = 0.0f;
};
rowspot rowplace(const battle& b, bool attacker, int rank, int n, int distance);

// The speed of a row walking to its new place: its step, scaled by how far
// the figure has to go for the distance it moved.
float walkspeed(float actorx, float targetx, int32_t d, int16_t step);

// The lunge of a melee blow: 75 x 5.0 x 0.01333 pixels a frame.
float lungespeed();

void showformation(battle& b);
void showadvance(battle& b, const int16_t* attackerbefore, const int16_t* defenderbefore);
void showlunge(battle& b, bool attacker, int striker, int target);
void showfigureoff(battle& b, int slot);
void showfinal(battle& b);

// The show seam's real hooks (installcombatseams puts them in place).
void installbattleshow();

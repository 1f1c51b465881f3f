// The battle screen of a shown battle: the background of dlgs\combat.fin,
// one card per unit in two blocks at the top (attackers left, defenders
// right), each with the unit's figure and its health, and the strip below
// in which the show runs.
#pragma once

#include <cstdint>

#include "combat/battle.h"

struct mousestate;

constexpr int battleslots = 2 * maxbattlerows;

// Once at start-up: loads the card (kept open), lays the slots out for its
// size, loads the fallen sign, and checks the background picture (a missing
// or wrong one ends the game naming it).
void initbattle(battle& b, const char* layoutname, mousestate* mouse);

// The card's place for a slot.
void slotplace(const battle& b, int slot, int32_t& x, int32_t& y);
// Moves the card to a slot.
void placeslot(battle& b, int slot);
// The whole screen for the current rows, drawn out of sight and then shown;
// the strip's clean backdrop is taken from the background on the way.
void drawbattlescreen(battle& b);
// The health of one card now: the number, and the fallen sign for a fallen
// row.
void showhealth(battle& b, int slot);
// The fallen sign over the card at its current place.
void markdead(battle& b);
// The number a card shows: the health cut toward zero, a scrap shown as 1.
int32_t shownhealth(float health);

// A player's labour: how much of his people unit upkeep and mines leave for
// production, and the disbanding of units when upkeep takes more than all.
// Everything works on the current player P.
#pragma once

#include <cstdint>

struct gamestate;

constexpr int mineworkers = 35;  // people a worked mine takes

// The share left after mines for a population q and m mines worked:
// 1 - 35m / 3q (a third of the people work).
float mineleft(float population, int mines);
// Sets gs.labourleft and gs.mineleft for P. Without a city labourleft is 0
// and mineleft keeps its value.
void computeworkforce(gamestate& gs);
// The share of P's people free for production: labourleft + mineleft - 1.
float freelabour(const gamestate& gs);
// Disbands P's units, first group first, until labourleft is 0 or more;
// each unit's slots pay back 3/4 of their metal (a dwarf 9/16).
void disbandunits(gamestate& gs);
// The highest of a player's scrying, teleportation, monster and earth-magic
// levels.
int16_t highestmagiclevel(const gamestate& gs, int p);
// The free workers of P: 3 x his people x the free share (the mine command).
int32_t freeworkers(gamestate& gs);

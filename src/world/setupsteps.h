// Two steps of a new game's set-up, on their own so that their draws can
// be followed: the levels of start sites that may share levels, and the
// rich farm beside a start city.
#pragma once

#include <functional>

struct gamestate;

// The level steps of the start sites that may share levels: pick is called
// once per site with its level, in order; the steps draw from randomint.
void sharedsitelevels(int nplayers, int base, const std::function<void(int level)>& pick);
// The first open floor cell met in the rows and columns near the city
// becomes rich food.
void giverichfarm(gamestate& gs, int level, int row, int col);

// The checks that close a player's turn (and open a human's): fog, the
// selection, the saved view, and mines the people cannot keep working.
#pragma once

#include <cstdint>

struct gamestate;

// saveview 1 (the end of a turn) keeps the current view as P's saved view.
void endturnchecks(gamestate& gs, uint8_t saveview);

// The map keys: keys the main loop and the map's mouse loops leave go to
// mapcommand. 'n' starts the current player's turn; the others change the
// viewed level, scroll the view or, with a group selected, give it a
// one-step order and run it at once (digits as on the keypad, 'u' and 'd'
// on a hole).
#pragma once

#include <cstdint>

struct gamestate;

void mapcommand(gamestate& gs, uint8_t key);
// The keys of the map with no group selected (the mine pick's keys too):
// the level changes and the scrolling.
void viewkeys(gamestate& gs, uint8_t key);
// The scroll step of a view key (the keypad digits and L, E, U, D); false,
// with no step, for other keys.
bool viewscrollfor(uint8_t key, int& dx, int& dy);

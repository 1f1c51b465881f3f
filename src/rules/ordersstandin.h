// Stand-ins for the order execution and the map keys that the turn rules
// and the shell call, until they land. Remove this file when the real ones
// arrive.
#pragma once

struct gamestate;

// Carries out the selected group's orders. Stand-in: nothing.
void runorders(gamestate& gs);
// The map keys; 'n' starts the current player's turn. Stand-in: 'n' only.
void mapcommand(gamestate& gs, unsigned char key);

// Stand-in for the order execution that the turn rules call, until it
// lands. Remove this file when the real one arrives.
#pragma once

struct gamestate;

// Carries out the selected group's orders. Stand-in: nothing.
void runorders(gamestate& gs);

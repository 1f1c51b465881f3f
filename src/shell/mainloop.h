// A running game: the main screen prepared, then the main loop until the
// game ends or the player leaves it.
#pragma once

#include "shell/gameframe.h"

// Prepares the main screen (new: the first turn starts) and runs the loop.
void playgame(gameframe& fr, bool newone);
// The loop's preparation: floor grid, level label, map, minimaps, frame.
void preparemainloop(gameframe& fr);
// The allocation bars from the loop's shares and the current player's
// locks, drawn for a human.
void startsliders(gameframe& fr);
// One pass of the loop.
void mainpass(gameframe& fr);

// A new game: the new-game options, the world (generated with the levels
// dialog, or the fixed one), a race and name for each human, distinct
// random races for the computers, and the world set up.
#pragma once

#include <cstdint>

#include "shell/gameframe.h"

// False when the player went back to the start menu.
bool newgame(gameframe& fr);
// Draws a race below 8 for each computer player (0..computers-1) that no
// one has taken yet, marking it taken.
void drawcomputerraces(gamestate& gs, int computers, bool taken[9], bool godmode);
// The selection and panel flags a game starts without.
void clearselection(gamestate& gs);

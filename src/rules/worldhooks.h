// The world's hooks that the rules answer (world/seams.h): making the path
// grid with the game state, and sight around a new group for the current
// player. Called once at start-up, and by tests that need them.
#pragma once

void installpathsandsight();

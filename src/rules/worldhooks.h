// The world's hooks that the rules answer (world/seams.h): making the path
// grid with the game state, sight around a new group for the current
// player, and the replay's note of a destroyed city for another human who
// knew it. Called once at start-up, and by tests that need them.
#pragma once

void installpathsandsight();

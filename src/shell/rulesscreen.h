// The shell's part of the turn rules' hook table (rulesseams' screen
// section): redraws, the level change, the panels, the game's questions
// and the pictures of the replay. Called once at start-up.
#pragma once

struct gamestate;

void installrulesscreen();
// The game state's yes/no question n (0-3), loaded, asked and closed; yes
// (1) when the game has no question dialog.
bool askgamequestion(gamestate& gs, int n);

// The start menu between games, and the ways from it into a game.
#pragma once

#include "shell/gameframe.h"

// Runs the menu for ever: quitting leaves the program.
[[noreturn]] void runstartmenu(gameframe& fr);
// The full-screen dialog protocol: hidden redraw, layout with its palette
// (entries 1..last), shown.
void openfullscreen(dialog& d, int lastentry = 247);
// Writes the game palette with the mixer paused.
void writegamepalette();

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
// The answers of the new-game options that the game state keeps: the
// players (built empty: computers first, then the humans, then the extra
// record), the kind of world, the computer level, the difficulty and the
// start-site mode.
void takenewgameoptions(gamestate& gs, int humans, int computers, uint8_t mapkind, uint8_t ailevel,
                        uint8_t difficulty, uint8_t extracities);
// Once every human has his race (marked taken): the computers' races, their
// computer players, and the extra record (race 8, flagged human). The world
// is set up after this.
void seatcomputers(gamestate& gs, int computers, bool taken[9], bool godmode);
// The selection and panel flags a game starts without.
void clearselection(gamestate& gs);

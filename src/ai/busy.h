// The busy cursor while a computer player thinks: its long loops call
// aibusy, which shows the next busy frame whenever the 4-tick busy timer has
// run out. Nothing the game decides depends on it.
#pragma once

#include <cstdint>

extern int32_t busytimer;  // -1: no timer taken, no animation

// Takes and frees the timer (the shell's media start-up and shut-down).
void takebusytimer();
void freebusytimer();
void aibusy();

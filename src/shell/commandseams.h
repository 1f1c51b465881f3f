// Where the main loop meets commands that are not built yet: each refuses
// with a notice (sound 2 and "Not available yet") or does the interim
// minimum the running game needs.
#pragma once

#include <cstdint>

struct gamestate;
struct mousestate;

// Temporary: the refusal of a command that is not built yet.
void notavailable();
// The background-music tick of every loop, on the one CD player panel.
void gamemusictick();

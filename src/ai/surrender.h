// The surrender offer: in a game with one human (the last player), the
// computer players offer to give up from turn 45 on when the human has more
// than twice their people and more than half their army strength.
#pragma once

#include <cstdint>

struct gamestate;

// 1 (and gs.surrender set) when the computer players offer to surrender.
int testsurrender(gamestate& gs);

// The army strength of player p's groups at magic level m.
int32_t surrenderstrength(gamestate& gs, int p, int m);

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

// The interim end of a turn: the next living human player becomes current
// (passing the last player adds a turn), the selection is cleared, his
// saved view comes back, and with several humans he is named.
void interimendturn(gamestate& gs, mousestate& mouse);
// The index of the player after p that takes the next turn (living,
// human), counting wraps; -1 when none. Pure: for the interim end of turn.
int nextplayerafter(const gamestate& gs, int p, int& wraps);

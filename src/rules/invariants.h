// Checks of a game state that hold after every turn whatever the players
// did: every group stands on the cell that lists it (and nowhere else),
// every list's tail and cursor lie on its chain, no stock is negative, and
// every city's people are within bounds on a city cell of its owner. For
// tests and long runs; the game itself never calls them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct gamestate;

// Every problem found, each a line naming the record; empty for a sound
// state.
std::vector<std::string> checkinvariants(const gamestate& gs);
// A digest of everything a game's course depends on (cells, groups, cities,
// players, shipments, the turn and the random seed): two runs of one game
// from one seed and script give the same digest after every turn.
uint64_t statedigest(const gamestate& gs);

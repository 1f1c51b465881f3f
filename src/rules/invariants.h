// Checks of a game state that hold after every turn whatever the players
// did: every group stands on the cell that lists it (and nowhere else),
// every list's tail and cursor lie on its chain, no stock is negative, and
// every city's people are within bounds on a city cell of its owner. The
// game asks them of a saved game before it loads it; tests and long runs
// ask them after every round.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/mapcell.h"

struct gamestate;
struct unitgroup;
struct city;
struct player;

// Every problem found, each a line naming the record; empty for a sound
// state.
std::vector<std::string> checkinvariants(const gamestate& gs);

// The same checks of one record at a time, for records that are not in a
// game yet (a saved game read back before it replaces the running one).
// Each adds its problems to lines. A group of side p: its owner, its cell on
// the map (false when it is off the map), its members and orders. A city of
// side p on its cell of the map; a player's stocks; a cell's metal.
bool checkgrouprecord(std::vector<std::string>& lines, int p, const unitgroup& g);
void checkcityrecord(std::vector<std::string>& lines, const worldmap& map, int p, const city& c);
void checkplayerstocks(std::vector<std::string>& lines, int p, const player& pl);
void checkcellrecord(std::vector<std::string>& lines, int level, int row, int col, const mapcell& cell);
// A digest of everything a game's course depends on (cells, groups, cities,
// players, shipments, the turn and the random seed): two runs of one game
// from one seed and script give the same digest after every turn.
uint64_t statedigest(const gamestate& gs);

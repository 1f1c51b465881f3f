// Checks that a world file (5 x 75 x 75 codes) can carry a game: the codes,
// start sites, holes, passages for the fixed world without its own, farmland
// for start-site picks and room for neutral cities. Used by the forge to pick
// the fixed world and by the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first problem found, or an empty string for a sound world.
std::string checkfixedworld(const std::vector<int16_t>& codes);

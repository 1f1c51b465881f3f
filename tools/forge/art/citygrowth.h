// The city-growth animations (anim\city0.spr to anim\city4.spr): a city of
// one size rising out of the bare floor in a cloud of dust, ending on its
// tile (14 + size). The game plays the old size's set backward and the new
// size's forward, each frame drawn at the city cell's corner with its
// offsets; every frame stays within the city's cell and its eight
// neighbours.
#pragma once

#include <vector>

#include "art/image.h"

namespace art {

constexpr int citygrowthcount = 16;  // frames per set

// Frame 0 draws nothing (the bare floor), the last is the city tile.
std::vector<frame> citygrowthframes(int size);

}  // namespace art

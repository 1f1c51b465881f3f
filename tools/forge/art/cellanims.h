// The map's cell animations: the pick, the city banners of each side, the
// mine belts, the building site and the digging rotors. Every frame is 36 x
// 36, drawn at a cell's corner (a rotor at the cell plus its direction's
// offset); rows 29-34 stay clear for the selection badge.
#pragma once

#include <vector>

#include "art/image.h"

namespace art {

std::vector<frame> pickframes();
// side 0-7: a race's banner; 8: the white banner of the extra side.
std::vector<frame> bannerframes(int side);
// metal 0 bronze, 1 iron, 2 mithril.
std::vector<frame> beltframes(int metal);
std::vector<frame> buildframes();
// All 360 rotor frames: set 3d + k (d the direction index, k the digging
// item 22/42/62) is frames (3d + k) x 12 to + 11.
std::vector<frame> rotorframes();

// Rotor offsets from the cell's corner by direction index.
struct offset {
    int x, y;
};
extern const offset rotoroffsets[10];
// The direction characters of the direction indices.
extern const char rotordirections[10];

}  // namespace art

// The map's ground: terrain tiles (spr\tile.spr), floor variants
// (spr\tex7.spr) and the fog blob (spr\black.blk).
#pragma once

#include <cstdint>
#include <vector>

#include "art/image.h"

namespace art {

constexpr int cellsize = 36;

// Tile numbers in spr\tile.spr.
namespace tile {
constexpr int farmrich = 0, farmmedium = 1, farmpoor = 2;
// Ore: 3 + 3 x grade (rich 0, medium 1, poor 2) + metal (iron 0, bronze 1, mithril 2).
constexpr int orefirst = 3;
constexpr int holeup = 12, holedown = 13;
constexpr int cityfirst = 14;  // city sizes 0-4: tiles 14-18
constexpr int other = 15;      // a code with no tile of its own
constexpr int rock = 19;
constexpr int wallfirst = 20;  // four wall shapes: 20-23
constexpr int drawn = 24;  // 0-23 are drawn
constexpr int count = 27;  // 24-26 are spare and clear
}  // namespace tile

constexpr int floorvariants = 20;

std::vector<frame> tileframes();
std::vector<frame> floorframes();
// 1 where the fixed fog shape covers, row after row (50 x 50).
const std::vector<uint8_t>& fogshape();

// Colours the map art shares.
namespace tone {
constexpr colour floor{28, 19, 9};
constexpr colour rock{14, 12, 11};
constexpr colour wall{20, 14, 7};
constexpr colour dark{4, 3, 3};
}  // namespace tone

}  // namespace art

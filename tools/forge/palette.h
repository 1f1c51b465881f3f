// The one game palette (6-bit components), written into every sprite set and
// behind every picture the forge makes.
//   0        black
//   1-16     a neutral ramp (screen effects rewrite it)
//   17-247   picture colours
//   248-254  the mouse cursor colours, the same in every palette
//   255      white (63,63,63)
#pragma once

#include <array>
#include <cstdint>

namespace forge {

using palette = std::array<uint8_t, 768>;

// The master palette.
const palette& gamepalette();

// Entries with a fixed meaning that art and code name by number.
constexpr int cursorfirst = 248;  // 248-254
constexpr int cursorlast = 254;
constexpr int white = 255;

// The entry among 17-247 nearest to a 6-bit colour.
int nearest(const palette& p, int r, int g, int b);

}  // namespace forge

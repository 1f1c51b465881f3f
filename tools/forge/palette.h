// The one game palette (6-bit components), written into every sprite set and
// behind every picture the forge makes.
//   0        black
//   1-13     the badge red (60,1,0); the map view cycles 1-12
//   14-16    a neutral ramp (screen effects rewrite 1-16)
//   17-247   picture colours: named entries, every colour the game looks up
//            with nearestcolour as a unique exact entry, and shade ramps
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
constexpr int badgefirst = 1;      // 1-13, the selection badge
constexpr int badgelast = 13;
constexpr int warningtext = 17;    // dark: the warning box's text
constexpr int listtext = 20;       // dark: list-box text
constexpr int formgrey = 24;       // grey: text-form fill
constexpr int minimapframe = 153;  // bright: the minimap frame
constexpr int panellight = 235;    // light: info panel text, level label
constexpr int cursorfirst = 248;   // 248-254
constexpr int cursorlast = 254;
constexpr int white = 255;

// The entry among 17-247 nearest to a 6-bit colour (ties keep the lowest),
// as the game's nearestcolour chooses.
int nearest(const palette& p, int r, int g, int b);

}  // namespace forge

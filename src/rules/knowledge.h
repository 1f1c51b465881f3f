// What a player knows of a cell: one letter per player slot 0-4 ('n' never
// seen, 'm' remembered, 'c' seen now, 'g' and 'h' seen by other means). The
// extra side and slots past the five have no letters; they read as 'n'.
#pragma once

#include <cstdint>

#include "world/gamestate.h"

constexpr int knownslots = static_cast<int>(sizeof(mapcell::known));

inline bool hasknowledge(int p) { return p >= 0 && p < knownslots; }
inline uint8_t knownof(const mapcell& cell, int p) { return hasknowledge(p) ? cell.known[p] : 'n'; }
inline void setknown(gamestate& gs, int level, int row, int col, int p, uint8_t letter) {
    if (!hasknowledge(p)) return;
    gs.map[level][row][col].known[p] = letter;
    gs.marks.note(p, level, row, col, letter);
}

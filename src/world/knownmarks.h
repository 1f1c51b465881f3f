// Where a player's knowledge letters may hold anything but 'c'.
//
// A computer player plans on its own letters (they show nothing for it):
// it writes step counts into a window and wipes the window back to 'c'
// after, keeping only the goals (200) it marked. A late game wipes
// thousands of windows a turn, almost all of them 'c' already, so each
// writer of anything but 'c' (or a goal) sets a bit here, and a wipe
// visits only the cells whose bit is set. A set bit means "look"; only a
// wipe, or a refresh that writes 'c' over all of a player's map, clears
// bits. A fresh or newly loaded map is marked whole.
#pragma once

#include <cstdint>
#include <cstring>

#include "world/mapcell.h"

constexpr uint8_t knownplain = 'c';  // the letter a wipe leaves
constexpr uint8_t knowngoal = 200;   // a computer's goal, which a wipe keeps

struct knownmarks {
    static constexpr int slots = static_cast<int>(sizeof(mapcell::known));
    uint64_t bits[slots][maplevels][maprows][2];

    knownmarks() { markall(); }
    void markall() { std::memset(bits, 0xff, sizeof bits); }
    void markall(int p) {
        if (p >= 0 && p < slots) std::memset(bits[p], 0xff, sizeof bits[p]);
    }
    void clearall(int p) {
        if (p >= 0 && p < slots) std::memset(bits[p], 0, sizeof bits[p]);
    }
    void mark(int p, int level, int row, int col) {
        if (p >= 0 && p < slots) bits[p][level][row][col >> 6] |= uint64_t(1) << (col & 63);
    }
    // For a letter just written: marks it unless it is one a wipe leaves.
    void note(int p, int level, int row, int col, uint8_t letter) {
        if (letter != knownplain && letter != knowngoal) mark(p, level, row, col);
    }
};

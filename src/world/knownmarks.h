// Where a player's knowledge letters may hold anything but 'c'.
//
// A computer player plans on its own letters (they show nothing for it):
// it writes step counts into a window and wipes the window back to 'c'
// after, keeping only the goals (200) it marked. A late game wipes
// thousands of windows a turn, almost all of them 'c' already, so each
// writer of anything but 'c' sets a bit here, and a wipe visits only the
// cells whose bit is set; a bit stays on a goal the wipe keeps. A set bit
// means "look": a cell without one holds 'c'. Only a wipe, or a refresh
// that writes 'c' over all of a player's map, clears bits. A fresh or newly
// loaded map is marked whole.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "world/mapcell.h"

constexpr uint8_t knownplain = 'c';  // the letter a wipe leaves
constexpr uint8_t knowngoal = 200;   // a computer's goal, which a wipe keeps

// With KELVORIN_CHECKMARKS set, the computer players' short cuts check what
// they skip against the long way (the cells a wipe passes over hold 'c', a
// search through the lists finds what a scan of the cells finds), and the
// game stops where the two differ: the tests, the long games and the golden
// check run so.
inline bool checkingmarks() {
    static const bool on = std::getenv("KELVORIN_CHECKMARKS") != nullptr;
    return on;
}

// The bits of columns c0 to c1 in word h (columns 64h to 64h + 63) of a
// row of bits (or of rows r0 to r1 in a column of them).
inline uint64_t columnbits(int c0, int c1, int h) {
    const int lo = (c0 > 64 * h ? c0 : 64 * h) - 64 * h, hi = (c1 < 64 * h + 63 ? c1 : 64 * h + 63) - 64 * h;
    if (lo > hi) return 0;
    const uint64_t upto = hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1;
    return upto & ~((uint64_t(1) << lo) - 1);
}

struct knownmarks;
// A checking run's stop where a cell of the box (levels, rows, columns
// inclusive) without a mark holds anything but 'c'.
void stopifunmarked(const knownmarks& marks, const levelgrid* map, int p, int l0, int l1, int r0, int r1, int c0,
                    int c1);

struct knownmarks {
    static constexpr int slots = static_cast<int>(sizeof(mapcell::known));
    uint64_t bits[slots][maplevels][maprows][2];
    // A bit per row of each level that may hold a marked cell, so that a
    // window of rows without one is passed at once. Marking sets it; only
    // clearrow (once its row's bits are all clear) and clearall clear it.
    uint64_t rows[slots][maplevels][2];

    knownmarks() { markall(); }
    void markall() {
        std::memset(bits, 0xff, sizeof bits);
        std::memset(rows, 0xff, sizeof rows);
    }
    void markall(int p) {
        if (p < 0 || p >= slots) return;
        std::memset(bits[p], 0xff, sizeof bits[p]);
        std::memset(rows[p], 0xff, sizeof rows[p]);
    }
    void clearall(int p) {
        if (p < 0 || p >= slots) return;
        std::memset(bits[p], 0, sizeof bits[p]);
        std::memset(rows[p], 0, sizeof rows[p]);
    }
    void mark(int p, int level, int row, int col) {
        if (p < 0 || p >= slots) return;
        bits[p][level][row][col >> 6] |= uint64_t(1) << (col & 63);
        rows[p][level][row >> 6] |= uint64_t(1) << (row & 63);
    }
    // For a letter just written: marks it unless it is 'c'.
    void note(int p, int level, int row, int col, uint8_t letter) {
        if (letter != knownplain) mark(p, level, row, col);
    }
    // Whether rows r0 to r1 of the level may hold a marked cell.
    bool anyrow(int p, int level, int r0, int r1) const {
        return (rows[p][level][0] & columnbits(r0, r1, 0)) | (rows[p][level][1] & columnbits(r0, r1, 1));
    }
    bool rowmarked(int p, int level, int row) const { return rows[p][level][row >> 6] >> (row & 63) & 1; }
    // After bits of a row were cleared: the row's bit goes when none is left.
    void clearrow(int p, int level, int row) {
        if (!bits[p][level][row][0] && !bits[p][level][row][1])
            rows[p][level][row >> 6] &= ~(uint64_t(1) << (row & 63));
    }
};

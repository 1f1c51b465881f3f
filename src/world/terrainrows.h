// The terrain the computer players' maps read, as bit rows: per level and
// row, a bit per column for the cells a group may cross and for the holes
// up and down.
//
// A computer's map reads a window of thousands of cells at a time, and a
// late game builds hundreds of maps a turn: six words a row are read much
// faster than a row of cells. Every writer of a cell's terrain notes the
// cell (noteterrain); a writer that rewrites many cells, or puts them back
// as they were, drops the rows instead, and they are read again from the
// map at their next use. A new or loaded map starts without rows.
#pragma once

#include <cstdint>

#include "world/mapcell.h"

struct gamestate;

// The cells a computer's maps let a group cross: floor, fields, holes,
// cities and opened mine sites.
inline bool crossableterrain(int16_t t) {
    return t == terrainfloor || (t >= terrainpoorfood && t <= terrainrichfood) || t == terrainholeup ||
           t == terrainholedown || t == terraincity || t > terrainopened;
}

struct terrainrows {
    uint64_t open[maplevels][maprows][2];
    uint64_t up[maplevels][maprows][2];
    uint64_t down[maplevels][maprows][2];
    const levelgrid* builtfor = nullptr;  // the map the rows hold; none when dropped
    // Counts every change of the rows, so that a reader can tell that no
    // cell's terrain changed since it last looked.
    uint64_t changes = 0;

    void drop() {
        builtfor = nullptr;
        ++changes;
    }
    // The rows of the map, read again if they were dropped or hold another.
    const terrainrows& of(const levelgrid* map) {
        if (builtfor != map) build(map);
        return *this;
    }
    void build(const levelgrid* map);
    void note(int level, int row, int col, int16_t code) {
        const int h = col >> 6;
        const uint64_t b = uint64_t(1) << (col & 63);
        auto set = [&](uint64_t& w, bool on) { w = on ? w | b : w & ~b; };
        set(open[level][row][h], crossableterrain(code));
        set(up[level][row][h], code == terrainholeup);
        set(down[level][row][h], code == terrainholedown);
        ++changes;
    }
    // The first column of the row whose bits differ from its cell, or -1.
    int stalecolumn(const levelgrid* map, int level, int row) const;
    // Whether the rows are the map's and every bit matches its cell.
    bool holds(const levelgrid* map) const;
    // A checking run's stop where a row's bits differ from its cells.
    void stopifstale(const levelgrid* map, int level, int row) const;
};

// The cell's terrain was written: its bits follow.
void noteterrain(gamestate& gs, int level, int row, int col);

/*
 * Packs crossable cells and holes into bit rows and checks them against the map. build reads the
 * whole map through note and remembers it in builtfor; noteterrain then patches single cells while
 * that map is held. Both checks compare through stalecolumn.
 */
#include "world/terrainrows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "world/gamestate.h"

void terrainrows::build(const levelgrid* map) {
    std::memset(open, 0, sizeof open);
    std::memset(up, 0, sizeof up);
    std::memset(down, 0, sizeof down);
    // A null map leaves cleared rows that count as dropped.
    builtfor = map;
    ++changes;
    if (!map) return;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) note(l, r, c, map[l][r][c].terrain);
}

int terrainrows::stalecolumn(const levelgrid* map, int level, int row) const {
    for (int c = 0; c < mapcols; ++c) {
        const int16_t t = map[level][row][c].terrain;
        // Column 70 is bit 6 of word 1.
        const int h = c >> 6, s = c & 63;
        const bool o = open[level][row][h] >> s & 1, u = up[level][row][h] >> s & 1, d = down[level][row][h] >> s & 1;
        if (o != crossableterrain(t) || u != (t == terrainholeup) || d != (t == terrainholedown)) return c;
    }
    return -1;
}

bool terrainrows::holds(const levelgrid* map) const {
    if (!map || builtfor != map) return false;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            if (stalecolumn(map, l, r) >= 0) return false;
    return true;
}

void terrainrows::stopifstale(const levelgrid* map, int level, int row) const {
    const int c = stalecolumn(map, level, row);
    if (c < 0) return;
    std::fprintf(stderr, "terrain %d at level %d row %d column %d changed without its bits\n",
                 map[level][row][c].terrain, level, row, c);
    std::abort();
}

void noteterrain(gamestate& gs, int level, int row, int col) {
    // Rows that are dropped or hold another map are left alone, since their next use through of
    // rebuilds them.
    if (gs.map && gs.terrainbits.builtfor == gs.map.get()) gs.terrainbits.note(level, row, col, gs.map[level][row][col].terrain);
}

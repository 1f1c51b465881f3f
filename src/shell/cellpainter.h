// Paints the ground of a rectangle of cells into a buffer by the map
// window's rules: floors, overlay and terrain tiles of known cells, fog
// blobs over the unknown ones. The map window, the spell pictures and the
// moving figure's backdrop all use it.
#pragma once

#include <cstdint>

#include "world/gamestate.h"

struct paintarea {
    uint8_t* buffer = nullptr;
    int width = 0, height = 0;  // pixels
    int origincol = 0, originrow = 0;  // the cell whose corner is pixel (0,0)
    int col0 = 0, col1 = 0, row0 = 0, row1 = 0;  // cells to paint, inclusive, on the map
};

struct paintrules {
    bool floorsalways = false;  // floors whatever the viewer knows
    bool rockrule = true;       // rock under rock (or in row 0) has no floor
    bool tilesalways = false;   // tiles whatever the viewer knows
    bool fastfog = true;        // blobs wholly inside use the fixed-shape writer
    int notilecol = -1, notilerow = -1;  // a cell drawn without its tiles
    bool nofloors = false, notiles = false, nofog = false;
    // Fog only outside this rectangle of cells (the spell area's ring).
    bool fogringonly = false;
    int ringcol0 = 0, ringcol1 = -1, ringrow0 = 0, ringrow1 = -1;
};


void paintcells(gamestate& gs, const paintarea& a, const paintrules& rules, int viewer);
// Converts a cell to its pixel corner in the area.
inline int cellx(const paintarea& a, int col) { return (col - a.origincol) * 36; }
inline int celly(const paintarea& a, int row) { return (row - a.originrow) * 36; }

/*
 * Paints a rectangle of the viewed level into a buffer: floors first, then overlays and tiles,
 * then fog. What the viewer knows of a cell decides between tiles and fog, and the rules can
 * override each pass. Fog positions are collected during the tile pass and painted after it, so
 * that no tile is drawn over a blob.
 */
#include "shell/cellpainter.h"

#include <vector>

#include "platform/sprite.h"
#include "shell/floorgrid.h"
#include "shell/mapsprites.h"
#include "shell/terrainclass.h"
#include "shell/viewer.h"


namespace {

// The fast writer gets only an address and a row skip and cannot clip, so it is kept for blobs
// wholly inside the buffer; the sprite path takes the buffer's size.
void fogblob(const paintarea& a, int x, int y, bool fast) {
    if (fast && x >= 0 && y >= 0 && x + darkmasksize <= a.width && y + darkmasksize <= a.height) {
        drawdarkmask(a.buffer + size_t(y) * size_t(a.width) + size_t(x), a.width - darkmasksize);
        return;
    }
    if (fogspritelength <= 0) return;
    blitsprite(fogsprite, darkmasksize, darkmasksize, a.buffer, x, y, a.width, a.height);
}

}  // namespace

void paintcells(gamestate& gs, const paintarea& a, const paintrules& rules, int viewer) {
    const int level = gs.viewlevel;
    auto& grid = gs.map[level];
    // Floors, row by row, each row left to right.
    for (int r = a.row0; r <= a.row1 && !rules.nofloors; ++r) {
        for (int c = a.col0; c <= a.col1; ++c) {
            const mapcell& cell = grid[r][c];
            if (!rules.floorsalways && !showsground(knownby(cell, viewer))) continue;
            // Row 0 is tested first, so the row above the map is never read.
            if (rules.rockrule && displayword(cell.terrain) == 19 &&
                (r == 0 || displayword(grid[r - 1][c].terrain) == 19))
                continue;
            putframe(tex7sprites, floorat(c, r), a.buffer, cellx(a, c), celly(a, r), a.width, a.height);
        }
    }
    // Overlays and tiles; fog positions for the rest.
    std::vector<std::pair<int, int>> fog;
    for (int r = a.row0; r <= a.row1; ++r) {
        for (int c = a.col0; c <= a.col1; ++c) {
            const mapcell& cell = grid[r][c];
            int x = cellx(a, c), y = celly(a, r);
            bool known = showsground(knownby(cell, viewer));
            const bool special = c == rules.notilecol && r == rules.notilerow;
            if ((known || rules.tilesalways) && !rules.notiles && !special) {
                int16_t display = displayword(cell.terrain);
                int over = overlaytile(display);
                if (over >= 0) putframe(tilesprites, over, a.buffer, x, y, a.width, a.height);
                int tile = display & 0xFF;
                if (tile < notile) putframe(tilesprites, tile, a.buffer, x, y, a.width, a.height);
            }
            if (!known && !rules.nofog) {
                if (rules.fogringonly && c >= rules.ringcol0 && c <= rules.ringcol1 && r >= rules.ringrow0 &&
                    r <= rules.ringrow1)
                    continue;
                // A blob starts 7 pixels left of and above its cell: the corner (36, 72) gives
                // (29, 65).
                fog.emplace_back(x - 7, y - 7);
            }
        }
    }
    for (auto [x, y] : fog) fogblob(a, x, y, rules.fastfog);
}

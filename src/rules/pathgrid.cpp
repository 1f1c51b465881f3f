/*
 * Sets up the grid that the path searches run on and marks which map cells they may enter.
 * initpathgrid must come first, as it allocates the cells and writes the border; the marking
 * functions then rewrite the map cells only and leave that border in place.
 */
#include "rules/pathgrid.h"

#include "rules/knowledge.h"
#include "world/unitgroup.h"

namespace {

// With five levels this is 5 x 77 x 77 = 29645 values.
constexpr int gridcells = maplevels * gridside * gridside;

// Writes through cell(), which adds 1 to row and column, so the border is never touched.
template <class F>
void formapcells(pathgrid& pg, const worldmap& map, F value) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) pg.cell(l, r, c) = value(map[l][r][c]);
}

}  // namespace

// Relies on the numeric order of the terrain constants, so a new one placed inside a range becomes
// passable.
bool ispathcell(int16_t t) {
    return t == terrainfloor || (t >= terrainpoorfood && t <= terrainrichfood) ||
           (t >= terrainholeup && t <= terraincity) || t >= terrainopened;
}

void initpathgrid(pathgrid& pg, battle* fight, const itemstat* items) {
    pg = pathgrid{};
    pg.grid = std::make_unique<int16_t[]>(gridcells);
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < gridside; ++r)
            for (int c = 0; c < gridside; ++c) {
                bool border = r == 0 || c == 0 || r == gridside - 1 || c == gridside - 1;
                pg.at(l, r, c) = border ? pathborder : pathblocked;
            }
    pg.fight = fight;
    pg.items = items;
    for (auto* v : {&pg.front, &pg.next, &pg.later, &pg.touched}) v->reserve(4096);
}

// The null grid is what lookaround tests before it opens cells.
void freepathgrid(pathgrid& pg) {
    pg.grid.reset();
    pg.front.clear();
    pg.next.clear();
    pg.later.clear();
    pg.touched.clear();
}

void markknownpaths(pathgrid& pg, const worldmap& map, int player) {
    formapcells(pg, map, [&](const mapcell& m) {
        const uint8_t k = knownof(m, player);
        return ispathcell(m.terrain) && (k == 'm' || k == 'c') ? pathopen : pathblocked;
    });
}

void markallpaths(pathgrid& pg, const worldmap& map) {
    formapcells(pg, map, [](const mapcell& m) { return ispathcell(m.terrain) ? pathopen : pathblocked; });
}

// A distance left over from a search makes this false.
bool pathgridisrestored(const pathgrid& pg) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < gridside; ++r)
            for (int c = 0; c < gridside; ++c) {
                const int16_t v = pg.at(l, r, c);
                bool border = r == 0 || c == 0 || r == gridside - 1 || c == gridside - 1;
                if (border ? v != pathborder : (v != pathblocked && v != pathopen)) return false;
            }
    return true;
}

/*
 * Decides whether a group may found a city on its cell, and founds it. Both halves go over the
 * same block of cells around the group: canfoundcity to look for cities and rival founders,
 * foundcityhere to reset owner marks once the area is claimed. The founding itself does not repeat
 * the check, so the caller must have made it.
 */
#include "rules/founding.h"

#include "rules/citysize.h"
#include "rules/rulesseams.h"
#include "world/gamestate.h"

namespace {

template <class F>
void forblock(int row, int col, F f) {
    for (int r = row - cityspacing; r <= row + cityspacing; ++r)
        for (int c = col - cityspacing; c <= col + cityspacing; ++c)
            if (r >= 0 && r < maprows && c >= 0 && c < mapcols) f(r, c);
}

}  // namespace

bool canfoundcity(gamestate& gs, const unitgroup& g) {
    const auto& level = gs.map[g.level];
    const bool computer = iscomputer(gs, gs.curplayer);
    bool refused = false;
    forblock(g.row, g.col, [&](int r, int c) {
        const mapcell& m = level[r][c];
        if (m.terrain == terraincity) refused = true;
        if (computer && r != g.row && c != g.col && m.grouplist && m.grouplist->group) {
            const unitgroup& other = *m.grouplist->group;
            if (other.orderstring && other.orderlength > 0 && other.orderstring[0] == 'b') refused = true;
        }
    });
    const mapcell& here = level[g.row][g.col];
    const bool ground = here.terrain == terrainfloor || (here.terrain >= terrainpoorfood && here.terrain <= terrainrichfood);
    return !refused && ground && here.owner == noowner;
}

city* foundcityhere(gamestate& gs, unitgroup& g) {
    g.work = 'c';
    city* c = foundcity(gs, g.level, g.row, g.col);
    // Makes updatecitysize treat the cell as new ground turned city; cleared afterwards so that
    // later size changes are handled as ordinary growth.
    gs.citysizeflag = 'c';
    updatecitysize(gs, *c);
    gs.citysizeflag = 0;
    claimcityarea(gs, *c, gs.curplayer);
    forblock(g.row, g.col, [&](int r, int col) {
        mapcell& m = gs.map[g.level][r][col];
        // Owner 23 goes back to a plain 3, dropping the mark by which the harvest knows a farmed
        // cell.
        if (m.owner >= 20) m.owner = static_cast<uint8_t>(m.owner - 20);
    });
    return c;
}

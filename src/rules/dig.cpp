/*
 * Checks and carries out digs for the selected group, and plots straight tunnelling orders.
 * digsquare asks digrefusal first, and only when the group's work counter is 0 does it change the
 * map: opencell clears the target and reshapes the corners around it, then digholes turns both
 * ends into a pair of holes if the dig goes up or down. The terrain, the cell's classification,
 * the path grid and the computer player's notes describe the same cells, so they are updated
 * together.
 */
#include "rules/dig.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sound.h"
#include "platform/warnbox.h"
#include "rules/pathgrid.h"
#include "rules/rulesseams.h"
#include "rules/steps.h"
#include "world/gamestate.h"

namespace {

// digsquare recognises this refusal by comparing pointers, so digrefusal must return this very
// constant and not another string with the same text.
constexpr const char* illegaldig = "Illegal dig";

bool ishole(char d) { return d == 'u' || d == 'd'; }

cellpos cellof(const unitgroup& g) { return {g.level, g.row, g.col}; }

bool openat(const gamestate& gs, int level, int row, int col) {
    return cellisopen(gs.map[level][row][col].terrain);
}

// The corner shape (2-5) a rock or buried-ore cell takes from its open
// sides, or 0.
int cornershape(const gamestate& gs, int level, int row, int col) {
    // The neighbours are read without a bounds check, so the caller must keep row and col off the
    // map's outer ring.
    const bool below = openat(gs, level, row + 1, col), left = openat(gs, level, row, col - 1);
    const bool above = openat(gs, level, row - 1, col), right = openat(gs, level, row, col + 1);
    // A corner needs exactly two open sides that meet. Open below and left gives 2, while one open
    // side, two opposite ones, or three or more give 0.
    if (below && left && !above && !right) return 2;
    if (above && right && !below && !left) return 3;
    if (below && right && !above && !left) return 4;
    if (above && left && !below && !right) return 5;
    return 0;
}

void shapecorners(gamestate& gs, int level, int row, int col) {
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c) {
            if (r < 1 || r > maprows - 2 || c < 1 || c > mapcols - 2) continue;  // the outer ring stays
            mapcell& m = gs.map[level][r][c];
            const bool ore = m.terrain >= terrainorefirst && m.terrain <= terrainorelast;
            if (m.terrain != terrainrock && !ore) continue;
            if (const int shape = cornershape(gs, level, r, c)) {
                // Rock is replaced by the shape number itself, but ore keeps its code underneath:
                // shape 3 adds 300 to it.
                m.terrain = static_cast<int16_t>(ore ? m.terrain + 100 * shape : shape);
                noteterrain(gs, level, r, c);
            }
            classifycell(m);
        }
}

void opencell(gamestate& gs, cellpos t) {
    mapcell& m = gs.map[t.level][t.row][t.col];
    // Shaped ore carries 100 times its shape on top of its code, so the code is reduced before it
    // is compared with the ore range.
    m.terrain = static_cast<int16_t>(terrainbase(m.terrain));
    if (m.terrain >= terrainorefirst && m.terrain <= terrainorelast) {
        m.terrain = static_cast<int16_t>(m.terrain + terrainopened);
        aiplayer* ai = computerof(gs, gs.curplayer);
        if (ai && rulesseams.ainotedeposit) rulesseams.ainotedeposit(gs, *ai, t.level, t.row, t.col, m.terrain);
    } else {
        m.terrain = terrainfloor;
    }
    noteterrain(gs, t.level, t.row, t.col);
    if (gs.paths && gs.paths->grid) gs.paths->cell(t.level, t.row, t.col) = pathopen;
    // Must follow the terrain change, since the neighbours take their shape from which cells are
    // open now.
    shapecorners(gs, t.level, t.row, t.col);
    classifycell(m);
}

void digholes(gamestate& gs, cellpos own, cellpos t, char d) {
    mapcell& here = gs.map[own.level][own.row][own.col];
    mapcell& there = gs.map[t.level][t.row][t.col];
    // The two ends mirror each other: digging up leaves an up hole here and a down hole in the
    // cell above.
    here.terrain = d == 'u' ? terrainholeup : terrainholedown;
    there.terrain = d == 'u' ? terrainholedown : terrainholeup;
    classifycell(here);
    classifycell(there);
    noteterrain(gs, own.level, own.row, own.col);
    noteterrain(gs, t.level, t.row, t.col);
    aiplayer* ai = computerof(gs, gs.curplayer);
    if (ai && rulesseams.aiholedug) rulesseams.aiholedug(gs, *ai, t.level, t.row, t.col);
}

}  // namespace

const char* digrefusal(const gamestate& gs, const unitgroup& g, char d) {
    const cellpos own = cellof(g);
    if (ishole(d) && gs.map[own.level][own.row][own.col].terrain >= terrainorefirst) return illegaldig;
    const cellpos t = stepfrom(own, d);
    // A hole out of the top or bottom level is off the map as well.
    if (!onmap(t)) return "Cannot dig off map";
    // Read only once the target is known to be on the map, as the indexes would otherwise be out
    // of range.
    const int16_t code = gs.map[t.level][t.row][t.col].terrain;
    if (!ishole(d) && cellisopen(code)) return "Cannot dig open space";
    if (ishole(d) && code >= terrainorefirst) return "Cannot dig a hole there";
    return nullptr;
}

digresult digsquare(gamestate& gs, char d) {
    unitgroup* g = gs.selgroup;
    if (!g) return digrefused;
    const bool human = !iscomputer(gs, gs.curplayer);
    if (const char* why = digrefusal(gs, *g, d)) {
        if (human) {
            playsfx(2);
            warnbox(why);
            if (why != illegaldig) clearorders(*g);
        }
        return digrefused;
    }
    g->facing = static_cast<uint8_t>(d);
    if (g->work != 0) return digallowed;
    const cellpos own = cellof(*g);
    const cellpos t = stepfrom(own, d);
    // The order matters for holes: opencell writes floor into the target, and digholes then
    // overwrites it with the hole.
    opencell(gs, t);
    if (ishole(d)) digholes(gs, own, t, d);
    if (human) {
        if (rulesseams.redrawview) rulesseams.redrawview(gs);
    } else {
        g->moves = 0;
    }
    return digdone;
}

int digcalls(char d, int cavelevel, int leaditem) {
    // At cave level 3 a hole takes 12 - 2 = 10 calls, or 9 with item 62. At level 8 a sideways dig
    // comes to 5 - 4 = 1 and is raised to 2.
    int n = (ishole(d) ? 12 : 5) - (cavelevel + 1) / 2;
    if (leaditem == 22) n += 1;
    if (leaditem == 62 && n > 2) n -= 1;
    return std::max(n, 2);
}

int plotdigorder(unitgroup& g, const gamestate& gs, int row, int col, int trow, int tcol) {
    if (trow < 0 || trow >= maprows || tcol < 0 || tcol >= mapcols) return 0;
    // A diagonal step covers a row and a column at once, so the longer of the two distances is the
    // number of steps. From (10, 10) to (8, 13) that is 3, and the loop writes x9x9x6: diagonal
    // until the rows agree, then straight.
    const int pairs = std::max(std::abs(trow - row), std::abs(tcol - col));
    std::string s;
    int r = row, c = col;
    char first = 0;
    for (int k = 0; k < pairs; ++k) {
        char d;
        if (c < tcol && r > trow) d = '9';
        else if (c > tcol && r > trow) d = '7';
        else if (c < tcol && r < trow) d = '3';
        else if (r < trow && c > tcol) d = '1';
        else if (c < tcol) d = '6';
        else if (r < trow) d = '2';
        else if (c > tcol) d = '4';
        else d = '8';
        if (!first) first = d;
        s += 'x';
        s += d;
        // Level 0 is only a filler here, as just the row and column of the result are used.
        const cellpos next = stepfrom({0, r, c}, d);
        r = next.row, c = next.col;
    }
    clearorders(g);
    if (!s.empty()) {
        setorders(g, s.c_str(), static_cast<int>(s.size()));
        // The end letter one past the counted length.
        auto buf = std::make_unique<char[]>(s.size() + 2);
        std::copy(s.begin(), s.end(), buf.get());
        buf[s.size()] = 'e';
        buf[s.size() + 1] = 0;
        g.orderstring = std::move(buf);
    }
    // A target equal to the start leaves no step to take; the old orders have been cleared all the
    // same.
    if (!first) return 0;
    const cellpos at = stepfrom({g.level, row, col}, first);
    if (!onmap(at)) return 0;
    return ispathcell(gs.map[at.level][at.row][at.col].terrain) ? 0 : 1;
}

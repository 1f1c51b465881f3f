// The wave search and the walk back along it (see pathgrid.h).
#include <algorithm>
#include <string>

#include "rules/knowledge.h"
#include "rules/pathgrid.h"
#include "world/unitgroup.h"

namespace {

constexpr int rowstep = gridside;
constexpr int levelstep = gridside * gridside;
// The eight neighbours on a level, as index offsets.
constexpr int neighbours[8] = {-rowstep - 1, -rowstep, -rowstep + 1, -1, 1, rowstep - 1, rowstep, rowstep + 1};

int indexof(int level, int row, int col) { return (level * gridside + row) * gridside + col; }
int levelof(int i) { return i / levelstep; }
int rowof(int i) { return i / rowstep % gridside; }
int colof(int i) { return i % gridside; }

const mapcell& mapcellat(const worldmap& map, int i) {
    return map[levelof(i)][rowof(i) - 1][colof(i) - 1];
}

bool onmapcell(int level, int row, int col) {
    return level >= 0 && level < maplevels && row >= 0 && row < maprows && col >= 0 && col < mapcols;
}

// How one search reaches cells.
struct waverules {
    bool holes = true;      // transfers between levels through holes
    int knownslot = -1;     // only cells with this player's byte at 90 or less
    int limit = maxwave;    // the distance past which it gives up
};

struct wave {
    pathgrid& pg;
    const worldmap& map;
    waverules rules;
    int minlevel, maxlevel, minrow, maxrow, mincol, maxcol;

    void note(int i) {
        pg.touched.push_back(i);
        minlevel = std::min(minlevel, levelof(i)), maxlevel = std::max(maxlevel, levelof(i));
        minrow = std::min(minrow, rowof(i)), maxrow = std::max(maxrow, rowof(i));
        mincol = std::min(mincol, colof(i)), maxcol = std::max(maxcol, colof(i));
    }
    void set(int i, int16_t d) {
        pg.grid[i] = d;
        note(i);
    }
    // The computer's search keeps to the cells its reach map holds.
    bool known(int i) const { return rules.knownslot < 0 || mapcellat(map, i).known[rules.knownslot] <= 90; }
    bool enters(int i) const { return pg.grid[i] == pathopen && known(i); }
    // A hole reached at distance d opens its paired cell at d + 1; only a
    // cell still open and unreached takes it (a blocked one stays blocked).
    void transfer(int i, int16_t d, std::vector<int32_t>& into) {
        const int16_t t = mapcellat(map, i).terrain;
        const int level = levelof(i);
        int j = -1;
        if (t == terrainholeup && level > 0) j = i - levelstep;
        else if (t == terrainholedown && level < maplevels - 1) j = i + levelstep;
        // Mended: a computer's wave crossed a hole onto any cell; the cell
        // across must be one its reach map holds, as for a step on a level.
        if (j < 0 || pg.grid[j] < pathopen || !known(j)) return;
        set(j, d);
        into.push_back(j);
    }
    void storebox() {
        pg.boxlevelmin = minlevel, pg.boxlevelmax = maxlevel;
        pg.boxrowmin = std::max(minrow - 1, 1), pg.boxrowmax = std::min(maxrow + 1, gridside - 2);
        pg.boxcolmin = std::max(mincol - 1, 1), pg.boxcolmax = std::min(maxcol + 1, gridside - 2);
    }
};

void restoregrid(pathgrid& pg) {
    for (int32_t i : pg.touched)
        if (pg.grid[i] < pathblocked) pg.grid[i] = pathopen;
    pg.touched.clear();
}

void noorders(unitgroup& g) {
    g.orderstring.reset();
    g.orderlength = 0;
}

// A path was found: the group waits for pathtoorders with a buffer of the
// path's length; its count is held to 255 steps (more wrapped to a count
// modulo 256, so a 256-step path gave no orders at all).
void takeorders(unitgroup& g, int steps) {
    g.orderstring = std::make_unique<char[]>(static_cast<size_t>(std::max(steps, 0)) + 2);
    g.orderlength = static_cast<uint8_t>(std::clamp(steps, 0, 255));
}

int search(pathgrid& pg, const worldmap& map, unitgroup& g, int tl, int tr, int tc, int sl, int sr, int sc,
           waverules rules) {
    noorders(g);
    pg.touched.clear();
    if (!onmapcell(tl, tr, tc) || !onmapcell(sl, sr, sc)) {
        pg.failed = 1;  // so that pathtoorders only restores
        return 0;
    }
    const int start = indexof(sl, sr + 1, sc + 1);
    const int target = indexof(tl, tr + 1, tc + 1);
    pg.startlevel = sl, pg.startrow = sr + 1, pg.startcol = sc + 1;
    pg.targetlevel = tl, pg.targetrow = tr + 1, pg.targetcol = tc + 1;
    wave w{pg, map, rules, tl, tl, tr + 1, tr + 1, tc + 1, tc + 1};

    // A group on a hole whose target is the cell across it: one step.
    const int16_t st = map[sl][sr][sc].terrain;
    if (rules.holes && tr == sr && tc == sc &&
        ((st == terrainholeup && tl == sl - 1) || (st == terrainholedown && tl == sl + 1))) {
        w.set(target, 0);
        w.set(start, 1);
        w.storebox();
        pg.pathlength = 1;
        pg.failed = 0;
        takeorders(g, 1);
        return 1;
    }

    pg.failed = 0;
    pg.pathlength = 0;
    if (pg.grid[target] != pathopen || pg.grid[start] != pathopen) {
        pg.failed = 1;  // the grid is untouched
        return 0;
    }
    pg.front.clear();
    pg.next.clear();
    pg.later.clear();
    w.set(target, 0);
    pg.front.push_back(target);
    if (rules.holes) w.transfer(target, 1, pg.next);

    int d = 1;
    bool found = false;
    for (;;) {
        // Levels are reached top first: a hole down reached on one level
        // passes the wave to the cell below before that level takes its
        // own cells of this distance.
        if (rules.holes) std::sort(pg.front.begin(), pg.front.end());
        for (int32_t i : pg.front)
            for (int off : neighbours) {
                const int j = i + off;
                if (!w.enters(j)) continue;
                w.set(j, static_cast<int16_t>(d));
                pg.next.push_back(j);
                if (rules.holes) w.transfer(j, static_cast<int16_t>(d + 1), pg.later);
            }
        ++d;
        if (d > rules.limit) break;
        if (pg.grid[start] != pathopen) {
            found = true;
            break;
        }
        pg.front.swap(pg.next);
        pg.next.swap(pg.later);
        pg.later.clear();
        if (pg.front.empty() && pg.next.empty()) break;  // nothing left to reach
    }
    w.storebox();
    if (!found) {
        pg.failed = 1;
        restoregrid(pg);
        return 0;
    }
    pg.pathlength = d;
    takeorders(g, d - 1);
    return 1;
}

}  // namespace

int findpath(pathgrid& pg, const worldmap& map, unitgroup& g, int tl, int tr, int tc, int sl, int sr, int sc) {
    return search(pg, map, g, tl, tr, tc, sl, sr, sc, waverules{});
}

int findaipath(pathgrid& pg, const worldmap& map, unitgroup& g, int tl, int tr, int tc, int sl, int sr,
               int sc) {
    waverules rules;
    rules.knownslot = g.owner < knownslots ? g.owner : -1;
    if (tl == sl) {
        rules.holes = false;  // on one level the wave keeps to that level
        rules.limit = maxaiwave;
    }
    return search(pg, map, g, tl, tr, tc, sl, sr, sc, rules);
}

void pathtoorders(pathgrid& pg, const worldmap& map, unitgroup& g) {
    std::string steps;
    if (!pg.failed && pg.grid) {
        const int target = indexof(pg.targetlevel, pg.targetrow, pg.targetcol);
        int cur = indexof(pg.startlevel, pg.startrow, pg.startcol);
        // The walk always goes downhill; it stops where no neighbour is
        // lower (only an unpaired hole leaves such a cell) and never writes
        // more than the path is long, nor more than an order holds.
        const size_t most = static_cast<size_t>(std::min(pg.pathlength + 1, 255));
        while (cur != target && steps.size() < most) {
            const int16_t here = pg.grid[cur];
            const int16_t t = mapcellat(map, cur).terrain;
            const int level = levelof(cur);
            if (t == terrainholeup && level > 0 && pg.grid[cur - levelstep] < here) {
                cur -= levelstep;
                steps += 'u';
                continue;
            }
            if (t == terrainholedown && level < maplevels - 1 && pg.grid[cur + levelstep] < here) {
                cur += levelstep;
                steps += 'd';
                continue;
            }
            const int r = rowof(cur), c = colof(cur);
            char order[10] = {'3', '7', '1', '9', '2', '8', '6', '4', 0, 0};
            int n = 8;
            const bool upright = pg.targetrow < r && pg.targetcol > c;
            const bool downleft = pg.targetrow > r && pg.targetcol < c;
            if (upright || downleft) {
                std::copy_backward(order, order + n, order + n + 1);
                order[0] = upright ? '9' : '1';
                ++n;
            }
            int moveto = -1;
            char step = 0;
            for (int k = 0; k < n && moveto < 0; ++k) {
                int off = 0;
                switch (order[k]) {
                case '9': off = -rowstep + 1; break;
                case '1': off = rowstep - 1; break;
                case '3': off = rowstep + 1; break;
                case '7': off = -rowstep - 1; break;
                case '2': off = rowstep; break;
                case '8': off = -rowstep; break;
                case '6': off = 1; break;
                case '4': off = -1; break;
                default: break;
                }
                if (pg.grid[cur + off] < here) moveto = cur + off, step = order[k];
            }
            if (moveto < 0) break;
            cur = moveto;
            steps += step;
        }
    }
    restoregrid(pg);
    if (steps.empty()) {
        noorders(g);
        return;
    }
    setorders(g, steps.data(), static_cast<int>(steps.size()));
}

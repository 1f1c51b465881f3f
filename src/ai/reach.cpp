#include "ai/reach.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "ai/aiplayer.h"
#include "ai/busy.h"
#include "ai/places.h"
#include "combat/fightbattle.h"
#include "world/gamestate.h"
#include "world/knownmarks.h"
#include "world/terrainrows.h"
#include "world/random.h"
#include "world/unitgroup.h"

namespace {

// The bytes of the map in a compact copy: the waves run on it, and the
// region read is written back afterwards.
struct wavegrid {
    uint8_t b[maplevels][maprows][mapcols];
    int l0, l1, r0, r1, c0, c1;  // levels, rows and columns copied

    // Only the levels a builder reads or writes are copied: the others
    // would be written back as they were.
    void load(aiplayer& ai, int levello, int levelhi, int rowlo, int rowhi, int collo, int colhi) {
        l0 = std::max(levello, 0), l1 = std::min(levelhi, maplevels - 1);
        r0 = std::max(rowlo, 0), r1 = std::min(rowhi, maprows - 1);
        c0 = std::max(collo, 0), c1 = std::min(colhi, mapcols - 1);
        for (int l = l0; l <= l1; ++l)
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) b[l][r][c] = aicell(ai, l, r, c).known[ai.selfindex];
    }
    void store(aiplayer& ai) const {
        for (int l = l0; l <= l1; ++l)
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) aisetknown(ai, l, r, c, b[l][r][c]);
    }
    bool neighbour(int l, int r, int c, uint8_t v) const {
        const uint8_t (*row)[mapcols] = b[l];
        for (int y = r - 1; y <= r + 1; ++y)
            for (int x = c - 1; x <= c + 1; ++x)
                if ((y != r || x != c) && row[y][x] == v) return true;
        return false;
    }
};

int clamprow(int v) { return std::clamp(v, 1, 73); }

// The terrain's bit rows of the player's map; read from the map at each
// use for a player made without a game state's rows.
const terrainrows& aiterrain(aiplayer& ai) {
    if (ai.terrainbits) return ai.terrainbits->of(ai.worldmap->get());
    static terrainrows alone;
    alone.build(ai.worldmap->get());
    return alone;
}

// Window rows and columns (within 1-73) and levels (within 0-4).
struct window {
    int l0, l1, r0, r1, c0, c1;
    window(int level, int row, int col, int n, int levels)
        : l0(std::max(level - levels, 0)), l1(std::min(level + levels, maplevels - 1)),
          r0(clamprow(row - n)), r1(clamprow(row + n)), c0(clamprow(col - n)), c1(clamprow(col + n)) {}
};

// The rectangle a wave visits: from the start's neighbours, growing by one
// on a side whenever a cell on that edge is reached.
struct waverect {
    int r0, r1, c0, c1;
    bool gt = false, gb = false, gl = false, gr = false;
    waverect(int row, int col)
        : r0(clamprow(row - 1)), r1(clamprow(row + 1)), c0(clamprow(col - 1)), c1(clamprow(col + 1)) {}
    void reached(int r, int c) {
        gt |= r == r0, gb |= r == r1, gl |= c == c0, gr |= c == c1;
    }
    void grow() {
        if (gt) r0 = clamprow(r0 - 1);
        if (gb) r1 = clamprow(r1 + 1);
        if (gl) c0 = clamprow(c0 - 1);
        if (gr) c1 = clamprow(c1 + 1);
        gt = gb = gl = gr = false;
    }
};

// Where a hole leads: one level up for 23, down for 24; -1 otherwise.
int holeend(int16_t terrain, int level) {
    if (terrain == 23) return level - 1;
    if (terrain == 24) return level + 1;
    return -1;
}

void initwindow(aiplayer& ai, wavegrid& g, const window& w, uint8_t open, uint8_t blocked) {
    for (int l = w.l0; l <= w.l1; ++l)
        for (int r = w.r0; r <= w.r1; ++r) {
            aibusy();
            for (int c = w.c0; c <= w.c1; ++c) {
                uint8_t& v = g.b[l][r][c];
                if (v != reachgoal) v = aipassable(aicell(ai, l, r, c).terrain) ? open : blocked;
            }
        }
}

// The window and the start, which may lie on the map's edge outside it.
// A cell without a mark holds 'c' already: a 'c' for it is not written.
void storewindow(aiplayer& ai, const wavegrid& g, const window& w, int L, int R, int C) {
    const knownmarks* marks = ai.selfindex < knownmarks::slots ? ai.marks : nullptr;
    for (int l = w.l0; l <= w.l1; ++l)
        for (int r = w.r0; r <= w.r1; ++r) {
            const uint64_t* marked = marks ? marks->bits[ai.selfindex][l][r] : nullptr;
            for (int c = w.c0; c <= w.c1; ++c) {
                const uint8_t v = g.b[l][r][c];
                if (v == reachblocked && marked && !(marked[c >> 6] >> (c & 63) & 1)) continue;
                aisetknown(ai, l, r, c, v);
            }
        }
    aisetknown(ai, L, R, C, g.b[L][R][C]);
}

// The cells that may be reached in a wave: the open cells next to a cell
// of the wave's number. A wave visits the same cells as a scan of its whole
// rectangle would, in the same order (levels, rows, columns ascending), so
// that the estimates and the hole ends come out as the scan gives them.
struct wavecells {
    std::vector<int> at[reachstepcap + 3];  // cells holding each step count
    // A bit per column, per level and row: the cells of this wave, and the
    // cells still open.
    uint64_t wave[maplevels][maprows][2] = {};
    uint64_t open[maplevels][maprows][2] = {};
    // The window's holes up and down.
    uint64_t up[maplevels][maprows][2] = {};
    uint64_t down[maplevels][maprows][2] = {};

    static int key(int l, int r, int c) { return (l * maprows + r) * mapcols + c; }
    static uint64_t bit(int c) { return uint64_t(1) << (c & 63); }

    // Clears the lists below n and the bits of the grid's rows (no other
    // rows are read).
    void clear(int n, const wavegrid& g) {
        for (int w = 0; w < n + 3 && w < reachstepcap + 3; ++w) at[w].clear();
        for (int l = g.l0; l <= g.l1; ++l) {
            const size_t rows = sizeof open[l][0] * size_t(g.r1 - g.r0 + 1);
            std::memset(open[l][g.r0], 0, rows);
            std::memset(up[l][g.r0], 0, rows);
            std::memset(down[l][g.r0], 0, rows);
        }
    }
    // Where the hole of a reached cell leads: -1 for none.
    int holeend(int l, int r, int c) const {
        const uint64_t b = bit(c);
        if (up[l][r][c >> 6] & b) return l - 1;
        if (down[l][r][c >> 6] & b) return l + 1;
        return -1;
    }
    // Notes a cell of the grid: one holding a step count below n (the
    // start, or one left so around the window), or an open one.
    void note(int l, int r, int c, uint8_t v, int n) {
        if (v < n) at[v].push_back(key(l, r, c));
        else if (v == reachopen) open[l][r][c >> 6] |= bit(c);
    }

    // The columns of a word that are a cell of this wave or beside one, on
    // the row or a row next to it.
    uint64_t besidewave(int l, int r, int h) const {
        const uint64_t(*rows)[2] = wave[l];
        uint64_t x[2];
        for (int k = 0; k < 2; ++k) {
            x[k] = rows[r][k];
            if (r > 0) x[k] |= rows[r - 1][k];
            if (r < maprows - 1) x[k] |= rows[r + 1][k];
        }
        if (h == 0) return x[0] | x[0] << 1 | x[0] >> 1 | x[1] << 63;
        return x[1] | x[1] << 1 | x[1] >> 1 | x[0] >> 63;
    }

    // Calls f(l, r, c) for the open cells of the rectangle beside a cell of
    // step w, in scan order; f closes the cells it settles.
    template <class F>
    void visit(int w, int l0, int l1, const waverect& rect, F f) {
        for (int k : at[w]) {
            const int l = k / (maprows * mapcols), r = k / mapcols % maprows, c = k % mapcols;
            wave[l][r][c >> 6] |= bit(c);
        }
        uint64_t inside[2] = {};
        for (int c = rect.c0; c <= rect.c1; ++c) inside[c >> 6] |= bit(c);
        for (int l = l0; l <= l1; ++l)
            for (int r = rect.r0; r <= rect.r1; ++r)
                for (int h = 0; h < 2; ++h) {
                    if (!(open[l][r][h] & inside[h])) continue;
                    // A hole's end settled on the way closes a cell of
                    // another level only, never one of this word.
                    uint64_t bits = besidewave(l, r, h) & inside[h] & open[l][r][h];
                    while (bits) {
                        f(l, r, h * 64 + __builtin_ctzll(bits));
                        bits &= bits - 1;
                    }
                }
        for (int k : at[w]) {
            const int l = k / (maprows * mapcols), r = k / mapcols % maprows;
            wave[l][r][0] = wave[l][r][1] = 0;
        }
    }
    void close(int l, int r, int c) { open[l][r][c >> 6] &= ~bit(c); }
};

// The waves' cells of a group or point map within n steps of the start.
wavecells reachcells;
// Step counts found around the window by the last loadreach.
int strays = 0;

// One row of the window, on every level of the grid: its cells open or
// blocked (goals kept) and its holes, from the terrain's bit rows. Only a
// marked cell can hold a goal.
void loadwindowrow(aiplayer& ai, wavegrid& g, const window& w, int r) {
    wavecells& cells = reachcells;
    const int self = ai.selfindex;
    const terrainrows& t = aiterrain(ai);
    const knownmarks* marks = ai.marks && self < knownmarks::slots ? ai.marks : nullptr;
    const uint64_t inside[2] = {columnbits(w.c0, w.c1, 0), columnbits(w.c0, w.c1, 1)};
    for (int l = g.l0; l <= g.l1; ++l) {
        if (checkingmarks()) t.stopifstale(ai.worldmap->get(), l, r);
        uint64_t open[2] = {t.open[l][r][0] & inside[0], t.open[l][r][1] & inside[1]};
        uint8_t* out = g.b[l][r];
        for (int c = w.c0; c <= w.c1; ++c) out[c] = open[c >> 6] >> (c & 63) & 1 ? reachopen : reachblocked;
        const mapcell* row = &aicell(ai, l, r, 0);
        for (int h = 0; h < 2; ++h) {
            uint64_t look = marks ? marks->bits[self][l][r][h] & inside[h] : inside[h];
            for (; look; look &= look - 1) {
                const int c = h * 64 + __builtin_ctzll(look);
                if (row[c].known[self] != reachgoal) continue;
                out[c] = reachgoal;
                open[h] &= ~wavecells::bit(c);
            }
            cells.open[l][r][h] |= open[h];
            cells.up[l][r][h] = t.up[l][r][h] & inside[h];
            cells.down[l][r][h] = t.down[l][r][h] & inside[h];
        }
    }
}

// The grid of a group or point map within n steps of the start, on its
// level and those beside it: the cells around the window as the map holds
// them, the window's cells open or blocked (goals kept), the start 0, read
// in one pass that notes the waves' cells too. Only the window and the
// start are written back.
void loadreach(aiplayer& ai, wavegrid& g, const window& w, int L, int R, int C, int n) {
    g.l0 = w.l0, g.l1 = w.l1;
    g.r0 = std::max(R - n - 1, 0), g.r1 = std::min(R + n + 1, maprows - 1);
    g.c0 = std::max(C - n - 1, 0), g.c1 = std::min(C + n + 1, mapcols - 1);
    wavecells& cells = reachcells;
    cells.clear(n, g);
    const int self = ai.selfindex;
    // The cells around the window keep what the map holds.
    strays = 0;
    auto around = [&](int l, int r, int c0, int c1) {
        for (int c = c0; c <= c1; ++c) {
            const uint8_t v = aicell(ai, l, r, c).known[self];
            g.b[l][r][c] = v;
            cells.note(l, r, c, v, n);
            strays += v < n && (l != L || r != R || c != C);
        }
    };
    for (int l = g.l0; l <= g.l1; ++l)
        for (int r = g.r0; r <= g.r1; ++r) {
            if (r < w.r0 || r > w.r1) {
                around(l, r, g.c0, g.c1);
                continue;
            }
            around(l, r, g.c0, w.c0 - 1);
            around(l, r, w.c1 + 1, g.c1);
        }
    for (int r = w.r0; r <= w.r1; ++r) {
        aibusy();
        loadwindowrow(ai, g, w, r);
    }
    // The start: step 0, whatever its cell held.
    cells.open[L][R][C >> 6] &= ~wavecells::bit(C);
    if (g.b[L][R][C] < n) {
        std::vector<int>& held = cells.at[g.b[L][R][C]];
        held.erase(std::find(held.begin(), held.end(), wavecells::key(L, R, C)));
    }
    g.b[L][R][C] = 0;
    if (n > 0) cells.at[0].push_back(wavecells::key(L, R, C));
}

// The waves of the group and point maps, on the grid loadreach made.
// `admit` decides whether a cell held by others may be entered (null:
// every cell). A hole's end off the grid's levels is read and written on
// the map itself.
template <class admitfn>
void runreach(aiplayer& ai, wavegrid& g, int level, int row, int col, int n, admitfn admit) {
    const int l0 = std::max(level - 1, 0), l1 = std::min(level + 1, maplevels - 1);
    wavecells& cells = reachcells;
    waverect rect(row, col);
    for (int w = 0; w < n; ++w) {
        aibusy();
        bool changed = false;
        cells.visit(w, l0, l1, rect, [&](int l, int r, int c) {
            uint8_t& v = g.b[l][r][c];
            changed = true;
            cells.close(l, r, c);
            if (!admit(l, r, c)) {
                v = reachblocked;
                return;
            }
            v = uint8_t(w + 1);
            if (w + 1 < n) cells.at[w + 1].push_back(wavecells::key(l, r, c));
            rect.reached(r, c);
            const int e = cells.holeend(l, r, c);
            if (e < 0 || e >= maplevels) return;
            const bool ongrid = e >= l0 && e <= l1;
            uint8_t& end = ongrid ? g.b[e][r][c] : aicell(ai, e, r, c).known[ai.selfindex];
            if (end == reachopen && admit(e, r, c)) {
                end = uint8_t(w + 2);
                if (ongrid) cells.close(e, r, c);
                if (w + 2 < n && ongrid) cells.at[w + 2].push_back(wavecells::key(e, r, c));
            }
        });
        rect.grow();
        if (!changed) break;
    }
}

// The waves of a group or point map on bit rows alone. With no cell held by
// others to ask about and no hole's end off the grid to write, a wave is a
// few words a row: the open cells beside the wave's cells, in the rectangle
// the waves have grown to, on each level in turn (a hole's end settled on
// the way is closed to the levels after it, as the cell-by-cell waves do).
// The bits say which cells the waves reached; their step counts go into the
// grid where the map is wanted whole.
struct bitwaves {
    uint64_t open[maplevels][maprows][2];   // window cells not reached yet
    uint64_t first[maplevels][maprows][2];  // window cells open before the waves
    uint64_t up[maplevels][maprows][2];
    uint64_t down[maplevels][maprows][2];
    uint64_t front[3][maplevels][maprows][2];  // cells of the steps w, w + 1 and w + 2
    uint64_t frontrows[3][maplevels][2];       // their rows that hold a cell
    uint64_t late[maplevels][maprows][2];      // hole ends of the last wave: one step beyond
    uint64_t goal[maplevels][maprows][2];      // window cells holding a goal
    struct stray {
        int v, l, r, c;
    };
    std::vector<stray> strays;  // step counts left around the window, by count

    static uint64_t bit(int c) { return uint64_t(1) << (c & 63); }
    int holeend(int l, int r, int c) const {
        if (up[l][r][c >> 6] & bit(c)) return l - 1;
        if (down[l][r][c >> 6] & bit(c)) return l + 1;
        return -1;
    }
    void add(int k, int l, int r, uint64_t w0, uint64_t w1) {
        front[k][l][r][0] |= w0;
        front[k][l][r][1] |= w1;
        frontrows[k][l][r >> 6] |= bit(r);
    }
} bitreach;

void writesteps(wavegrid& g, int l, int r, uint64_t w0, uint64_t w1, int v) {
    for (; w0; w0 &= w0 - 1) g.b[l][r][__builtin_ctzll(w0)] = uint8_t(v);
    for (; w1; w1 &= w1 - 1) g.b[l][r][64 + __builtin_ctzll(w1)] = uint8_t(v);
}

// The map within n steps of the start (inside the window) on bit rows, the
// step counts of the cells reached written to the grid when `steps` says
// so; `stop` is asked after each wave.
void runreachbits(aiplayer& ai, wavegrid& g, const window& w, int L, int R, int C, int n, bool steps,
                  const std::function<bool()>& stop = {}) {
    bitwaves& b = bitreach;
    const int l0 = w.l0, l1 = w.l1;
    const int r0 = std::max(R - n - 1, 0), r1 = std::min(R + n + 1, maprows - 1);
    const int c0 = std::max(C - n - 1, 0), c1 = std::min(C + n + 1, mapcols - 1);
    g.l0 = l0, g.l1 = l1, g.r0 = r0, g.r1 = r1, g.c0 = c0, g.c1 = c1;
    const int self = ai.selfindex;
    const terrainrows& t = aiterrain(ai);
    const knownmarks* marks = ai.marks && self < knownmarks::slots ? ai.marks : nullptr;
    const levelgrid* map = ai.worldmap->get();
    const uint64_t inside[2] = {columnbits(w.c0, w.c1, 0), columnbits(w.c0, w.c1, 1)};
    const uint64_t grid[2] = {columnbits(c0, c1, 0), columnbits(c0, c1, 1)};
    const size_t rows = sizeof b.open[0][0] * size_t(r1 - r0 + 1);
    b.strays.clear();
    std::memset(b.frontrows, 0, sizeof b.frontrows);
    for (int l = l0; l <= l1; ++l) {
        for (auto& f : b.front) std::memset(f[l][r0], 0, rows);
        std::memset(b.late[l][r0], 0, rows);
        for (int r = r0; r <= r1; ++r) {
            const bool inrows = r >= w.r0 && r <= w.r1;
            if (inrows && checkingmarks()) t.stopifstale(map, l, r);
            for (int h = 0; h < 2; ++h) {
                uint64_t o = inrows ? t.open[l][r][h] & inside[h] : 0, goals = 0;
                // Only a marked cell can hold a goal, or a step count left
                // around the window.
                uint64_t look = marks ? marks->bits[self][l][r][h] & grid[h] : grid[h];
                for (; look; look &= look - 1) {
                    const int c = h * 64 + __builtin_ctzll(look);
                    const uint8_t k = map[l][r][c].known[self];
                    if (inrows && (inside[h] & bitwaves::bit(c))) {
                        if (k == reachgoal) goals |= bitwaves::bit(c);
                    } else if (k < n) {
                        b.strays.push_back({k, l, r, c});
                    }
                }
                o &= ~goals;
                b.goal[l][r][h] = goals;
                b.open[l][r][h] = b.first[l][r][h] = o;
                b.up[l][r][h] = inrows ? t.up[l][r][h] & inside[h] : 0;
                b.down[l][r][h] = inrows ? t.down[l][r][h] & inside[h] : 0;
            }
        }
    }
    std::stable_sort(b.strays.begin(), b.strays.end(),
                     [](const bitwaves::stray& x, const bitwaves::stray& y) { return x.v < y.v; });
    strays = int(b.strays.size());
    b.open[L][R][C >> 6] &= ~bitwaves::bit(C);
    if (steps) g.b[L][R][C] = 0;
    b.add(0, L, R, C < 64 ? bitwaves::bit(C) : 0, C < 64 ? 0 : bitwaves::bit(C));
    waverect rect(R, C);
    size_t s = 0;
    for (int wv = 0; wv < n; ++wv) {
        aibusy();
        const int k = wv % 3, next = (wv + 1) % 3, after = (wv + 2) % 3;
        for (; s < b.strays.size() && b.strays[s].v == wv; ++s) {
            const bitwaves::stray& y = b.strays[s];
            b.add(k, y.l, y.r, y.c < 64 ? bitwaves::bit(y.c) : 0, y.c < 64 ? 0 : bitwaves::bit(y.c));
        }
        const uint64_t in0 = columnbits(rect.c0, rect.c1, 0), in1 = columnbits(rect.c0, rect.c1, 1);
        const uint64_t inrows[2] = {columnbits(rect.r0, rect.r1, 0), columnbits(rect.r0, rect.r1, 1)};
        // The rows and columns reached, for the rectangle's growth (a
        // hole's end does not grow it).
        uint64_t gotrows[2] = {}, got0 = 0, got1 = 0;
        // An end reached in the last wave lies one step beyond the map's.
        const bool last = wv + 1 == n;
        for (int l = l0; l <= l1; ++l) {
            const uint64_t(*cur)[2] = b.front[k][l];
            const uint64_t* fr = b.frontrows[k][l];
            const uint64_t near[2] = {fr[0] | fr[0] << 1 | fr[0] >> 1 | fr[1] << 63,
                                      fr[1] | fr[1] << 1 | fr[1] >> 1 | fr[0] >> 63};
            for (int hr = 0; hr < 2; ++hr)
                for (uint64_t rs = near[hr] & inrows[hr]; rs; rs &= rs - 1) {
                    // The rectangle keeps to rows 1-73: both rows beside are there.
                    const int r = hr * 64 + __builtin_ctzll(rs);
                    uint64_t* open = b.open[l][r];
                    const uint64_t o0 = open[0] & in0, o1 = open[1] & in1;
                    if (!(o0 | o1)) continue;
                    const uint64_t a0 = cur[r - 1][0] | cur[r][0] | cur[r + 1][0];
                    const uint64_t a1 = cur[r - 1][1] | cur[r][1] | cur[r + 1][1];
                    const uint64_t g0 = (a0 | a0 << 1 | a0 >> 1 | a1 << 63) & o0;
                    const uint64_t g1 = (a1 | a1 << 1 | a1 >> 1 | a0 >> 63) & o1;
                    if (!(g0 | g1)) continue;
                    open[0] &= ~g0, open[1] &= ~g1;
                    b.add(next, l, r, g0, g1);
                    if (steps) writesteps(g, l, r, g0, g1, wv + 1);
                    gotrows[r >> 6] |= bitwaves::bit(r);
                    got0 |= g0, got1 |= g1;
                    if (!((g0 & (b.up[l][r][0] | b.down[l][r][0])) | (g1 & (b.up[l][r][1] | b.down[l][r][1]))))
                        continue;
                    if (l > l0) {
                        uint64_t* e = b.open[l - 1][r];
                        const uint64_t u0 = g0 & b.up[l][r][0] & e[0], u1 = g1 & b.up[l][r][1] & e[1];
                        if (u0 | u1) {
                            e[0] &= ~u0, e[1] &= ~u1;
                            if (wv + 2 < n) b.add(after, l - 1, r, u0, u1);
                            if (steps) writesteps(g, l - 1, r, u0, u1, wv + 2);
                            if (last) b.late[l - 1][r][0] |= u0, b.late[l - 1][r][1] |= u1;
                        }
                    }
                    if (l < l1) {
                        uint64_t* e = b.open[l + 1][r];
                        const uint64_t d0 = g0 & b.down[l][r][0] & e[0], d1 = g1 & b.down[l][r][1] & e[1];
                        if (d0 | d1) {
                            e[0] &= ~d0, e[1] &= ~d1;
                            if (wv + 2 < n) b.add(after, l + 1, r, d0, d1);
                            if (steps) writesteps(g, l + 1, r, d0, d1, wv + 2);
                            if (last) b.late[l + 1][r][0] |= d0, b.late[l + 1][r][1] |= d1;
                        }
                    }
                }
        }
        // This wave's cells are spent: the words are the wave after next's.
        for (int l = l0; l <= l1; ++l) {
            for (int hr = 0; hr < 2; ++hr)
                for (uint64_t rs = b.frontrows[k][l][hr]; rs; rs &= rs - 1) {
                    const int r = hr * 64 + __builtin_ctzll(rs);
                    b.front[k][l][r][0] = b.front[k][l][r][1] = 0;
                }
            b.frontrows[k][l][0] = b.frontrows[k][l][1] = 0;
        }
        const bool changed = gotrows[0] | gotrows[1];
        rect.gt = gotrows[rect.r0 >> 6] & bitwaves::bit(rect.r0);
        rect.gb = gotrows[rect.r1 >> 6] & bitwaves::bit(rect.r1);
        rect.gl = (rect.c0 < 64 ? got0 : got1) & bitwaves::bit(rect.c0);
        rect.gr = (rect.c1 < 64 ? got0 : got1) & bitwaves::bit(rect.c1);
        rect.grow();
        if (!changed || (stop && stop())) break;
    }
}

// The window of a grid whose waves ran on bit rows, as the cell-by-cell
// waves leave it: the step counts written, the open cells not reached, the
// goals and the blocked cells.
void fillwindow(wavegrid& g, const window& w, int L, int R, int C) {
    const bitwaves& b = bitreach;
    for (int l = w.l0; l <= w.l1; ++l)
        for (int r = w.r0; r <= w.r1; ++r) {
            uint8_t* out = g.b[l][r];
            for (int c = w.c0; c <= w.c1; ++c) {
                const int h = c >> 6;
                const uint64_t k = bitwaves::bit(c);
                if (b.first[l][r][h] & k) {
                    if (b.open[l][r][h] & k) out[c] = reachopen;
                } else {
                    out[c] = b.goal[l][r][h] & k ? reachgoal : reachblocked;
                }
            }
        }
    g.b[L][R][C] = 0;
}

bool heldbyothers(const aiplayer& ai, const mapcell& cell) {
    return cell.grouplist && cell.grouplist->group->owner != ai.selfindex;
}

// Whether a cell of the window is held by others, by a scan of the window.
bool heldinwindowscan(aiplayer& ai, const window& w) {
    for (int l = w.l0; l <= w.l1; ++l)
        for (int r = w.r0; r <= w.r1; ++r)
            for (int c = w.c0; c <= w.c1; ++c)
                if (heldbyothers(ai, aicell(ai, l, r, c))) return true;
    return false;
}

// The same found through the other players' groups, as only a cell one of
// them stands on can be held (a scan when the player has no lists to go
// by); checking runs compare the two.
bool heldinwindow(aiplayer& ai, const window& w) {
    if (!ai.groupheads) return heldinwindowscan(ai, w);
    bool held = false;
    othersgroups{ai.groupheads, ai.selfindex}(w.l0, w.l1, w.r0, w.r1, w.c0, w.c1, [&](int l, int r, int c) {
        return held = heldbyothers(ai, aicell(ai, l, r, c));
    });
    if (checkingmarks() && held != heldinwindowscan(ai, w)) {
        std::fprintf(stderr, "a group of others outside the lists near level %d\n", w.l0);
        std::abort();
    }
    return held;
}

}  // namespace

bool aipassable(int16_t t) { return crossableterrain(t); }

int aicelltier(const aiplayer& ai, const mapcell& cell) {
    if (!cell.grouplist) return 0;
    const int owner = cell.grouplist->group->owner;
    return owner < ai.playercount ? ai.turntiers[owner] : 0;
}

float aiestimate(aiplayer& ai, unitgroup& group, mapcell& cell, int attackertier, int defendertier) {
    return fightbattle(*ai.battleref, ai.itemtable->get(), group, cell, attackertier, defendertier, 1.0f,
                       battleestimate, 0, 0, 1);
}

void aisetknown(aiplayer& ai, int level, int row, int col, uint8_t value) {
    aicell(ai, level, row, col).known[ai.selfindex] = value;
    if (ai.marks) ai.marks->note(ai.selfindex, level, row, col, value);
}

namespace {

}  // namespace

void aiwipe(aiplayer& ai, int l0, int l1, int r0, int r1, int c0, int c1) {
    l0 = std::max(l0, 0), l1 = std::min(l1, maplevels - 1);
    r0 = std::max(r0, 0), r1 = std::min(r1, maprows - 1);
    c0 = std::max(c0, 0), c1 = std::min(c1, mapcols - 1);
    const int self = ai.selfindex;
    if (!ai.marks || self >= knownmarks::slots) {
        for (int l = l0; l <= l1; ++l)
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    uint8_t& v = aicell(ai, l, r, c).known[self];
                    if (v != reachgoal) v = reachblocked;
                }
        return;
    }
    // A checking run proves every writer of a letter marks it.
    if (checkingmarks()) stopifunmarked(*ai.marks, ai.worldmap->get(), self, l0, l1, r0, r1, c0, c1);
    // Only the marked cells can hold anything the wipe changes; a goal it
    // keeps stays marked.
    const uint64_t inside[2] = {columnbits(c0, c1, 0), columnbits(c0, c1, 1)};
    for (int l = l0; l <= l1; ++l) {
        if (!ai.marks->anyrow(self, l, r0, r1)) continue;
        for (int r = r0; r <= r1; ++r) {
            if (!ai.marks->rowmarked(self, l, r)) continue;
            uint64_t* marked = ai.marks->bits[self][l][r];
            for (int h = 0; h < 2; ++h) {
                uint64_t bits = marked[h] & inside[h];
                if (!bits) continue;
                mapcell* row = &aicell(ai, l, r, 0);
                for (; bits; bits &= bits - 1) {
                    const int c = h * 64 + __builtin_ctzll(bits);
                    uint8_t& v = row[c].known[self];
                    if (v == reachgoal) continue;
                    v = reachblocked;
                    marked[h] &= ~wavecells::bit(c);
                }
            }
            ai.marks->clearrow(self, l, r);
        }
    }
}

namespace {

// The last group map built while kept: its start and steps, its window's
// bytes, and the window's holes to two levels off, whose ends a new map
// would write were they open.
struct keptreach {
    bool on = false, valid = false;
    const aiplayer* ai = nullptr;
    int L = 0, R = 0, C = 0, n = 0;
    uint8_t b[maplevels][maprows][mapcols];
    std::vector<int> farholes;  // (level, row, col) keys of the far ends
} kept;

// Nothing around the window holds a step count below n, and no far end of
// a window's hole is open: a map built now would match the kept one.
bool keptstillholds(aiplayer& ai, const window& w) {
    const int self = ai.selfindex, n = kept.n;
    for (int k : kept.farholes)
        if (aicell(ai, k / (maprows * mapcols), k / mapcols % maprows, k % mapcols).known[self] == reachopen)
            return false;
    const int r0 = std::max(kept.R - n - 1, 0), r1 = std::min(kept.R + n + 1, maprows - 1);
    const int c0 = std::max(kept.C - n - 1, 0), c1 = std::min(kept.C + n + 1, mapcols - 1);
    auto around = [&](int l, int r, int from, int to) {
        for (int c = from; c <= to; ++c)
            if ((l != kept.L || r != kept.R || c != kept.C) && aicell(ai, l, r, c).known[self] < n) return false;
        return true;
    };
    for (int l = w.l0; l <= w.l1; ++l)
        for (int r = r0; r <= r1; ++r) {
            const bool inrows = r >= w.r0 && r <= w.r1;
            if (!inrows && !around(l, r, c0, c1)) return false;
            if (inrows && !(around(l, r, c0, w.c0 - 1) && around(l, r, w.c1 + 1, c1))) return false;
        }
    return true;
}

template <class holesfn>
void keep(aiplayer& ai, const wavegrid& g, const window& w, int L, int R, int C, int n, holesfn holeend) {
    kept.valid = true;
    kept.ai = &ai, kept.L = L, kept.R = R, kept.C = C, kept.n = n;
    for (int l = w.l0; l <= w.l1; ++l)
        for (int r = w.r0; r <= w.r1; ++r) std::memcpy(&kept.b[l][r][w.c0], &g.b[l][r][w.c0], size_t(w.c1 - w.c0 + 1));
    kept.b[L][R][C] = g.b[L][R][C];
    kept.farholes.clear();
    for (const int l : {L - 1, L + 1}) {
        const int e = l < L ? L - 2 : L + 2;
        if (e < 0 || e >= maplevels) continue;
        for (int r = w.r0; r <= w.r1; ++r)
            for (int c = w.c0; c <= w.c1; ++c)
                if (holeend(l, r, c) == e) kept.farholes.push_back(wavecells::key(e, r, c));
    }
}

bool farholeopen(aiplayer& ai, const window& w, int L);

// Whether a map of the window may run on bit rows: its start inside the
// window and no hole's end off the grid open to be written.
bool onbitrows(aiplayer& ai, const window& w, int L, int R, int C) {
    return R >= w.r0 && R <= w.r1 && C >= w.c0 && C <= w.c1 && !farholeopen(ai, w, L);
}

// A checking run builds the map cell by cell too and stops where the two
// grids' windows differ.
void stopifbitsdiffer(aiplayer& ai, const wavegrid& g, const window& w, int L, int R, int C, int n) {
    static wavegrid cells;
    const int ring = strays;
    loadreach(ai, cells, w, L, R, C, n);
    runreach(ai, cells, L, R, C, n, [](int, int, int) { return true; });
    bool same = ring == strays && cells.b[L][R][C] == g.b[L][R][C];
    for (int l = w.l0; l <= w.l1 && same; ++l)
        for (int r = w.r0; r <= w.r1 && same; ++r) same = !std::memcmp(&cells.b[l][r][w.c0], &g.b[l][r][w.c0], size_t(w.c1 - w.c0 + 1));
    if (same) return;
    std::fprintf(stderr, "a map on bit rows differs from its cells at level %d row %d column %d\n", L, R, C);
    std::abort();
}

}  // namespace

void aikeepgroupreach(bool on) {
    kept.on = on;
    kept.valid = false;
}

void aigroupreach(aiplayer& ai, unitgroup& group, int n) {
    aibusy();
    n = std::min(n, reachstepcap);
    float threshold = ai.reachmode == 0 ? 0.1f : ai.reachmode == 1 ? -0.5f : 0.2f;
    if (group.role == rolemuster) threshold = 0.0f;
    const int L = group.level, R = group.row, C = group.col;
    static wavegrid g;
    const window w(L, R, C, n, 1);
    if (kept.on && kept.valid && kept.ai == &ai && kept.L == L && kept.R == R && kept.C == C && kept.n == n &&
        keptstillholds(ai, w)) {
        for (int l = w.l0; l <= w.l1; ++l)
            for (int r = w.r0; r <= w.r1; ++r)
                for (int c = w.c0; c <= w.c1; ++c) aisetknown(ai, l, r, c, kept.b[l][r][c]);
        aisetknown(ai, L, R, C, kept.b[L][R][C]);
        return;
    }
    // The waves stay in the window, and the ends of its holes two levels
    // off lie outside it: with no cell of the window held by others only
    // those ends need a look, and with none of them open nothing is asked.
    const bool held = heldinwindow(ai, w);
    if (!held && onbitrows(ai, w, L, R, C)) {
        runreachbits(ai, g, w, L, R, C, n, true);
        fillwindow(g, w, L, R, C);
        if (checkingmarks()) stopifbitsdiffer(ai, g, w, L, R, C, n);
        storewindow(ai, g, w, L, R, C);
        if (kept.on) {
            kept.valid = false;
            if (strays == 0) keep(ai, g, w, L, R, C, n, [](int l, int r, int c) { return bitreach.holeend(l, r, c); });
        }
        return;
    }
    loadreach(ai, g, w, L, R, C, n);
    const int own = ai.turntiers[ai.selfindex];
    bool estimated = false;
    runreach(ai, g, L, R, C, n, [&](int l, int r, int c) {
        if (!held && l >= w.l0 && l <= w.l1) return true;
        mapcell& cell = aicell(ai, l, r, c);
        if (!heldbyothers(ai, cell)) return true;
        estimated = true;
        return aiestimate(ai, group, cell, own, aicelltier(ai, cell)) >= threshold;
    });
    storewindow(ai, g, w, L, R, C);
    if (kept.on) {
        kept.valid = false;
        if (!estimated && strays == 0)
            keep(ai, g, w, L, R, C, n, [](int l, int r, int c) { return reachcells.holeend(l, r, c); });
    }
}

namespace {

// The last aipointreachaside, whose bit rows say which cells it reached.
struct {
    wavegrid g;  // the bounds of its grid; no step count is written
    const aiplayer* ai = nullptr;
    window w{0, 0, 0, 0, 0};
    int L = 0, R = 0, C = 0, radius = 0;
} aside;

}  // namespace

void aipointreach(aiplayer& ai, int L, int R, int C, int radius) {
    kept.valid = false;
    aside.ai = nullptr;
    radius = std::min(radius, reachstepcap);
    static wavegrid g;
    const window w(L, R, C, radius, 1);
    if (onbitrows(ai, w, L, R, C)) {
        runreachbits(ai, g, w, L, R, C, radius, true);
        fillwindow(g, w, L, R, C);
        if (checkingmarks()) stopifbitsdiffer(ai, g, w, L, R, C, radius);
    } else {
        loadreach(ai, g, w, L, R, C, radius);
        runreach(ai, g, L, R, C, radius, [](int, int, int) { return true; });
    }
    storewindow(ai, g, w, L, R, C);
}

bool aipointreachaside(aiplayer& ai, int L, int R, int C, int radius, const std::function<bool()>& enough) {
    radius = std::min(radius, reachstepcap);
    const window w(L, R, C, radius, 1);
    aside.ai = nullptr;
    aside.radius = radius;
    if (!onbitrows(ai, w, L, R, C)) return false;
    kept.valid = false;
    // `enough` reads the map as the waves go.
    aside.ai = &ai, aside.w = w;
    aside.L = L, aside.R = R, aside.C = C;
    runreachbits(ai, aside.g, w, L, R, C, radius, false, enough);
    // The start's step 0, which the wipe turns to 99 even on a goal.
    aisetknown(ai, L, R, C, 0);
    return true;
}

bool aipointreachasideskipped(aiplayer& ai, int L, int R, int C, int radius) {
    radius = std::min(radius, reachstepcap);
    aside.ai = nullptr;
    if (!onbitrows(ai, window(L, R, C, radius, 1), L, R, C)) return false;
    kept.valid = false;
    aisetknown(ai, L, R, C, 0);
    return true;
}

bool aireachedaside(aiplayer& ai, int level, int row, int col) {
    const window& w = aside.w;
    const bool inwindow = level >= w.l0 && level <= w.l1 && row >= w.r0 && row <= w.r1 && col >= w.c0 && col <= w.c1;
    // Around the window the waves leave the map as it is.
    if (aside.ai != &ai || !inwindow) return aicell(ai, level, row, col).known[ai.selfindex] <= aside.radius;
    if (level == aside.L && row == aside.R && col == aside.C) return true;
    const int h = col >> 6;
    const uint64_t b = bitwaves::bit(col);
    return (bitreach.first[level][row][h] & b) && !(bitreach.open[level][row][h] & b) &&
           !(bitreach.late[level][row][h] & b);
}

namespace {

// Whether a map within n steps of the cell may write the end of a hole two
// levels off (an open cell there, below a hole up or above a hole down).
// Only a marked cell can be open there, so only those are looked at.
bool farholeopen(aiplayer& ai, const window& w, int L) {
    const int self = ai.selfindex;
    const bool marked = ai.marks && self < knownmarks::slots;
    const uint64_t inside[2] = {columnbits(w.c0, w.c1, 0), columnbits(w.c0, w.c1, 1)};
    for (int l = w.l0; l <= w.l1; ++l) {
        const int e = l < L ? L - 2 : L + 2;
        if (l == L || e < 0 || e >= maplevels) continue;
        const int16_t hole = l < L ? terrainholeup : terrainholedown;
        if (marked && !ai.marks->anyrow(self, e, w.r0, w.r1)) continue;
        for (int r = w.r0; r <= w.r1; ++r)
            for (int h = 0; h < 2; ++h) {
                uint64_t bits = marked ? ai.marks->bits[self][e][r][h] & inside[h] : inside[h];
                for (; bits; bits &= bits - 1) {
                    const int c = h * 64 + __builtin_ctzll(bits);
                    if (aicell(ai, l, r, c).terrain == hole && aicell(ai, e, r, c).known[self] == reachopen)
                        return true;
                }
            }
    }
    return false;
}

}  // namespace

void aipointreachunread(aiplayer& ai, int L, int R, int C, int radius) {
    radius = std::min(radius, reachstepcap);
    if (farholeopen(ai, window(L, R, C, radius, 1), L)) return aipointreach(ai, L, R, C, radius);
    // The start's step 0, which the wipe turns to 99 even on a goal.
    aisetknown(ai, L, R, C, 0);
}

void aigroupreachunread(aiplayer& ai, unitgroup& group, int n) {
    const int steps = std::min(n, reachstepcap);
    const window w(group.level, group.row, group.col, steps, 1);
    const bool held = heldinwindow(ai, w);
    if (held || farholeopen(ai, w, group.level)) return aigroupreach(ai, group, n);
    kept.valid = false;
    aisetknown(ai, group.level, group.row, group.col, 0);
}


namespace {

// Where the cells of one value lie, per level and row: the column span.
// A wave only looks at cells next to a span of its value, which skips the
// cells that cannot be reached in it without changing the scan's order.
struct valuespans {
    int16_t lo[maplevels][maprows], hi[maplevels][maprows];
    void clear() {
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r) lo[l][r] = mapcols, hi[l][r] = -1;
    }
    void add(int l, int r, int c) {
        if (c < lo[l][r]) lo[l][r] = int16_t(c);
        if (c > hi[l][r]) hi[l][r] = int16_t(c);
    }
};

// The ring of the map keeps its knowledge letters, which a wave of the
// same number counts as neighbours like any other cell.
void addring(const wavegrid& g, valuespans& s, int w) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; c += (r == 0 || r == maprows - 1) ? 1 : mapcols - 1)
                if (g.b[l][r][c] == w) s.add(l, r, c);
}

}  // namespace

void aidistancemap(aiplayer& ai, int L, int R, int C) {
    kept.valid = false;
    static wavegrid g;
    static valuespans spans[3];
    g.load(ai, 0, maplevels - 1, 0, maprows - 1, 0, mapcols - 1);
    for (int l = 0; l < maplevels; ++l)
        for (int r = 1; r <= 73; ++r)
            for (int c = 1; c <= 73; ++c) {
                uint8_t& v = g.b[l][r][c];
                if (v != reachgoal) v = aipassable(aicell(ai, l, r, c).terrain) ? worldopen : worldblocked;
            }
    g.b[L][R][C] = 0;
    for (auto& s : spans) s.clear();
    spans[0].add(L, R, C);
    waverect rect(R, C);
    for (int w = 0; w < 170; ++w) {
        valuespans& cur = spans[w % 3];
        valuespans& next = spans[(w + 1) % 3];
        valuespans& after = spans[(w + 2) % 3];
        addring(g, cur, w);
        bool changed = false;
        for (int l = 0; l < maplevels; ++l)
            for (int r = rect.r0; r <= rect.r1; ++r) {
                const int lo = std::min({cur.lo[l][r - 1], cur.lo[l][r], cur.lo[l][r + 1]}) - 1;
                const int hi = std::max({cur.hi[l][r - 1], cur.hi[l][r], cur.hi[l][r + 1]}) + 1;
                for (int c = std::max(lo, rect.c0); c <= std::min(hi, rect.c1); ++c) {
                    uint8_t& v = g.b[l][r][c];
                    if (v != worldopen || !g.neighbour(l, r, c, uint8_t(w))) continue;
                    v = uint8_t(w + 1);
                    next.add(l, r, c);
                    changed = true;
                    rect.reached(r, c);
                    const int e = holeend(aicell(ai, l, r, c).terrain, l);
                    if (e >= 0 && e < maplevels && g.b[e][r][c] == worldopen) {
                        g.b[e][r][c] = uint8_t(w + 2);
                        after.add(e, r, c);
                    }
                }
            }
        cur.clear();
        rect.grow();
        if (!changed) break;
    }
    g.store(ai);
}

void aidigmap(aiplayer& ai, int L, int R, int C) {
    kept.valid = false;
    static wavegrid g;
    g.load(ai, L, L, R - 36, R + 36, C - 36, C + 36);
    const window w(L, R, C, 35, 0);
    initwindow(ai, g, w, digopen, digstone);
    g.b[L][R][C] = 0;
    const int k = ai.playerrecord->researchrecord->levels[areacaveliving];
    const int stonecost = 5 - (k + 1) / 2;
    waverect rect(R, C);
    // A cell takes a number above its wave's, so no cell a wave numbers
    // counts for that wave: which of its rectangle's cells a wave numbers
    // does not hang on the order it takes them in, and it need look only
    // beside the cells holding its number (any of the level's, as the
    // scan's neighbours are). A stone cost below 1 would break that: the
    // scan then goes as it always did.
    static std::vector<int> at[35];
    for (auto& cells : at) cells.clear();
    uint8_t(*plane)[mapcols] = g.b[L];
    if (stonecost >= 1)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c)
                if (plane[r][c] < 35) at[plane[r][c]].push_back(r * mapcols + c);
    for (int i = 0; i < 35; ++i) {
        auto take = [&](int r, int c) {
            uint8_t& v = plane[r][c];
            if (v != digopen && v != digstone) return;
            if (heldbyothers(ai, aicell(ai, L, r, c))) return;
            v = uint8_t(v == digopen ? i + 1 : i + stonecost);
            if (v < 35) at[v].push_back(r * mapcols + c);
            rect.reached(r, c);
        };
        if (stonecost < 1) {
            for (int r = rect.r0; r <= rect.r1; ++r)
                for (int c = rect.c0; c <= rect.c1; ++c)
                    if (g.neighbour(L, r, c, uint8_t(i))) take(r, c);
        } else {
            for (int cell : at[i]) {
                const int y = cell / mapcols, x = cell % mapcols;
                for (int r = std::max(y - 1, rect.r0); r <= std::min(y + 1, rect.r1); ++r)
                    for (int c = std::max(x - 1, rect.c0); c <= std::min(x + 1, rect.c1); ++c)
                        if (r != y || c != x) take(r, c);
            }
        }
        rect.grow();
    }
    g.store(ai);
}

void aidigroute(aiplayer& ai, unitgroup& group, int tr, int tc) {
    static const struct {
        int dr, dc;
        char key;
    } order[8] = {{1, 1, '3'}, {-1, -1, '7'}, {1, -1, '1'}, {-1, 1, '9'},
                  {1, 0, '2'},  {-1, 0, '8'},  {0, 1, '6'},  {0, -1, '4'}};
    const int L = group.level;
    int r = group.row, c = group.col;
    char text[54] = {};
    int n = 0;
    while (!(r == tr && c == tc) && n < 51) {
        const uint8_t here = aicell(ai, L, r, c).known[ai.selfindex];
        bool stepped = false;
        for (const auto& d : order) {
            const int y = r + d.dr, x = c + d.dc;
            if (y < 0 || y >= maprows || x < 0 || x >= mapcols) continue;
            if (aicell(ai, L, y, x).known[ai.selfindex] < here) {
                text[n++] = 'x';
                text[n++] = d.key;
                r = y, c = x;
                stepped = true;
                break;
            }
        }
        if (!stepped) break;  // a dead end: keep the steps written
    }
    clearorders(group);
    if (n) setorders(group, text, n);
    group.work = 'c';  // mended: the new dig starts afresh, not on the old work's count
}

int aiworthstriking(aiplayer& ai, int level, int row, int col) {
    const mapcell& cell = aicell(ai, level, row, col);
    if (!cell.grouplist) return 1;
    const unitgroup& first = *cell.grouplist->group;
    if (first.owner == ai.selfindex) return 1;
    if (!first.firstmember || first.firstmember->body != 5) return 1;
    for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        for (const groupmember* m = n->group->firstmember.get(); m; m = m->next.get()) {
            if (m->item2 || m->item3) return 1;
            const int cls = aiitem(ai, m->item1).itemclass;
            if (cls >= 6 && cls != 12) return 1;
        }
    return randomint(100) + 1 < 30 ? 0 : 1;
}

#include "ai/reach.h"

#include <algorithm>
#include <cstring>

#include "ai/aiplayer.h"
#include "ai/busy.h"
#include "combat/fightbattle.h"
#include "world/random.h"
#include "world/unitgroup.h"

namespace {

// The bytes of the map in a compact copy: the waves run on it, and the
// region read is written back afterwards.
struct wavegrid {
    uint8_t b[maplevels][maprows][mapcols];
    int r0, r1, c0, c1;  // rows and columns copied, every level

    void load(aiplayer& ai, int rowlo, int rowhi, int collo, int colhi) {
        r0 = std::max(rowlo, 0), r1 = std::min(rowhi, maprows - 1);
        c0 = std::max(collo, 0), c1 = std::min(colhi, mapcols - 1);
        for (int l = 0; l < maplevels; ++l)
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) b[l][r][c] = aicell(ai, l, r, c).known[ai.selfindex];
    }
    void store(aiplayer& ai) const {
        for (int l = 0; l < maplevels; ++l)
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) aicell(ai, l, r, c).known[ai.selfindex] = b[l][r][c];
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

// The waves of the group and point maps. `admit` decides whether a cell
// held by others may be entered (null: every cell).
template <class admitfn>
void runreach(aiplayer& ai, wavegrid& g, int level, int row, int col, int n, admitfn admit) {
    const int l0 = std::max(level - 1, 0), l1 = std::min(level + 1, maplevels - 1);
    waverect rect(row, col);
    for (int w = 0; w < n; ++w) {
        aibusy();
        bool changed = false;
        for (int l = l0; l <= l1; ++l)
            for (int r = rect.r0; r <= rect.r1; ++r)
                for (int c = rect.c0; c <= rect.c1; ++c) {
                    uint8_t& v = g.b[l][r][c];
                    if (v != reachopen || !g.neighbour(l, r, c, uint8_t(w))) continue;
                    changed = true;
                    if (!admit(l, r, c)) {
                        v = reachblocked;
                        continue;
                    }
                    v = uint8_t(w + 1);
                    rect.reached(r, c);
                    const int e = holeend(aicell(ai, l, r, c).terrain, l);
                    if (e < 0 || e >= maplevels) continue;
                    uint8_t& end = g.b[e][r][c];
                    if (end == reachopen && admit(e, r, c)) end = uint8_t(w + 2);
                }
        rect.grow();
        if (!changed) break;
    }
}

bool heldbyothers(const aiplayer& ai, const mapcell& cell) {
    return cell.grouplist && cell.grouplist->group->owner != ai.selfindex;
}

}  // namespace

bool aipassable(int16_t t) {
    return t == 1 || (t >= 11 && t <= 13) || t == 23 || t == 24 || t == 25 || t > 900;
}

int aicelltier(const aiplayer& ai, const mapcell& cell) {
    if (!cell.grouplist) return 0;
    const int owner = cell.grouplist->group->owner;
    return owner < ai.playercount ? ai.turntiers[owner] : 0;
}

float aiestimate(aiplayer& ai, unitgroup& group, mapcell& cell, int attackertier, int defendertier) {
    return fightbattle(*ai.battleref, ai.itemtable->get(), group, cell, attackertier, defendertier, 1.0f,
                       battleestimate, 0, 0, 1);
}

void aiwipe(aiplayer& ai, int l0, int l1, int r0, int r1, int c0, int c1) {
    l0 = std::max(l0, 0), l1 = std::min(l1, maplevels - 1);
    r0 = std::max(r0, 0), r1 = std::min(r1, maprows - 1);
    c0 = std::max(c0, 0), c1 = std::min(c1, mapcols - 1);
    for (int l = l0; l <= l1; ++l)
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                uint8_t& v = aicell(ai, l, r, c).known[ai.selfindex];
                if (v != reachgoal) v = reachblocked;
            }
}

void aigroupreach(aiplayer& ai, unitgroup& group, int n) {
    aibusy();
    n = std::min(n, reachstepcap);
    float threshold = ai.reachmode == 0 ? 0.1f : ai.reachmode == 1 ? -0.5f : 0.2f;
    if (group.role == rolemuster) threshold = 0.0f;
    const int L = group.level, R = group.row, C = group.col;
    static wavegrid g;
    g.load(ai, R - n - 1, R + n + 1, C - n - 1, C + n + 1);
    const window w(L, R, C, n, 1);
    initwindow(ai, g, w, reachopen, reachblocked);
    g.b[L][R][C] = 0;
    const int own = ai.turntiers[ai.selfindex];
    runreach(ai, g, L, R, C, n, [&](int l, int r, int c) {
        mapcell& cell = aicell(ai, l, r, c);
        if (!heldbyothers(ai, cell)) return true;
        return aiestimate(ai, group, cell, own, aicelltier(ai, cell)) >= threshold;
    });
    g.store(ai);
}

void aipointreach(aiplayer& ai, int L, int R, int C, int radius) {
    radius = std::min(radius, reachstepcap);
    static wavegrid g;
    g.load(ai, R - radius - 1, R + radius + 1, C - radius - 1, C + radius + 1);
    const window w(L, R, C, radius, 1);
    initwindow(ai, g, w, reachopen, reachblocked);
    g.b[L][R][C] = 0;
    runreach(ai, g, L, R, C, radius, [](int, int, int) { return true; });
    g.store(ai);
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
    static wavegrid g;
    static valuespans spans[3];
    g.load(ai, 0, maprows - 1, 0, mapcols - 1);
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
    static wavegrid g;
    g.load(ai, R - 36, R + 36, C - 36, C + 36);
    const window w(L, R, C, 35, 0);
    initwindow(ai, g, w, digopen, digstone);
    g.b[L][R][C] = 0;
    const int k = ai.playerrecord->researchrecord->levels[areacaveliving];
    const int stonecost = 5 - (k + 1) / 2;
    waverect rect(R, C);
    for (int i = 0; i < 35; ++i) {
        for (int r = rect.r0; r <= rect.r1; ++r)
            for (int c = rect.c0; c <= rect.c1; ++c) {
                uint8_t& v = g.b[L][r][c];
                if (v != digopen && v != digstone) continue;
                const mapcell& cell = aicell(ai, L, r, c);
                if (heldbyothers(ai, cell) || !g.neighbour(L, r, c, uint8_t(i))) continue;
                v = uint8_t(v == digopen ? i + 1 : i + stonecost);
                rect.reached(r, c);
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

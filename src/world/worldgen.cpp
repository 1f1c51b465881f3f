// The world generator. Every chance comes from randomint; the order of the
// draws is part of the world a seed gives, so keep it.
#include "world/worldgen.h"

#include <cstdio>
#include <memory>
#include <unistd.h>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "world/random.h"

namespace {

constexpr int L = 5, N = 75;
// Loops that redraw until a cell fits give up after this many tries and set failed, so a map with
// no fitting cell cannot hang the program.
constexpr long drawbound = 1000000;  // valid settings never come near

// Starts as solid rock, code 0. Tags are kept apart from codes because growing rooms overwrites
// the 99 seeds, while the tunnels still need to know where the tagged ones were.
struct grid {
    int16_t code[L][N][N] = {};
    int32_t tag[L][N][N] = {};
};

bool inside(int r, int c) { return r >= 0 && r < N && c >= 0 && c < N; }
int clamp74(int v) { return v < 0 ? 0 : v > 74 ? 74 : v; }
bool chance(int n) { return randomint(n) == 0; }  // 1 in n
bool twothirds() { return randomint(3) != 0; }
// Plain rock and the four wall shapes. Ore codes are not included; the wall step that uses this
// runs before ore is laid.
bool isrockcode(int v) { return v == 0 || (v >= 2 && v <= 5); }

// Cells of an ore pocket: offset and chance (denominator; 3 means 2 in 3),
// and whether the cell takes iron in a bronze pocket.
struct pocketcell {
    int dr, dc, chance;
    bool iron;
};
struct pocketshape {
    const pocketcell* cells;
    int count;
};

#define POCKET(name, ...) const pocketcell name[] = {__VA_ARGS__};
// Order and repeats in these lists matter. Each entry rolls its chance before the cell is looked
// at, so a cell listed twice gets a second roll if the first missed, and removing or moving an
// entry shifts the draws that follow.
POCKET(belowbronze, {-1, 0, 2, false}, {0, 1, 2, false}, {0, -1, 3, false}, {0, -2, 4, false},
       {0, 2, 4, false}, {-2, 0, 4, false}, {-1, -1, 2, true}, {-1, 1, 2, true})
POCKET(belowiron, {-1, 0, 2, false}, {0, 1, 2, false}, {0, -1, 3, false}, {0, -2, 4, false},
       {0, 2, 4, false}, {-2, 0, 4, false}, {-1, -1, 4, false}, {-1, 1, 4, false})
POCKET(belowmithril, {-1, 0, 2, false}, {0, 1, 2, false}, {0, -1, 3, false})
POCKET(abovebronze, {1, 0, 3, false}, {0, 1, 2, false}, {0, -1, 2, false}, {0, -2, 4, false},
       {0, 2, 4, false}, {2, 0, 4, false}, {1, -1, 2, false}, {1, 1, 2, false})
POCKET(aboveiron, {0, 1, 2, false}, {0, -1, 3, false}, {1, -1, 2, false}, {1, 1, 2, false})
POCKET(abovemithril, {0, 1, 2, false}, {0, -1, 3, false})
POCKET(rightbronze, {1, -1, 2, false}, {-1, -1, 2, false}, {0, -1, 3, false}, {0, -2, 4, false},
       {2, 0, 4, false}, {-2, 0, 4, false}, {-1, -1, 2, false}, {1, -1, 2, false})
POCKET(rightiron, {-1, 0, 3, false}, {0, -1, 3, false}, {0, -1, 3, false}, {-1, -1, 2, false},
       {1, -1, 2, false}, {0, -1, 2, false})
POCKET(rightmithril, {-1, 0, 2, false}, {0, -1, 2, false}, {-1, -1, 2, false}, {1, -1, 2, false})
POCKET(leftbronze, {-1, 0, 2, false}, {1, 0, 2, false}, {0, 1, 3, false}, {0, 1, 4, false},
       {0, 2, 4, false}, {-2, 0, 4, false}, {2, 0, 4, false})
POCKET(leftiron, {-1, 0, 2, false}, {0, 1, 2, false}, {0, 2, 4, false}, {-1, 1, 2, false},
       {1, 1, 2, false})
POCKET(leftmithril, {-1, 0, 2, false}, {0, 1, 2, false})
#undef POCKET

#define SHAPE(a) pocketshape{a, int(sizeof(a) / sizeof(a[0]))}
// [side: below, above, right, left][metal]
const pocketshape pockets[4][3] = {
    {SHAPE(belowbronze), SHAPE(belowiron), SHAPE(belowmithril)},
    {SHAPE(abovebronze), SHAPE(aboveiron), SHAPE(abovemithril)},
    {SHAPE(rightbronze), SHAPE(rightiron), SHAPE(rightmithril)},
    {SHAPE(leftbronze), SHAPE(leftiron), SHAPE(leftmithril)},
};
#undef SHAPE

// Each group holds three (row, column) offsets, none more than 2 cells from the centre. One group
// is drawn to finish a cluster of the second kind in farmland.
const int fringes[8][3][2] = {
    {{-2, 0}, {-2, 1}, {-2, -1}}, {{-2, 1}, {-2, 2}, {-2, -1}}, {{1, 2}, {0, 2}, {-1, 2}},
    {{2, 1}, {2, 2}, {2, -1}},    {{2, 0}, {2, 1}, {2, -1}},    {{2, -2}, {2, 1}, {2, -1}},
    {{1, -2}, {1, -1}, {0, -2}},  {{-2, -2}, {-2, 1}, {-2, -1}},
};

// Works in place on a grid it does not own, one numbered step after another, as called from run. A
// step that exhausts its tries sets failed, and run then stops. buildworld fills the first five
// members by position, so their order must stay.
struct generator {
    grid& g;
    worldparams p;
    int nplayers;
    int extracities;
    int levelschoice;
    bool failed = false;

    // No bounds check: callers clamp, test with inside, or keep their loops off the edge.
    int16_t& at(int l, int r, int c) { return g.code[l][r][c]; }
    bool inuse(int l) const { return l >= p.firstlevel && l <= p.lastlevel; }
    void open(int l, int r, int c) {
        if (inside(r, c)) at(l, r, c) = 1;
    }

    // 1. Room seeds.
    void seeds() {
        static const int off[4][2] = {{0, 0}, {50, 0}, {0, 50}, {50, 50}};
        for (int l = 0; l < L; ++l) {
            // Gives 0 to 2 extra rooms, or -1 to 1 on levels 3 and 4.
            int k = randomint(3);
            if (l >= 3) k -= 1;
            for (auto& o : off) {
                int r = randomint(25) + o[0];
                int c = randomint(25) + o[1];
                // One try per corner of the map, three times in four. These seeds get no tag, so
                // they grow rooms but are not tunnel ends themselves.
                if (randomint(4) != 0) at(l, r, c) = 99;
            }
            // The 4 taken off stands against the four corner tries above. With rooms = 12 and k =
            // 2 this loop places 10 seeds; a zero or negative count places none.
            for (int i = 0; i < p.rooms + k - 4; ++i) {
                int c = randomint(65), r = randomint(65);
                at(l, r, c) = 99;
                g.tag[l][r][c] = 99;
            }
        }
    }

    // 2. One room grown from a seed.
    void room(int l, int row, int col) {
        // Width and height start at 3 to 12, cut at index 74. Both side edges then wander by 0 or
        // 1 column per row, and each turns round with a chance of 1 in 5, which gives the room its
        // ragged outline.
        int w = randomint(10) + 3, h = randomint(10) + 3;
        int left = col;
        int right = col + w > 74 ? 74 : col + w;
        int bottom = row + h > 74 ? 74 : row + h;
        int mid = (left + right) / 2;
        int ldir = randomint(2) != 0 ? 1 : -1;
        int rdir = randomint(2) != 0 ? 1 : -1;
        for (int y = row; y < bottom; ++y) {
            left = clamp74(left + ldir * randomint(2));
            if (randomint(5) == 0) ldir = -ldir;
            right = clamp74(right + rdir * randomint(2));
            if (randomint(5) == 0) rdir = -rdir;
            for (int x = left; x < right; ++x) open(l, y, x);
            // The roof line rises by 0 or 1 per column up to the middle and falls after it.
            // Opening six cells beneath each roof point ties the dome to the room body.
            if (y == row) {  // a domed top
                int t = y;
                for (int x = left; x < right; ++x) {
                    if (x < mid) t -= randomint(2);
                    else t += randomint(2);
                    if (t < 0) t = 0;
                    if (t > 74) t = 74;
                    open(l, t, x);
                    for (int k = 1; k <= 6 && t + k <= 73; ++k) open(l, t + k, x);
                }
            }
            // Mirror image of the top: the line sinks towards the middle and cells are opened
            // upwards from it.
            if (y + 1 == bottom) {  // a domed bottom
                int t = y;
                for (int x = left; x < right; ++x) {
                    if (x < mid) t += randomint(2);
                    else t -= randomint(2);
                    t = clamp74(t);
                    open(l, t, x);
                    for (int k = 1; k <= 6 && t - k >= 1; ++k) open(l, t - k, x);
                }
            }
        }
    }

    void rooms() {
        // Rooms are grown during the scan, so a seed already covered by an earlier room has become
        // 1 and grows none of its own. A seed its own room misses stays 99 until finish.
        for (int l = 0; l < L; ++l)
            for (int r = 0; r < N; ++r)
                for (int c = 0; c < N; ++c)
                    if (at(l, r, c) == 99) room(l, r, c);
    }

    // 3. Tunnels from every tagged cell to the tagged cells below and right of it.
    void tunnel(int l, int& hr, int& hc, int tr, int tc) {
        // A random walk to the target that opens the cell reached after each round. hr and hc are
        // references, so the caller's position moves along and the next tunnel starts where this
        // one ended.
        long moves = 0;
        while (hr != tr || hc != tc) {
            if (++moves > drawbound) {
                failed = true;
                return;
            }
            // These tests are deliberately not an else chain: each sees the position left by the
            // one before, so one round can move in both row and column. Off target the walk steps
            // closer at 4 in 8, or 5 in 8 when going up, and away at 1 in 8. Level with the target
            // on one axis but not the other, it strays sideways at 2 in 7.
            int d;
            if (hc < tc) {
                d = randomint(8);
                if (d >= 4) ++hc;
                else if (d == 0) --hc;
            }
            if (hc == tc && hr != tr) {
                d = randomint(7);
                if (d == 0) ++hc;
                else if (d == 1) --hc;
            }
            if (hc > tc) {
                d = randomint(8);
                if (d >= 4) --hc;
                else if (d == 1) ++hc;
            }
            if (hr < tr) {
                d = randomint(8);
                if (d >= 4) ++hr;
                else if (d == 1) --hr;
            }
            if (hr == tr && hc != tc) {
                d = randomint(7);
                if (d == 0) ++hr;
                else if (d == 1) --hr;
            }
            if (hr > tr) {
                d = randomint(8);
                if (d >= 3) --hr;
                else if (d == 1) ++hr;
            }
            // Targets lie inside the grid, so holding the walk inside cannot keep it from
            // arriving.
            hr = clamp74(hr);
            hc = clamp74(hc);
            open(l, hr, hc);
        }
    }

    void tunnels() {
        for (int l = 0; l < L && !failed; ++l)
            for (int r = 0; r < N; ++r)
                for (int c = 0; c < N; ++c) {
                    if (g.tag[l][r][c] != 99) continue;
                    // The walk goes through the targets in row order as one chain and does not
                    // return to the tagged cell between them.
                    int hr = r, hc = c;
                    for (int tr = r; tr < N; ++tr)
                        for (int tc = c + 1; tc < N; ++tc)
                            if (g.tag[l][tr][tc] == 99 && !failed) tunnel(l, hr, hc, tr, tc);
                }
    }

    // Reads one cell out on each side, so r and c must be 1 to 73. Just code 1 counts as open;
    // farmland and leftover seeds do not.
    int openneighbours(int l, int r, int c) {
        return (at(l, r - 1, c) == 1) + (at(l, r + 1, c) == 1) + (at(l, r, c - 1) == 1) +
               (at(l, r, c + 1) == 1);
    }

    // 4. Smoothing.
    void smooth() {
        // Rock with three or four open sides becomes floor. The map changes during the scan, so a
        // cell opened here counts for those to its right and below.
        for (int l = 0; l < L; ++l)
            for (int r = 1; r <= 73; ++r)
                for (int c = 1; c <= 73; ++c)
                    if (at(l, r, c) == 0 && openneighbours(l, r, c) >= 3) at(l, r, c) = 1;
    }

    // 5. Wall shapes by which neighbours are rock.
    int shapefor(int l, int r, int c) {
        // A shape needs two adjoining rock sides and plain floor on the other two. Rock below and
        // left with floor above and right gives 3. Shaped neighbours still count as rock, so
        // earlier results do not spoil later ones.
        bool up = isrockcode(at(l, r - 1, c)), down = isrockcode(at(l, r + 1, c));
        bool left = isrockcode(at(l, r, c - 1)), right = isrockcode(at(l, r, c + 1));
        bool oup = at(l, r - 1, c) == 1, odown = at(l, r + 1, c) == 1;
        bool oleft = at(l, r, c - 1) == 1, oright = at(l, r, c + 1) == 1;
        if (down && left && oup && oright) return 3;
        if (up && right && odown && oleft) return 2;
        if (down && right && oup && oleft) return 5;
        if (up && left && odown && oright) return 4;
        return 0;
    }

    void walls() {
        // The first pass shapes rock corners, the second turns floor cells in corners into shapes
        // as well. Cells turned in the second pass no longer count as open for the cells after
        // them.
        for (int pass = 0; pass < 2; ++pass)
            for (int l = 0; l < L; ++l)
                for (int r = 1; r <= 72; ++r)
                    for (int c = 1; c <= 72; ++c) {
                        int16_t v = at(l, r, c);
                        if ((pass == 0 && v != 0) || (pass == 1 && v != 1)) continue;
                        int s = shapefor(l, r, c);
                        if (s) at(l, r, c) = static_cast<int16_t>(s);
                    }
    }

    // 6. Farmland.
    void farm(int l, int r, int c, int value) {
        // Writes on plain floor and nothing else, so the first farm code a cell gets stays, and
        // later rings of a cluster merely fill gaps.
        if (inside(r, c) && at(l, r, c) == 1) at(l, r, c) = static_cast<int16_t>(value);
    }
    // Four separate rolls, so opposite moves can cancel out and a diagonal move is possible.
    void drift(int& r, int& c, int n) {
        if (chance(n)) ++c;
        if (chance(n)) --c;
        if (chance(n)) ++r;
        if (chance(n)) --r;
        r = clamp74(r);
        c = clamp74(c);
    }
    // Neighbour order used by the clusters.
    void around(int l, int r, int c, const int (*offs)[2], int count, int base, bool drawn) {
        // Each offset has an even chance. With drawn set, the code is base or base + 1, and that
        // extra draw happens just for cells that hit.
        for (int i = 0; i < count; ++i) {
            if (!chance(2)) continue;
            int v = drawn ? randomint(2) + base : base;
            farm(l, r + offs[i][0], c + offs[i][1], v);
        }
    }

    void farmland() {
        // (row, column) offsets
        static const int right[][2] = {{0, 1}};
        // The order of offsets decides which roll belongs to which cell, so sorting these lists
        // would change the world a seed gives.
        static const int ring7[][2] = {{0, -1}, {1, 0}, {-1, 0}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
        static const int lba[][2] = {{0, -1}, {1, 0}, {-1, 0}};
        static const int diag[][2] = {{-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
        static const int rlba[][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        static const int rl[][2] = {{0, 1}, {0, -1}};
        static const int bad[][2] = {{1, 0}, {-1, 0}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
        for (int l = 0; l < L; ++l) {
            int clusters = 0;
            // Draws that miss plain floor use up the 2500 but make no cluster, so a cramped level
            // may end with fewer than p.farms without counting as a failure.
            for (int draw = 0; draw < 2500 && clusters < p.farms; ++draw) {
                int r = randomint(72) + 2, c = randomint(72) + 2;
                if (at(l, r, c) != 1) continue;
                ++clusters;
                int g5 = randomint(10);
                // Half the clusters mix codes 12 and 13 around the centre and move outwards to 11
                // and 12; the other half have a centre of 13 and fixed codes around it. Each drift
                // moves the centre for the steps that follow.
                if (g5 >= 5) {
                    farm(l, r, c, randomint(2) != 0 ? 13 : 12);
                    around(l, r, c, right, 1, 12, true);
                    drift(r, c, 8);
                    around(l, r, c, ring7, 7, 12, true);
                    around(l, r, c, right, 1, 11, true);
                    drift(r, c, 6);
                    around(l, r, c, lba, 3, 11, true);
                    around(l, r, c, diag, 4, 11, false);
                } else {
                    farm(l, r, c, 13);
                    drift(r, c, 6);
                    around(l, r, c, rlba, 4, 12, false);
                    drift(r, c, 6);
                    around(l, r, c, diag, 4, 12, false);
                    around(l, r, c, rl, 2, 11, false);
                    drift(r, c, 6);
                    around(l, r, c, bad, 6, 11, false);
                    drift(r, c, 6);
                    // The fringe offsets reach 2 cells, so this range keeps them on the map.
                    r = r < 2 ? 2 : r > 72 ? 72 : r;
                    c = c < 2 ? 2 : c > 72 ? 72 : c;
                    int f = randomint(8);
                    for (auto& cell : fringes[f]) farm(l, r + cell[0], c + cell[1], 11);
                }
            }
        }
    }

    // 7. Pillars.
    void pillars() {
        // Opens rock that stands alone with plain floor on all four sides. Rock touching farmland
        // stays, because openneighbours counts just code 1. It has to come before the ore, which
        // would change the code 0 looked for here.
        for (int pass = 0; pass < 2; ++pass)
            for (int l = 0; l < L; ++l)
                for (int r = 1; r <= 73; ++r)
                    for (int c = 1; c <= 73; ++c)
                        if (at(l, r, c) == 0 && openneighbours(l, r, c) == 4) at(l, r, c) = 1;
    }

    // Ore goes only on rock; on a wall shape it becomes the overlay code.
    void layore(int l, int r, int c, int ore) {
        // Ore 15 on wall shape 4 becomes 415, keeping both facts in one number. Floor, farmland
        // and existing ore are left as they are.
        int16_t& v = at(l, r, c);
        if (v == 0) v = static_cast<int16_t>(ore);
        else if (v >= 2 && v <= 5) v = static_cast<int16_t>(v * 100 + ore);
    }

    // 8. Ore veins.
    void vein(int l, int metal) {
        // Both lengths, 1 to 4, are drawn although one vein uses just one of them; dropping the
        // spare draw would shift the rest of the world.
        int p1, q1, c, r;
        long tries = 0;
        for (;;) {
            if (++tries > drawbound) {
                failed = true;
                return;
            }
            p1 = randomint(4) + 1;
            q1 = randomint(4) + 1;
            c = randomint(75);
            r = randomint(75);
            // Codes up to 5 include open floor, so a vein may begin there; layore then leaves the
            // floor alone and the vein runs on from it.
            if (at(l, r, c) <= 5) break;
        }
        int grade = randomint(6);
        int g3 = grade <= 2 ? 0 : grade <= 4 ? 1 : 2;
        // Three codes per metal: 14 to 16, 17 to 19 and 20 to 22. The start takes the first at 3
        // in 6, the second at 2 in 6 and the third at 1 in 6.
        int first = 14 + 3 * metal;
        layore(l, r, c, first + g3);
        // Shifts by +1 or -1 at 1 in 4 each, otherwise 0. Both draws are made before either is
        // tested.
        auto sidestep = [&]() {
            int a = randomint(2), b = randomint(2);
            if (a != 0 && b != 0) return 1;
            if (a == 0 && b != 0) return -1;
            return 0;
        };
        // Later cells never exceed the code of the start. For metal 2 with g3 = 2, first is 20 and
        // the result is 22 two times in three, otherwise 20 or 21.
        auto stepcode = [&]() {
            if (g3 == 0) return first;
            if (g3 == 1) return first + 1 - randomint(2);
            int d = randomint(2) != 0 ? randomint(3) : 0;
            return first + 2 - d;
        };
        // The vein runs either right for p1 cells or down for q1 cells. At the map edge the clamp
        // holds it in the last column or row.
        if (randomint(2) != 0) {
            for (int i = 0; i < p1; ++i) {
                ++c;
                r += sidestep();
                r = clamp74(r);
                c = clamp74(c);
                // layore would spare farmland and ore anyway, but this test also keeps stepcode
                // from drawing for them.
                if (at(l, r, c) <= 5) layore(l, r, c, stepcode());
            }
        } else {
            for (int i = 0; i < q1; ++i) {
                ++r;
                c += sidestep();
                r = clamp74(r);
                c = clamp74(c);
                if (at(l, r, c) <= 5) layore(l, r, c, stepcode());
            }
        }
    }

    void veins() {
        for (int l = 0; l < L && !failed; ++l) {
            // With veins = 17 a level gets 17, 16 and 8 veins of the three metals. At 9 or less
            // the last loop makes none.
            for (int i = 0; i < p.veins; ++i) vein(l, 0);
            for (int i = 0; i < p.veins - 1; ++i) vein(l, 1);
            for (int i = 0; i < p.veins - 9; ++i) vein(l, 2);
        }
    }

    // 9. Ore pockets beside open floor.
    void pocket(int l, int r, int c, int side) {
        int gm = randomint(6);
        int metal = gm <= 2 ? 0 : gm <= 4 ? 1 : 2;
        // The core takes one of the upper two codes of its metal, 18 or 19 for metal 1. If the
        // same cell makes a second pocket for another side, the core is already filled and neither
        // changes nor draws again.
        if (at(l, r, c) == 0) at(l, r, c) = static_cast<int16_t>(randomint(2) + 15 + 3 * metal);
        const pocketshape& s = pockets[side][metal];
        for (int i = 0; i < s.count; ++i) {
            const pocketcell& pc = s.cells[i];
            bool hit = pc.chance == 3 ? twothirds() : chance(pc.chance);
            if (!hit) continue;
            int y = r + pc.dr, x = c + pc.dc;
            // Unlike veins, pockets fill plain rock alone and leave wall shapes bare.
            if (!inside(y, x) || at(l, y, x) != 0) continue;
            int m = pc.iron ? 1 : metal;
            at(l, y, x) = static_cast<int16_t>(randomint(3) + 14 + 3 * m);
        }
    }

    void orepockets() {
        // Same order as the rows of pockets: s names the side where the floor lies, and that row's
        // cells spread through the rock away from it or alongside.
        static const int sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int l = 0; l < L; ++l) {
            int made = 0;
            // Running out of draws leaves the level short of pockets without failing. Rows and
            // columns 2 to 72 keep the side reads on the map.
            for (int draw = 0; draw < 2500 && made < p.veins; ++draw) {
                int c = randomint(71) + 2, r = randomint(71) + 2;
                if (at(l, r, c) != 0) continue;
                for (int s = 0; s < 4 && made < p.veins; ++s)
                    if (at(l, r + sides[s][0], c + sides[s][1]) == 1) {
                        pocket(l, r, c, s);
                        ++made;
                    }
            }
        }
    }

    // 10. Start sites.
    bool siteinsquare(int l, int r, int c, int radius) {
        // Radius 15 covers 31 by 31 cells, so a site fewer than 16 away in both row and column is
        // found. Parts off the map are skipped.
        for (int y = r - radius; y <= r + radius; ++y)
            for (int x = c - radius; x <= c + radius; ++x)
                if (inside(y, x) && at(l, y, x) == 25) return true;
        return false;
    }
    static bool isfarm(int v) { return v == 11 || v == 12 || v == 13; }

    // These three live across calls to pick. count adds up farmland draws over successive picks,
    // nearmiss records that the one refusal for a very close site is spent, and flagged marks
    // levels holding a site.
    int count = 0;
    bool nearmiss = false;
    bool flagged[5] = {};

    void pick(int l) {
        long tries = 0;
        for (;;) {
            if (++tries > drawbound) {
                failed = true;
                return;
            }
            int r = randomint(74), c = randomint(74);
            if (!isfarm(at(l, r, c))) continue;
            // The first 499 draws counted keep sites 16 apart.
            if (++count < 500 && siteinsquare(l, r, c, 15)) continue;
            // Once the wide spacing is dropped, a site within 3 cells is refused a single time.
            // That restarts the count and so brings back the wide spacing for another 499 farmland
            // draws; after those, closeness no longer matters.
            if (!nearmiss && siteinsquare(l, r, c, 3)) {
                count = 0;
                nearmiss = true;
                continue;
            }
            // The cell stops being farmland, so no later pick can take it again.
            at(l, r, c) = 25;
            if (levelschoice == 5) flagged[l] = true;
            return;
        }
    }
    // keep goes to the nearest level in use, while reset falls back to 2, a level inside every
    // range worldparamsfor gives.
    int keep(int l) const { return l < p.firstlevel ? p.firstlevel : l > p.lastlevel ? p.lastlevel : l; }
    int reset(int l) const { return inuse(l) ? l : 2; }
    // One draw, with the flag choosing which result means down the list of levels and which means
    // up.
    int step(bool upwhennonzero) { return (randomint(2) != 0) == upwhennonzero ? 1 : -1; }

    void sharedsites(int base) {
        int l = base + randomint(2) + 1;
        if (!inuse(l)) l = 2;
        // l is captured by reference, so a level change after either pick lasts, and the pair can
        // end up on different levels. With odds of 3 each pick is followed by a 1 in 3 chance to
        // move.
        auto twopicks = [&](int odds) {
            for (int k = 0; k < 2; ++k) {
                pick(l);
                if (odds && randomint(odds) == 0) l = keep(l + step(true));
            }
        };
        switch (nplayers) {
            case 2:
                twopicks(3);
                break;
            case 3:
                twopicks(3);
                l = reset(l + step(false));
                nearmiss = false;
                pick(l);
                break;
            case 4:
                twopicks(4);
                l = reset(l + step(false));
                nearmiss = false;
                twopicks(4);
                break;
            default: {
                // Five sites: two, then two on a neighbouring level, then one placed by the level
                // rules below.
                pick(l);
                pick(l);
                l = reset(l + step(false));
                nearmiss = false;
                pick(l);
                pick(l);
                // The draw stands first so that it is made for every levels choice. When taken,
                // the fifth site goes just above the uppermost level with a site: with levels 1
                // and 2 flagged it goes to 0.
                if (randomint(2) != 0 && levelschoice == 5) {
                    int lowest = 5;
                    for (int k = 4; k >= 0; --k)
                        if (flagged[k]) lowest = k;
                    l = lowest - 1;
                } else {
                    l = l + 1;
                }
                // If that level already has a site, move one further. reset then catches results
                // such as -1 or 5.
                if (l >= 0 && l < 5 && flagged[l]) l += 1;
                l = reset(l);
                nearmiss = false;
                pick(l);
                break;
            }
        }
    }

    void startsites() {
        for (auto& f : flagged) f = false;
        // Drawn before the branch, so it is used up even where the result plays no part.
        int base = randomint(2);
        if (extracities == 0) {
            // The levels choice plays no part: with fewer levels in use than
            // players, sites land on levels outside them too (founded as
            // cities in the rock those levels become).
            bool taken[5] = {};
            int placed = 0;
            long tries = 0;
            while (placed < nplayers) {
                if (++tries > drawbound) {
                    failed = true;
                    return;
                }
                int r = randomint(73) + 1, c = randomint(73) + 1;
                int l;
                // Redraws the level, not the cell, until one without a site comes up. This can
                // succeed because nplayers is held to 5 at most; five players fill each level
                // once, as checkfixedworld demands.
                do {
                    if (++tries > drawbound) {
                        failed = true;
                        return;
                    }
                    if (nplayers == 2) l = base + randomint(2) + 1;
                    else if (nplayers == 3) l = randomint(3) + 1;
                    else l = randomint(5);
                } while (taken[l]);
                if (isfarm(at(l, r, c))) {
                    at(l, r, c) = 25;
                    taken[l] = true;
                    ++placed;
                }
            }
        } else {
            sharedsites(base);
        }
    }

    // 11. Holes.
    void holes() {
        // Upper level of each pair, in draw order. Level 3 appears twice, so levels 3 and 4 are
        // joined by up to two holes.
        static const int pairs[5] = {0, 3, 1, 2, 3};
        for (int u : pairs) {
            for (int d = 0; d < 10000; ++d) {
                int c = randomint(73) + 1, r = randomint(73) + 1;
                // The cell must be plain floor on both levels, since the two halves share row and
                // column. If 10000 draws find none, the pair is left out and the world still
                // counts as built.
                if (at(u, r, c) == 1 && at(u + 1, r, c) == 1) {
                    at(u, r, c) = 24;
                    at(u + 1, r, c) = 23;
                    break;
                }
            }
        }
    }

    // 12.
    void finish() {
        for (int l = 0; l < L; ++l)
            for (int r = 0; r < N; ++r)
                for (int c = 0; c < N; ++c) {
                    int16_t& v = at(l, r, c);
                    if (v == 99) v = 1;
                    // Levels out of use turn to rock but keep codes 14 to 25: ore, holes and start
                    // sites. Farmland, floor, wall shapes and ore laid on shapes go.
                    if (!inuse(l) && (v < 14 || v > 25)) v = 0;
                }
    }

    // The order carries meaning beyond the draws: shapes need the smoothed outline, ore needs the
    // remaining rock, sites need farmland and holes need plain floor. failed is tested after each
    // step that can set it.
    bool run() {
        seeds();
        rooms();
        tunnels();
        if (failed) return false;
        smooth();
        walls();
        farmland();
        pillars();
        veins();
        if (failed) return false;
        orepockets();
        startsites();
        if (failed) return false;
        holes();
        finish();
        return true;
    }
};

// Products in extended precision with the single-precision 0.01.
long double pct(float s) { return static_cast<long double>(s) * static_cast<long double>(0.01f); }

}  // namespace

worldparams worldparamsfor(float s1, float s2, float s3, int levelschoice) {
    worldparams p{};
    // With a single level, settings below 80 are raised by 20, which feeds both rooms and farms.
    // An s3 of 50 counts as 70 and gives 9 * (0.9 + 0.7) = 14.4, so 14 rooms.
    float s3p = (s3 < 80.0f && levelschoice == 1) ? s3 + 20.0f : s3;
    if (s3p <= 75.0f) p.rooms = static_cast<int>(9.0L * (static_cast<long double>(0.9) + pct(s3p)));
    else p.rooms = static_cast<int>(9.0L * (1.0L + pct(s3p)));
    // The cast cuts off the fraction, and 0.01f is slightly less than 0.01. An s1 of 50 therefore
    // gives just under 17 and ends as 16; rounding the product to float first could change the
    // result.
    p.veins = static_cast<int>(17.0L * (pct(s1) + 0.5L));
    p.farms = static_cast<int>(18.0L * (pct(s2) + 0.5L) * (pct(s3p) + 0.5L));
    switch (levelschoice) {
        case 4: p.firstlevel = 0; p.lastlevel = 3; break;
        case 3: p.firstlevel = 1; p.lastlevel = 3; break;
        case 2: p.firstlevel = 1; p.lastlevel = 2; break;
        case 1: p.firstlevel = 2; p.lastlevel = 2; break;
        default: p.firstlevel = 0; p.lastlevel = 4; break;
    }
    return p;
}

bool buildworld(std::vector<int16_t>& codes, float s1, float s2, float s3, int nplayers,
                int extracities, int levelschoice) {
    // Out-of-range requests are brought into range here, because the site code relies on 2 to 5
    // players and the level rules on a choice of 1 to 5.
    if (levelschoice < 1 || levelschoice > 5) levelschoice = 5;
    if (nplayers < 2) nplayers = 2;
    if (nplayers > 5) nplayers = 5;
    auto g = std::make_unique<grid>();
    generator gen{*g, worldparamsfor(s1, s2, s3, levelschoice), nplayers, extracities, levelschoice};
    if (!gen.run()) return false;
    // The array lies in memory by level, row and column, the order checkfixedworld reads. On
    // failure codes is left untouched.
    codes.assign(g->code[0][0], g->code[0][0] + L * N * N);
    return true;
}

bool generateworld(float s1, float s2, float s3, int nplayers, int extracities, int levelschoice) {
    std::vector<int16_t> codes;
    if (!buildworld(codes, s1, s2, s3, nplayers, extracities, levelschoice)) return false;
    std::vector<uint8_t> out;
    out.reserve(worldfilesize);
    // Low byte first whatever the machine's own order: 415 is written as 0x9F, 0x01.
    for (int16_t v : codes) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    // Opened after the build has succeeded, because "wb" empties an existing file; a failed build
    // leaves it alone.
    FILE* f = machine::dosopen("ran.bin", "wb");
    if (!f) return false;
    // Each call stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, a short write would skip the close. fflush must precede fsync, which sees just what
    // has left the stdio buffer.
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    flushdisks();
    // A half-written world must not be read by the next set-up.
    if (!ok) std::remove(machine::hostpath("ran.bin").c_str());
    return ok;
}

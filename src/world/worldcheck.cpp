/*
 * Judges a stored world of five 75 by 75 levels and stops at the first broken rule, returning a
 * message with the place. The size is tested first because later reads index the flat vector
 * without bounds checks. One scan per level checks the codes, counts sites, floor, farmland and
 * passage cells, and gathers what the spacing and start-site tests after it need. A last loop
 * compares neighbouring levels for a hole that joins them.
 */
#include "world/worldcheck.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "world/mapcell.h"

namespace {

constexpr int L = 5, N = 75;

// Holds a reference, so the vector must outlive the view. Level 1, row 2, column 3 lands at (1 *
// 75 + 2) * 75 + 3 = 5778.
struct view {
    const std::vector<int16_t>& v;
    int16_t at(int l, int r, int c) const { return v[(static_cast<size_t>(l) * N + r) * N + c]; }
};

bool allowed(int16_t code) {
    if (code >= 0 && code <= 5) return true;
    if (code >= 11 && code <= 25) return true;
    // The generator stores ore on a wall shape as shape * 100 + ore, so shape 3 with ore 17 gives
    // 317.
    for (int base : {200, 300, 400, 500})
        if (code >= base + 14 && code <= base + 22) return true;
    return false;
}

std::string fail(const char* what, int l, int r, int c) {
    char buf[120];
    std::snprintf(buf, sizeof buf, "%s at level %d row %d column %d", what, l, r, c);
    return buf;
}

// Does the open area around (r, c) reach a hole without digging?
bool reacheshole(const view& w, int l, int r0, int c0) {
    // Breadth-first search over the four side neighbours. Cells are marked when queued, so none is
    // queued twice and the loop must end. The start cell is not tested with cellisopen, but a hole
    // elsewhere must pass that test to be found.
    std::vector<char> seen(N * N, 0);
    std::deque<std::pair<int, int>> q{{r0, c0}};
    seen[r0 * N + c0] = 1;
    while (!q.empty()) {
        auto [r, c] = q.front();
        q.pop_front();
        int16_t t = w.at(l, r, c);
        if (t == terrainholeup || t == terrainholedown) return true;
        static const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& s : d) {
            int y = r + s[0], x = c + s[1];
            if (y < 0 || y >= N || x < 0 || x >= N || seen[y * N + x]) continue;
            if (!cellisopen(w.at(l, y, x))) continue;
            seen[y * N + x] = 1;
            q.emplace_back(y, x);
        }
    }
    return false;
}

}  // namespace

std::string checkfixedworld(const std::vector<int16_t>& codes) {
    if (codes.size() != static_cast<size_t>(L) * N * N) return "wrong size";
    view w{codes};
    for (int l = 0; l < L; ++l) {
        int sites = 0, floor = 0, farms = 0, passages = 0;
        int sr = 0, sc = 0;
        std::vector<std::pair<int, int>> farmcells;
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c) {
                int16_t t = w.at(l, r, c);
                if (!allowed(t)) return fail("bad code", l, r, c);
                bool frame = r == 0 || c == 0 || r == N - 1 || c == N - 1;
                if (frame && t != 0 && !(t >= 2 && t <= 5)) return fail("open frame", l, r, c);
                // These keep the last site seen; the count test after the scan makes sure it is
                // the level's single one.
                if (t == terraincity) {
                    ++sites;
                    sr = r;
                    sc = c;
                }
                if (t == terrainholeup && l == 0) return fail("hole up on the top level", l, r, c);
                if (t == terrainholedown && l == L - 1) return fail("hole down on the bottom level", l, r, c);
                // Holes are tested from both ends, so neither half can stand without its partner
                // at the same row and column.
                if (t == terrainholedown && l + 1 < L && w.at(l + 1, r, c) != terrainholeup)
                    return fail("hole down without its hole up", l, r, c);
                if (t == terrainholeup && l > 0 && w.at(l - 1, r, c) != terrainholedown)
                    return fail("hole up without its hole down", l, r, c);
                if (t == terrainfloor) {
                    ++floor;
                    // A passage cell is floor with floor directly above or below it. One with both
                    // still counts once.
                    bool above = l > 0 && w.at(l - 1, r, c) == terrainfloor;
                    bool below = l + 1 < L && w.at(l + 1, r, c) == terrainfloor;
                    if (above || below) ++passages;
                }
                if (cellisfood(t)) {
                    ++farms;
                    if (r >= 1 && r <= 73 && c >= 1 && c <= 73) farmcells.emplace_back(r, c);
                }
            }
        if (sites != 1) return fail("not exactly one start site", l, 0, 0);
        if (floor < 400) return fail("too little open floor", l, 0, 0);
        if (passages < 60) return fail("too few passage cells", l, 0, 0);
        // Passages of the fixed world without its own are drawn at random
        // with no other hole within a 10 x 10 window; those of the levels
        // beside it land here too. Ask for room for three times five.
        std::vector<std::pair<int, int>> spread;
        // Greedy choice in row order: a cell is kept if it differs by at least 10 in row or column
        // from each one kept before. After (5,5), (5,14) is refused and (5,15) is taken. Another
        // choice might fit more cells, so the test leans to the strict side.
        for (int r = 0; r < N; ++r)
            for (int c = 0; c < N; ++c) {
                if (w.at(l, r, c) != terrainfloor) continue;
                bool above = l > 0 && w.at(l - 1, r, c) == terrainfloor;
                bool below = l + 1 < L && w.at(l + 1, r, c) == terrainfloor;
                if (!above && !below) continue;
                bool far = true;
                for (auto& s : spread)
                    if (std::abs(s.first - r) < 10 && std::abs(s.second - c) < 10) far = false;
                if (far) spread.emplace_back(r, c);
            }
        if (spread.size() < 15) return fail("passage sites too few or too close", l, 0, 0);
        if (farms < 20) return fail("too little farmland", l, 0, 0);
        // Three farm cells 16 or more apart (start-site picks).
        int apart = 0;
        std::vector<std::pair<int, int>> chosen;
        // Same greedy choice as for the passages, with 16 as the distance.
        for (auto& f : farmcells) {
            bool far = true;
            for (auto& g : chosen)
                if (std::abs(f.first - g.first) < 16 && std::abs(f.second - g.second) < 16) far = false;
            if (far) {
                chosen.push_back(f);
                ++apart;
            }
        }
        if (apart < 3) return fail("farmland too close together", l, 0, 0);
        // Floor and farmland near the site: the fixed world adds no farm.
        bool nearfloor = false, nearfarm = false;
        // A 7 by 7 square around the site, cut off at the map edge.
        for (int r = sr - 3; r <= sr + 3; ++r)
            for (int c = sc - 3; c <= sc + 3; ++c) {
                if (r < 0 || r >= N || c < 0 || c >= N) continue;
                nearfloor = nearfloor || w.at(l, r, c) == terrainfloor;
                nearfarm = nearfarm || cellisfood(w.at(l, r, c));
            }
        if (!nearfloor || !nearfarm) return fail("start site without floor and farmland", l, sr, sc);
        if (!reacheshole(w, l, sr, sc)) return fail("start site sealed from the holes", l, sr, sc);
    }
    // The scan above proves that existing holes match; this proves that each level has at least
    // one pair leading to the next. The flag in the loop conditions ends the search at the first
    // pair.
    for (int l = 0; l + 1 < L; ++l) {
        bool pair = false;
        for (int r = 0; r < N && !pair; ++r)
            for (int c = 0; c < N && !pair; ++c)
                pair = w.at(l, r, c) == terrainholedown && w.at(l + 1, r, c) == terrainholeup;
        if (!pair) return fail("no hole pair below", l, 0, 0);
    }
    return {};
}

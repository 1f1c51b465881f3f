/*
 * Checks the path search from marking the grid to the finished order string. A marking call opens
 * the cells that may be walked, findpath or findaipath writes distances into the shared grid, and
 * pathtoorders turns them into steps for the group and puts the grid back. That order matters,
 * because the distances are gone after pathtoorders. A plain full-grid wave serves as the
 * reference for findpath on random maps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/pathgrid.h"
#include "rules/rulestesting.h"
#include "world/random.h"

using rulestest::carve;
using rulestest::ordersof;

namespace {

// The grid belongs to gs, so pg() looks it up anew each time and stays right when a test replaces
// the game. The group is never placed on the map; it only supplies an owner and receives orders.
struct pathfixture : ::testing::Test {
    std::unique_ptr<gamestate> gs = rulestest::rockgame();
    unitgroup group;
    pathgrid& pg() { return *gs->paths; }

    // Takes the target first and the start second. pathtoorders runs even when nothing was found,
    // and the result "none" keeps a failed search apart from an empty order string.
    std::string route(int tl, int tr, int tc, int sl, int sr, int sc) {
        markallpaths(pg(), gs->map);
        const int found = findpath(pg(), gs->map, group, tl, tr, tc, sl, sr, sc);
        pathtoorders(pg(), gs->map, group);
        EXPECT_TRUE(pathgridisrestored(pg()));
        return found ? ordersof(group) : "none";
    }
};

// The plain wave as a reference: every pass scans the whole grid.
std::vector<int16_t> fullscan(const gamestate& gs, pathgrid grid, int tl, int tr, int tc, int sl, int sr, int sc) {
    // The grid has a border one cell wide, hence the + 1. Neighbours of a map edge cell can then
    // be read without a bounds check.
    auto at = [&](int l, int r, int c) -> int16_t& { return grid.at(l, r + 1, c + 1); };
    at(tl, tr, tc) = 0;
    const int16_t t = gs.map[tl][tr][tc].terrain;
    // The passes below handle holes only in cells they mark themselves, so a target that is a hole
    // must pass distance 1 to the other level here.
    if (t == terrainholeup && tl > 0 && at(tl - 1, tr, tc) >= pathopen) at(tl - 1, tr, tc) = 1;
    if (t == terrainholedown && tl < 4 && at(tl + 1, tr, tc) >= pathopen) at(tl + 1, tr, tc) = 1;
    // One pass may mark nothing while the wave is still alive. If pass 5 reaches a hole, the cell
    // across gets 6 at once; pass 6 may find nothing new, and pass 7 spreads from that cell. Three
    // quiet passes therefore mean the wave is finished.
    int quiet = 0;
    for (int d = 1; d <= maxwave && at(sl, sr, sc) == pathopen && quiet < 3; ++d) {
        bool any = false;
        // Levels must be scanned in rising order, as it affects the result. A hole down marked in
        // pass d gives the cell below d + 1 before that cell is scanned, even if a neighbour would
        // have given it d.
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    if (at(l, r, c) != pathopen) continue;
                    bool near = false;
                    for (int dr = -1; dr <= 1; ++dr)
                        for (int dc = -1; dc <= 1; ++dc)
                            if ((dr || dc) && grid.at(l, r + 1 + dr, c + 1 + dc) == d - 1) near = true;
                    if (!near) continue;
                    at(l, r, c) = static_cast<int16_t>(d);
                    any = true;
                    const int16_t h = gs.map[l][r][c].terrain;
                    if (h == terrainholeup && l > 0 && at(l - 1, r, c) >= pathopen) at(l - 1, r, c) = int16_t(d + 1);
                    if (h == terrainholedown && l < 4 && at(l + 1, r, c) >= pathopen) at(l + 1, r, c) = int16_t(d + 1);
                }
        quiet = any ? 0 : quiet + 1;
    }
    std::vector<int16_t> out(grid.grid.get(), grid.grid.get() + maplevels * gridside * gridside);
    return out;
}

}  // namespace

TEST_F(pathfixture, diagonalsgofirstandthefixedorderbreaksties) {
    carve(*gs, 0, 0, 0, 74, 74);
    const struct {
        int tr, tc;
        const char* path;
    } rows[] = {
        {7, 13, "999"},   // above and to the right: '9' first
        {13, 7, "111"},   // below and to the left: '1' first
        {13, 13, "333"}, {7, 7, "777"},
        // Straight lines zigzag: '3' comes first in the fixed order, then
        // the target lies above-right (or below-left) of the cell reached.
        {10, 14, "3939"}, {14, 10, "3131"}, {6, 10, "7979"},
    };
    // Digits point as on a numeric keypad, with 8 towards lower rows. "3939" goes from (10,10)
    // through (11,11), (10,12) and (11,13) to (10,14).
    for (const auto& row : rows) EXPECT_EQ(route(0, row.tr, row.tc, 0, 10, 10), row.path) << row.tr << "," << row.tc;
}

TEST_F(pathfixture, holesjoinlevels) {
    carve(*gs, 0, 5, 5, 5, 10);
    carve(*gs, 1, 5, 5, 5, 10);
    gs->map[0][5][10].terrain = terrainholedown;
    gs->map[1][5][10].terrain = terrainholeup;
    // Five steps reach the hole at column 10, 'd' changes only the level, and five steps lead back
    // to column 5.
    EXPECT_EQ(route(1, 5, 5, 0, 5, 5), "66666d44444");
    EXPECT_EQ(route(0, 5, 5, 1, 5, 5), "66666u44444");
    // On the hole itself, the cell across it is one step.
    EXPECT_EQ(route(1, 5, 10, 0, 5, 10), "d");
    EXPECT_EQ(route(0, 5, 10, 1, 5, 10), "u");
}

TEST_F(pathfixture, anunseenorblockedendgivesnopathandleavesthegrid) {
    carve(*gs, 0, 0, 0, 20, 20);
    for (int r = 0; r <= 20; ++r)
        for (int c = 0; c <= 10; ++c) gs->map[0][r][c].known[0] = 'm';
    // Columns 11 to 20 are floor but still 'n' for player 0, so the target at column 15 is not
    // open to this search.
    markknownpaths(pg(), gs->map, 0);
    EXPECT_EQ(findpath(pg(), gs->map, group, 0, 5, 15, 0, 5, 5), 0);  // never seen
    EXPECT_TRUE(pathgridisrestored(pg()));
    pathtoorders(pg(), gs->map, group);
    EXPECT_EQ(group.orderlength, 0);
    EXPECT_EQ(findpath(pg(), gs->map, group, 0, 5, 5, 0, 30, 30), 0);  // rock start
    EXPECT_EQ(findpath(pg(), gs->map, group, 0, 5, 5, 0, 5, 80), 0);   // off the map
    pathtoorders(pg(), gs->map, group);
    EXPECT_TRUE(pathgridisrestored(pg()));
    // The grid is not marked again after the three failures, so this success shows that they left
    // it usable.
    EXPECT_EQ(findpath(pg(), gs->map, group, 0, 5, 9, 0, 5, 5), 1);
    pathtoorders(pg(), gs->map, group);
    EXPECT_EQ(ordersof(group), "3939");
    // A wall of rock between the two halves: no way round.
    carve(*gs, 0, 0, 12, 74, 12, terrainrock);
    // route marks all paths again, so what player 0 knows no longer counts and only the wall can
    // stop the search.
    EXPECT_EQ(route(0, 5, 15, 0, 5, 5), "none");
}

TEST_F(pathfixture, longpathsareheldto255steps) {
    // A winding corridor: rows 0, 2, 4, ... joined at alternate ends.
    for (int r = 0; r < 10; r += 2) {
        carve(*gs, 0, r, 0, r, 74);
        const int c = (r / 2) % 2 == 0 ? 74 : 0;
        carve(*gs, 0, r + 1, c, r + 1, c);
    }
    // With corners cut diagonally the shortest way takes 297 steps: 73 along row 0, three
    // stretches of 72 and four turns of 2. That is well past the limit.
    EXPECT_EQ(route(0, 8, 0, 0, 0, 0).size(), 255u);
    EXPECT_EQ(group.orderlength, 255);
}

TEST_F(pathfixture, theboxedwavematchesafullscanonrandommaps) {
    // A fixed seed gives the same six maps on each run, so a trial number is enough to find a
    // failing one again.
    seedrandom(77);
    for (int trial = 0; trial < 6; ++trial) {
        worldtest::forcells(*gs, [](int, int, int, mapcell& m) {
            m.terrain = randomint(100) < 62 ? terrainfloor : terrainrock;
        });
        for (int k = 0; k < 40; ++k) {
            // The level is 0 to 3, so that l + 1 still exists.
            const int l = randomint(4), r = randomint(75), c = randomint(75);
            gs->map[l][r][c].terrain = terrainholedown;
            gs->map[l + 1][r][c].terrain = terrainholeup;
        }
        const int sl = randomint(5), sr = randomint(75), sc = randomint(75);
        const int tl = randomint(5), tr = randomint(75), tc = randomint(75);
        gs->map[sl][sr][sc].terrain = terrainfloor;
        gs->map[tl][tr][tc].terrain = terrainfloor;
        markallpaths(pg(), gs->map);
        // The copy must be taken before findpath writes its distances into the grid.
        pathgrid copy;
        copy.grid = std::make_unique<int16_t[]>(maplevels * gridside * gridside);
        std::copy(pg().grid.get(), pg().grid.get() + maplevels * gridside * gridside, copy.grid.get());
        const std::vector<int16_t> want = fullscan(*gs, std::move(copy), tl, tr, tc, sl, sr, sc);
        const int found = findpath(pg(), gs->map, group, tl, tr, tc, sl, sr, sc);
        EXPECT_EQ(found, want[((sl * gridside) + sr + 1) * gridside + sc + 1] < pathblocked) << trial;
        // Must come before pathtoorders, which clears the distances. The comparison goes one way:
        // cells findpath left unreached are skipped, even where the full scan has a distance.
        if (found) {
            // Every cell the wave reached holds the full scan's distance.
            for (size_t i = 0; i < want.size(); ++i)
                if (pg().grid[i] < pathblocked) {
                    ASSERT_EQ(pg().grid[i], want[i]) << trial << " at " << i;
                }
        }
        pathtoorders(pg(), gs->map, group);
        EXPECT_TRUE(pathgridisrestored(pg()));
    }
}

TEST_F(pathfixture, acomputerkeepstoitsreachmap) {
    carve(*gs, 0, 0, 0, 20, 20);
    group.owner = 1;
    markallpaths(pg(), gs->map);
    worldtest::forcells(*gs, [](int, int, int, mapcell& m) { m.known[1] = 'c'; });
    // The reach map is the owner's own known entry, here a strip of row 5 from column 0 to 8. It
    // forces the straight "666666" from column 2 to 8, where open floor would allow a zigzag.
    for (int c = 0; c <= 8; ++c) gs->map[0][5][c].known[1] = 3;
    EXPECT_EQ(findaipath(pg(), gs->map, group, 0, 5, 8, 0, 5, 2), 1);
    pathtoorders(pg(), gs->map, group);
    EXPECT_EQ(ordersof(group), "666666");
    EXPECT_EQ(findaipath(pg(), gs->map, group, 0, 5, 12, 0, 5, 2), 0);  // outside the region
    pathtoorders(pg(), gs->map, group);
    EXPECT_TRUE(pathgridisrestored(pg()));
}

// Across a hole too: the cell on the other level must be in the reach map.
TEST_F(pathfixture, acomputercrossesaholeonlyintoitsreachmap) {
    for (const uint8_t across : {uint8_t(3), uint8_t('c')}) {
        gs = rulestest::rockgame();
        carve(*gs, 0, 5, 5, 5, 10);
        carve(*gs, 1, 5, 5, 5, 10);
        gs->map[0][5][10].terrain = terrainholedown;
        gs->map[1][5][10].terrain = terrainholeup;
        group.owner = 1;
        markallpaths(pg(), gs->map);
        worldtest::forcells(*gs, [](int, int, int, mapcell& m) { m.known[1] = 'c'; });
        for (int l = 0; l <= 1; ++l)
            for (int c = 5; c <= 10; ++c) gs->map[l][5][c].known[1] = 3;
        // Distances count from the target on level 1, as in fullscan, so the cell across the hole
        // is the one on level 0. With 'c' there the way is cut, although all the floor is still in
        // place.
        gs->map[0][5][10].known[1] = across;
        const int found = findaipath(pg(), gs->map, group, 1, 5, 5, 0, 5, 5);
        pathtoorders(pg(), gs->map, group);
        EXPECT_EQ(found ? ordersof(group) : "none", across == 3 ? "66666d44444" : "none") << int(across);
        EXPECT_TRUE(pathgridisrestored(pg()));
    }
}

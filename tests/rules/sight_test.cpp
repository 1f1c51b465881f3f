#include <gtest/gtest.h>

#include <string>

#include "rules/rulestesting.h"
#include "rules/sight.h"
#include "world/random.h"

using rulestest::carve;
using rulestest::place;

namespace {

struct sightfixture : ::testing::Test {
    std::unique_ptr<gamestate> gs = rulestest::rockgame();

    // Player 0's letters of a row of cells on level 0.
    std::string letters(int row, int c0, int c1, int p = 0) {
        std::string s;
        for (int c = c0; c <= c1; ++c) s += static_cast<char>(gs->map[0][row][c].known[p]);
        return s;
    }
    void forget() {
        worldtest::forcells(*gs, [](int, int, int, mapcell& m) {
            for (auto& k : m.known) k = 'n';
        });
    }
};

}  // namespace

TEST_F(sightfixture, acorridorshowstwoalongandthewallsbeside) {
    carve(*gs, 0, 10, 5, 10, 20);
    revealaround(*gs, 0, 10, 12, 0);
    EXPECT_EQ(letters(10, 8, 16), "nncccccnn");
    EXPECT_EQ(letters(9, 8, 16), "nnncccnnn");   // the walls beside, nothing behind them
    EXPECT_EQ(letters(11, 8, 16), "nnncccnnn");
    EXPECT_EQ(letters(8, 8, 16), "nnnnnnnnn");
}

TEST_F(sightfixture, cellstwoawayneedanopenneighbour) {
    carve(*gs, 0, 10, 10, 10, 12);  // floor to the east
    gs->map[0][10][9].terrain = terrainrock;
    revealaround(*gs, 0, 10, 10, 0);
    EXPECT_EQ(gs->map[0][10][12].known[0], 'c');  // behind floor
    EXPECT_EQ(gs->map[0][10][8].known[0], 'n');   // behind rock
    EXPECT_EQ(gs->map[0][12][12].known[0], 'n');  // corners two away never
}

TEST_F(sightfixture, theextrasideseesnothing) {
    carve(*gs, 0, 0, 0, 20, 20);
    revealaround(*gs, 0, 10, 10, gs->nplayers);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(gs->map[0][10][10].known[p], 'n');
}

TEST_F(sightfixture, stealthdrawsinthetablesorder) {
    carve(*gs, 0, 0, 0, 30, 30);
    // Stealthy groups of player 1 (body 5, a wizard's item of class 12) on
    // each of the neighbours and the cells behind them.
    const int around[][2] = {{-1, 1}, {-2, 1}, {-1, 2}, {0, 1}, {0, 2}, {1, 1}, {2, 1}, {1, 2},
                             {1, 0},  {2, 0},  {1, -1}, {2, -1}, {1, -2}, {0, -1}, {0, -2},
                             {-1, -1}, {-2, -1}, {-1, -2}, {-1, 0}, {-2, 0}};
    for (const auto& d : around) place(*gs, 1, 0, 15 + d[0], 15 + d[1], 5, 20);
    forget();
    seedrandom(4242);
    std::string want;
    for (size_t i = 0; i < std::size(around); ++i) want += randomint(100) + 1 > 65 ? 'c' : 'm';
    seedrandom(4242);
    revealaround(*gs, 0, 15, 15, 0);
    std::string got;
    for (const auto& d : around) got += static_cast<char>(gs->map[0][15 + d[0]][15 + d[1]].known[0]);
    EXPECT_EQ(got, want);
    EXPECT_NE(want.find('m'), std::string::npos);
}

TEST_F(sightfixture, stealthisabouta35percentchanceandagearitemendsit) {
    carve(*gs, 0, 0, 0, 10, 10);
    unitgroup* g = place(*gs, 1, 0, 5, 5, 5, 20);
    seedrandom(99);
    int seen = 0;
    for (int i = 0; i < 1000; ++i) seen += isgroupvisible(*gs, 0, 5, 5, 0);
    EXPECT_NEAR(seen, 350, 60);
    EXPECT_EQ(isgroupvisible(*gs, 0, 5, 5, 1), 1);  // its own player
    g->firstmember->item2 = 30;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(isgroupvisible(*gs, 0, 5, 5, 0), 1);
    g->firstmember->item2 = 0;
    gs->knowledgemode = 'c';
    for (int i = 0; i < 20; ++i) EXPECT_EQ(isgroupvisible(*gs, 0, 5, 5, 0), 1);
}

TEST_F(sightfixture, aholeshowsthecellacrossandlosingsightresightsthere) {
    carve(*gs, 0, 5, 5, 5, 5, terrainholedown);
    carve(*gs, 1, 3, 3, 7, 7);
    gs->map[1][5][5].terrain = terrainholeup;
    revealaround(*gs, 0, 5, 5, 0);
    EXPECT_EQ(gs->map[1][5][5].known[0], 'c');
    // A group of player 0 two cells from the hole on the level below.
    place(*gs, 0, 1, 5, 7);
    forget();
    gs->map[0][5][5].known[0] = 'c';
    gs->map[1][5][5].known[0] = 'c';
    losesight(*gs, 0, 5, 5, 0);
    EXPECT_EQ(gs->map[0][5][5].known[0], 'm');
    EXPECT_EQ(gs->map[1][5][7].known[0], 'c');  // the group's own cell, seen again
    EXPECT_EQ(gs->map[1][5][5].known[0], 'c');  // two away behind floor
}

TEST_F(sightfixture, losingsightwithfullknowledgeorforacomputerchangesnothing) {
    carve(*gs, 0, 0, 0, 10, 10);
    auto two = rulestest::rockgame(2, 1);
    carve(*two, 0, 0, 0, 10, 10);
    two->map[0][5][5].known[0] = 'c';
    losesight(*two, 0, 5, 5, 0);  // player 0 is a computer
    EXPECT_EQ(two->map[0][5][5].known[0], 'c');
    gs->knowledgemode = 'c';
    gs->map[0][5][5].known[0] = 'c';
    losesight(*gs, 0, 5, 5, 0);
    EXPECT_EQ(gs->map[0][5][5].known[0], 'c');
    gs->knowledgemode = 'b';
    losesight(*gs, 0, 5, 5, 0);
    EXPECT_EQ(gs->map[0][5][5].known[0], 'm');
}

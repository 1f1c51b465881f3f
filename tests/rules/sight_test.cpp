#include <gtest/gtest.h>

#include <string>

#include "rules/rulestesting.h"
#include "rules/replay.h"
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

// A computer's refresh leaves every letter 'c', so a look around a cell
// can only draw numbers, for hidden groups of others: the refresh looks
// only where one stands within two cells, and draws as looking everywhere
// would.
TEST_F(sightfixture, acomputersrefreshdrawsonlyforhiddengroupsnearit) {
    gs = rulestest::rockgame(2, 1);
    carve(*gs, 0, 0, 0, 60, 60);
    place(*gs, 1, 0, 16, 17, 5, 20);  // hidden, two cells from the first group
    place(*gs, 1, 0, 52, 52, 5, 20);  // hidden, near none of them
    for (const auto& at : {std::pair{15, 15}, std::pair{40, 40}, std::pair{15, 15}})
        place(*gs, 0, 0, at.first, at.second);
    gs->curplayer = 0;
    auto draws = [&](auto look) {
        seedrandom(77);
        look();
        const int32_t end = randomseed;
        seedrandom(77);
        int n = 0;
        for (; randomseed != end && n < 100; ++n) randomint(1);
        return n;
    };
    const int refreshed = draws([&] { refreshfog(*gs); });
    const int everywhere = draws([&] {
        for (const groupnode* n = gs->grouphead[0].get(); n; n = n->next.get())
            revealaround(*gs, n->object->level, n->object->row, n->object->col, 0);
    });
    EXPECT_EQ(refreshed, 2);  // one for each group on the first cell
    EXPECT_EQ(refreshed, everywhere);
}

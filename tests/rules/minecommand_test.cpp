/*
 * Calls choosemine on hand-set cells and checks both its answer and the state it leaves: the
 * cell's claim and owner, the player's minesworked count and any engineers' orders. Each call acts
 * as a toggle, starting an idle mine or stopping a worked one.
 */
#include <gtest/gtest.h>

#include "rules/minecommand.h"
#include "rules/orders.h"
#include "rules/rulestesting.h"

TEST(minecommand, thirtyfivefreeworkersstartamineandfewernone) {
    auto gs = rulestest::rockgame();
    gs->curplayer = 0;
    for (int c = 10; c < 13; ++c) {
        gs->map[0][5][c].terrain = 917;
        gs->map[0][5][c].owner = 0;
    }
    // 34 free workers are one too few, and the refusal must leave minesworked at 0. The count is
    // an argument, so passing 35 twice starts two mines.
    EXPECT_EQ(choosemine(*gs, 0, 5, 10, 34), minechoice::toomany);
    EXPECT_EQ(gs->players[0].minesworked, 0);
    EXPECT_EQ(choosemine(*gs, 0, 5, 10, 35), minechoice::started);
    EXPECT_EQ(choosemine(*gs, 0, 5, 11, 35), minechoice::started);
    EXPECT_EQ(gs->players[0].minesworked, 2);
    EXPECT_EQ(gs->map[0][5][11].claim, 1);
    // A worked mine stops whatever the free workers.
    EXPECT_EQ(choosemine(*gs, 0, 5, 10, 0), minechoice::stopped);
    EXPECT_EQ(gs->map[0][5][10].claim, 0);
    EXPECT_EQ(gs->players[0].minesworked, 1);
}

TEST(minecommand, refusalsnamewhy) {
    auto gs = rulestest::rockgame();
    gs->curplayer = 0;
    gs->map[0][5][10].terrain = 917;
    // Each refusal gets a cell with just one thing wrong: here the owner, below the terrain. The
    // 100 free workers rule out toomany.
    gs->map[0][5][10].owner = 1;
    EXPECT_EQ(choosemine(*gs, 0, 5, 10, 100), minechoice::notyours);
    gs->map[0][5][11].owner = 0;
    gs->map[0][5][11].terrain = terraincity;
    EXPECT_EQ(choosemine(*gs, 0, 5, 11, 100), minechoice::notamine);
    EXPECT_STREQ(minerefusal(minechoice::notyours), "Mine must be under your control");
    EXPECT_STREQ(minerefusal(minechoice::notamine), "Target must be mined metal");
    EXPECT_STREQ(minerefusal(minechoice::toomany), "Too many mines working");
    EXPECT_EQ(minerefusal(minechoice::started), nullptr);
}

TEST(minecommand, stoppingengineerstakestheirstandingorder) {
    auto gs = rulestest::rockgame();
    rulestest::carve(*gs, 0, 5, 10, 5, 10, 917);
    unitgroup* g = rulestest::place(*gs, 0, 0, 5, 10, 1, 42);
    setminingorder(*g);
    // The worked state is set by hand, so claim and minesworked must agree before the stop.
    // Stopping then frees the group's order string, gives the cell back to noowner and takes the
    // count from 1 to 0.
    gs->map[0][5][10].claim = 2;
    gs->map[0][5][10].owner = 0;
    gs->players[0].minesworked = 1;
    EXPECT_EQ(choosemine(*gs, 0, 5, 10, 0), minechoice::stopped);
    EXPECT_EQ(g->orderstring, nullptr);
    EXPECT_EQ(gs->map[0][5][10].owner, noowner);
    EXPECT_EQ(gs->players[0].minesworked, 0);
}

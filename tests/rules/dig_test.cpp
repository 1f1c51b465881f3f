#include <gtest/gtest.h>

#include <cstring>

#include "rules/dig.h"
#include "rules/pathgrid.h"
#include "rules/rulestesting.h"

using rulestest::carve;
using rulestest::place;

namespace {

struct digfixture : ::testing::Test {
    std::unique_ptr<gamestate> gs = rulestest::rockgame(2, 1);  // player 0 a computer: refusals are silent

    // The group of player p on the cell, selected, digging now.
    unitgroup& digger(int p, int level, int row, int col) {
        unitgroup* g = place(*gs, p, level, row, col, 1, 42);
        gs->selgroup = g;
        g->work = 0;
        return *g;
    }
};

}  // namespace

TEST_F(digfixture, refusalsnamewhy) {
    carve(*gs, 0, 10, 10, 10, 10);
    carve(*gs, 0, 10, 11, 10, 11);
    unitgroup& g = digger(0, 0, 10, 10);
    EXPECT_STREQ(digrefusal(*gs, g, '6'), "Cannot dig open space");
    EXPECT_EQ(digrefusal(*gs, g, '4'), nullptr);
    EXPECT_STREQ(digrefusal(*gs, g, 'u'), "Cannot dig off map");  // out of the top level
    gs->map[1][10][10].terrain = 17;
    EXPECT_STREQ(digrefusal(*gs, g, 'd'), "Cannot dig a hole there");
    gs->map[0][10][10].terrain = terraincity;
    EXPECT_STREQ(digrefusal(*gs, g, 'd'), "Illegal dig");
    carve(*gs, 0, 5, 74, 5, 74);
    unitgroup& edge = digger(0, 0, 5, 74);
    EXPECT_STREQ(digrefusal(*gs, edge, '6'), "Cannot dig off map");
    carve(*gs, 0, 0, 30, 0, 30);
    unitgroup& top = digger(0, 0, 0, 30);
    EXPECT_STREQ(digrefusal(*gs, top, '8'), "Cannot dig off map");
    // A computer's refusal keeps its orders.
    setorders(top, "x8", 2);
    EXPECT_EQ(digsquare(*gs, '8'), digrefused);
    EXPECT_EQ(top.orderlength, 2);
}

TEST_F(digfixture, overlaysgoandoreopens) {
    carve(*gs, 0, 10, 10, 12, 10);
    gs->map[0][10][11].terrain = 203;
    gs->map[0][11][11].terrain = 317;
    gs->terrainbits.build(gs->map.get());
    unitgroup& g = digger(0, 0, 10, 10);
    EXPECT_EQ(digsquare(*gs, '6'), digdone);
    EXPECT_EQ(gs->map[0][10][11].terrain, terrainfloor);
    EXPECT_EQ(gs->paths->cell(0, 10, 11), pathopen);
    EXPECT_EQ(g.moves, 0);  // a computer's digger is done for the turn
    EXPECT_EQ(digsquare(*gs, '3'), digdone);
    EXPECT_EQ(gs->map[0][11][11].terrain, 917);
    EXPECT_TRUE(gs->terrainbits.holds(gs->map.get()));  // the computers' bit rows follow every dug cell
}

TEST_F(digfixture, aholedownjoinstwolevels) {
    carve(*gs, 2, 10, 10, 10, 10);
    gs->terrainbits.build(gs->map.get());
    digger(0, 2, 10, 10);
    EXPECT_EQ(digsquare(*gs, 'd'), digdone);
    EXPECT_EQ(gs->map[2][10][10].terrain, terrainholedown);
    EXPECT_EQ(gs->map[3][10][10].terrain, terrainholeup);
    EXPECT_TRUE(gs->terrainbits.holds(gs->map.get()));
}

TEST_F(digfixture, rockbesidethedugcelltakesitscorner) {
    carve(*gs, 0, 10, 5, 10, 9);   // a corridor ending at (10,9)
    carve(*gs, 0, 11, 5, 11, 11);  // and one row below, longer
    gs->terrainbits.build(gs->map.get());
    digger(0, 0, 10, 9);
    EXPECT_EQ(digsquare(*gs, '6'), digdone);
    // (10,11): open below (11,11) and left (10,10), rock above and right.
    EXPECT_EQ(gs->map[0][10][11].terrain, 2);
    EXPECT_TRUE(gs->terrainbits.holds(gs->map.get()));
    // The outer ring is never shaped.
    carve(*gs, 0, 1, 1, 1, 3);
    carve(*gs, 0, 2, 1, 2, 1);
    digger(0, 0, 1, 3);
    gs->map[0][0][2].terrain = terrainrock;
    EXPECT_EQ(digsquare(*gs, '4'), digrefused);  // open already
    digger(0, 0, 2, 1);
    EXPECT_EQ(digsquare(*gs, '4'), digdone);  // opens (2,0) on the edge
    EXPECT_EQ(gs->map[0][1][0].terrain, terrainrock);
}

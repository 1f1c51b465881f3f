#include <gtest/gtest.h>

#include "rules/citysize.h"
#include "rules/harvest.h"
#include "rules/workforce.h"
#include "rulestesting.h"

using namespace rulestest;

TEST(economy, mineshareoffivemineswithpopulationthreehundred) {
    EXPECT_NEAR(mineleft(300.0f, 5), 1.0f - 175.0f / 900.0f, 1e-6);
    EXPECT_NEAR(mineleft(300.0f, 5), 0.8056f, 1e-4);
}

TEST(economy, citysizepicturesbypopulation) {
    const struct {
        float people;
        int16_t picture;
    } rows[] = {{1.0f, 14}, {48.99f, 14}, {49.0f, 15}, {150.9f, 15}, {151.0f, 16},
                {249.9f, 16}, {250.0f, 17}, {500.9f, 17}, {501.0f, 18}};
    for (auto& r : rows) EXPECT_EQ(citysizepicture(r.people), r.picture) << r.people;
}

TEST(economy, workforcesharesfromupkeepandmines) {
    auto gs = makegame(2);
    city& c = cityat(*gs, 0, 0, 10, 10, 300.0f);
    c.productivity = 3;
    groupat(*gs, 0, 0, 12, 12, 1, 8, 3, 30);  // upkeep 90
    gs->players[0].minesworked = 5;
    gs->curplayer = 0;
    computeworkforce(*gs);
    EXPECT_NEAR(gs->labourleft, 1.0f - 90.0f / 900.0f, 1e-6);
    EXPECT_NEAR(gs->mineleft, 0.8056f, 1e-4);
}

TEST(economy, withoutacitylabourisnoneandminesharestays) {
    auto gs = makegame(2);
    gs->curplayer = 1;
    gs->mineleft = 0.5f;
    computeworkforce(*gs);
    EXPECT_EQ(gs->labourleft, 0.0f);
    EXPECT_EQ(gs->mineleft, 0.5f);
}

TEST(economy, foodyieldsbycavelivinglevel) {
    EXPECT_EQ(cityfood(0), 1);
    EXPECT_EQ(cityfood(3), 30);
    EXPECT_EQ(cityfood(5), 75);
    EXPECT_EQ(farmfood(terrainfloor, 4), 6);
    EXPECT_EQ(farmfood(terrainpoorfood, 2), 10);
    EXPECT_EQ(farmfood(terrainmediumfood, 5), 40);
    EXPECT_EQ(farmfood(terrainrichfood, 3), 30);
    EXPECT_EQ(mineoutput(0), 30);
    EXPECT_EQ(mineoutput(2), 90);
}

// The terrain's bit rows: what they hold, and the world's writers of a
// cell's terrain keeping them.
#include <gtest/gtest.h>

#include "world/city.h"
#include "worldtesting.h"

using namespace worldtest;

TEST(WorldTerrainRows, CrossableCodes) {
    const struct {
        int16_t code;
        bool crossable;
    } cases[] = {
        {terrainrock, false},   {terrainfloor, true},    {3, false},         {terrainpoorfood, true},
        {terrainrichfood, true}, {terrainorefirst, false}, {terrainholeup, true}, {terrainholedown, true},
        {terraincity, true},    {217, false},            {terrainopened, false}, {917, true},
    };
    for (const auto& k : cases) EXPECT_EQ(crossableterrain(k.code), k.crossable) << k.code;
}

TEST(WorldTerrainRows, BuiltNotedDroppedAndReadAgain) {
    auto gs = makestate();
    levelgrid* map = gs->map.get();
    map[2][10][70].terrain = terrainholeup;
    map[2][10][3].terrain = terrainfloor;
    EXPECT_FALSE(gs->terrainbits.holds(map));  // a new map has no rows yet
    const terrainrows& t = gs->terrainbits.of(map);
    EXPECT_EQ(t.up[2][10][1], uint64_t(1) << 6);
    EXPECT_EQ(t.open[2][10][0], uint64_t(1) << 3);
    EXPECT_EQ(t.open[2][10][1], uint64_t(1) << 6);
    const uint64_t before = t.changes;
    map[2][10][70].terrain = terrainrock;
    noteterrain(*gs, 2, 10, 70);
    EXPECT_EQ(t.up[2][10][1], 0u);
    EXPECT_EQ(t.open[2][10][1], 0u);
    EXPECT_GT(t.changes, before);
    EXPECT_TRUE(gs->terrainbits.holds(map));
    // Dropped, a change is not noted, and the rows are read again at the
    // next use.
    gs->terrainbits.drop();
    map[4][74][74].terrain = terrainholedown;
    noteterrain(*gs, 4, 74, 74);
    EXPECT_EQ(gs->terrainbits.of(map).down[4][74][1], uint64_t(1) << 10);
    EXPECT_TRUE(gs->terrainbits.holds(map));
}

TEST(WorldTerrainRows, FoundingAndDestroyingACityKeepTheRows) {
    auto gs = makestate();
    makegameplayers(*gs, 2, 1);
    forcells(*gs, [](int, int, int, mapcell& m) { m.terrain = terrainrock; });
    gs->map[1][20][20].terrain = terrainmediumfood;
    gs->map[1][30][66].terrain = terrainorefirst + 2;  // the second city's ore comes back when it goes
    gs->terrainbits.build(gs->map.get());
    gs->curplayer = 0;
    city* a = foundcity(*gs, 1, 20, 20);
    city* b = foundcity(*gs, 1, 30, 66);
    EXPECT_TRUE(gs->terrainbits.holds(gs->map.get()));
    destroycity(*gs, b, 0);
    EXPECT_TRUE(gs->terrainbits.holds(gs->map.get()));
    destroycity(*gs, a, 0);
    EXPECT_TRUE(gs->terrainbits.holds(gs->map.get()));
}

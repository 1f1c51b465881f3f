// Terrain codes to tiles, overlay bits and minimap colours; the floor
// pattern's generator and grid.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gamepalette.h"
#include "shell/floorgrid.h"
#include "shell/terrainclass.h"
#include "world/random.h"

namespace {

// Checks how terrain codes become display words and minimap colours, then how the floor pattern is
// generated from a seed. A display word holds a tile number in its low bits and overlay flags from
// 0x100 up, which overlaytile turns into the tile drawn on top. Terrain colours are cached, so
// colour tests reset them first. The floor tests share one global grid and generator state, which
// each makefloorgrid call overwrites.
struct classcase {
    int16_t code;
    int16_t display;
};

class classify : public ::testing::TestWithParam<classcase> {};

// Codes from 200 to 599 split into a shape and a base. 217 is base 17 with flag 0x100: it keeps
// tile 9, but the wall's flag replaces the 0x1000 that 17 has alone. 200 is base 0 and gets plain
// tile 19 without a flag.
TEST_P(classify, displayword) {
    resetterraincolours();
    // No row expects -1, so a display word left unwritten fails.
    int16_t display = -1;
    uint8_t colour = 0;
    classifyterrain(nullptr, GetParam().code, display, colour);
    EXPECT_EQ(display, GetParam().display) << "code " << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(codes, classify,
                         ::testing::Values(classcase{0, 19}, classcase{1, 100}, classcase{2, 22}, classcase{3, 23},
                                           classcase{4, 21}, classcase{5, 20}, classcase{11, 2}, classcase{12, 1},
                                           classcase{13, 0},
                                           // Buried ore carries the rock overlay.
                                           classcase{14, 0x1000 | 10}, classcase{17, 0x1000 | 9},
                                           classcase{19, 0x1000 | 3}, classcase{22, 0x1000 | 5},
                                           classcase{23, 12}, classcase{24, 13}, classcase{25, 14},
                                           // Wall shapes over a base: 17 is poor iron.
                                           classcase{217, 0x100 | 9}, classcase{200, 19}, classcase{301, 0x200 | 100},
                                           classcase{425, 0x400 | 14}, classcase{513, 0x800 | 0},
                                           // Opened ore: its metal's tile, no overlay.
                                           classcase{914, 10}, classcase{922, 5},
                                           // No tile of its own.
                                           classcase{7, 15}, classcase{26, 15}, classcase{99, 15}));

TEST(classifyterrain, othercodesarecolourzerobelowthirty) {
    resetterraincolours();
    int16_t display = 0;
    // Starts away from 0 so that the zero has to be written.
    uint8_t colour = 99;
    classifyterrain(nullptr, 7, display, colour);
    EXPECT_EQ(display, 15);
    EXPECT_EQ(colour, 0);
}

TEST(classifyterrain, rockcolourdrawsthreerandomnumbersonce) {
    // Without the reset a cached rock colour would take no draws and the seed would not move.
    resetterraincolours();
    seedrandom(12345);
    int16_t display = 0;
    uint8_t colour = 0;
    classifyterrain(nullptr, 0, display, colour);
    int32_t after = randomseed;
    seedrandom(12345);
    // Replaying three draws from the same seed must end in the same state, which counts the draws
    // without knowing the colour.
    randomint(5), randomint(5), randomint(5);
    EXPECT_EQ(after, randomseed);
    // Cached: no further draws.
    uint8_t again = 0;
    // Code 200 has rock as its base and shares its cached colour.
    classifyterrain(nullptr, 200, display, again);
    EXPECT_EQ(after, randomseed);
    EXPECT_EQ(again, colour);
}

TEST(classifyterrain, farmlandcolouristhenearestentry) {
    resetterraincolours();
    int16_t display = 0;
    uint8_t colour = 0;
    classifyterrain(nullptr, 13, display, colour);
    // Both sides search the same palette, so this holds whichever one is loaded.
    EXPECT_EQ(colour, nearestcolour(8, 56, 4));
}

TEST(classifyterrain, overlaytilesinorder) {
    EXPECT_EQ(overlaytile(0x100), 22);
    EXPECT_EQ(overlaytile(0x200), 23);
    EXPECT_EQ(overlaytile(0x400), 21);
    EXPECT_EQ(overlaytile(0x800), 20);
    EXPECT_EQ(overlaytile(0x1000), 19);
    // With two flags set only one tile is returned, and 0x100 wins over 0x1000.
    EXPECT_EQ(overlaytile(0x1100), 22);
    EXPECT_EQ(overlaytile(14), -1);
}

TEST(floorrandom, fromseedzero) {
    resetfloorgrid();
    // Set after the reset, so that the reset cannot replace the seed.
    floorseedstate = 0;
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) got.push_back(floorrandom(12));
    EXPECT_EQ(got, (std::vector<int>{3, 10, 10, 8}));
}

TEST(makefloorgrid, apurefunctionoftheseed) {
    makefloorgrid(4711);
    std::vector<uint8_t> first(floorgrid, floorgrid + 75 * 75);
    EXPECT_EQ(gridseed, 4711);
    // Another seed in between forces the third call to rebuild the grid instead of keeping the
    // first one.
    makefloorgrid(99);
    std::vector<uint8_t> other(floorgrid, floorgrid + 75 * 75);
    makefloorgrid(4711);
    std::vector<uint8_t> again(floorgrid, floorgrid + 75 * 75);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    for (uint8_t v : first) EXPECT_LT(v, floorvariantcount);
}

TEST(makefloorgrid, joinsmeettheirneighbours) {
    // Within the 100 redraws a join from the right is nearly always met:
    // count the misses over a whole grid.
    makefloorgrid(2024);
    int joins = 0, misses = 0;
    for (int r = 0; r < 75; ++r)
        for (int c = 1; c < 74; ++c) {
            // Flag 0x02 is a join towards the left and 0x01 one towards the right, so the
            // right-hand cell's 0x02 needs this cell's 0x01.
            if (!(floorflags[floorat(c + 1, r)] & 0x02)) continue;
            ++joins;
            if (!(floorflags[floorat(c, r)] & 0x01)) ++misses;
        }
    // Without any joins the next check would pass with nothing tested.
    EXPECT_GT(joins, 0);
    // At most one miss in twenty: 200 joins allow 10.
    EXPECT_LE(misses * 20, joins);
}

}  // namespace

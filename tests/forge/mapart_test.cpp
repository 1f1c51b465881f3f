// The map window's art as the forge writes it (tiles, path signs, city
// growth), read back with the game's own sprite loader and drawn with its
// blitter: the frame counts, sizes, offsets and colours the map view relies
// on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art/citygrowth.h"
#include "art/mapart.h"
#include "art/pathsigns.h"
#include "art/terrain.h"
#include "palette.h"
#include "platform/gamepalette.h"
#include "platform/sprite.h"
#include "platform/spriteset.h"

namespace {

namespace fs = std::filesystem;

// Fills each target before a frame is drawn on it. A pixel that still holds this value afterwards
// counts as clear, so one drawn in this very value would be missed.
constexpr uint8_t untouched = 0xEE;  // not a colour the art may use

// The forge writes the whole art once for a suite into a folder of its own, and the tests read
// from there. CityGrowth below is a suite of its own and inherits this, so the art is written and
// removed again for it.
class MapArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        dir() = fs::temp_directory_path() / ("kelvorin_mapart_" + std::to_string(getpid()));
        fs::create_directories(dir());
        art::writemapart(forge::output{dir()});
    }
    static void TearDownTestSuite() { fs::remove_all(dir()); }
    static fs::path& dir() {
        static fs::path d;
        return d;
    }

    // Reads a forged set with the game's loader.
    static std::vector<spriteframe> load(const std::string& dospath) {
        // A failed load is only noted here, as a function that returns a value cannot use ASSERT.
        // Callers therefore assert the number of frames before they index them.
        std::vector<spriteframe> frames;
        // The part after the slash keeps its backslash, as the game writes its paths; the loader
        // has to find the file in the subfolder all the same.
        const std::string name = dir().string() + "/" + dospath;
        EXPECT_TRUE(loadsprites(name.c_str(), frames)) << dospath;
        return frames;
    }
};

// Draws a frame at (x, y) plus, when asked, its offsets on a w x h target.
std::vector<uint8_t> drawn(const spriteframe& f, int w, int h, int x, int y, bool offsets) {
    std::vector<uint8_t> t(size_t(w * h), untouched);
    // The offsets move the frame from the given corner. Without them the corner of the frame
    // itself lands at (x, y), whatever its offsets are.
    if (offsets) x += f.x, y += f.y;
    blitsprite(f.data.data(), f.w, f.h, t.data(), x, y, w, h);
    return t;
}

int countdrawn(const std::vector<uint8_t>& t) {
    return int(std::count_if(t.begin(), t.end(), [](uint8_t v) { return v != untouched; }));
}

int brightness(int index) {
    const forge::palette& p = forge::gamepalette();
    // Channels run from 0 to 63, so white is 189; the limits 30, 150 and 170 used below are on
    // this scale.
    return p[size_t(index) * 3] + p[size_t(index) * 3 + 1] + p[size_t(index) * 3 + 2];  // 0..189
}

// Every drawn pixel is a picture colour (17-247).
void expectpicturecolours(const std::vector<spriteframe>& set, const char* name) {
    for (size_t i = 0; i < set.size(); ++i) {
        auto t = drawn(set[i], set[i].w, set[i].h, 0, 0, false);
        for (uint8_t v : t) {
            if (v == untouched) continue;
            ASSERT_GE(v, 17) << name << " frame " << i;
            ASSERT_LE(v, 247) << name << " frame " << i;
        }
    }
}

// Compares as many bytes as the forge's palette has. Colours are judged by the forge's palette in
// these tests, which only says something about the game if the two agree.
void expectgamepalette() {
    const forge::palette& p = forge::gamepalette();
    EXPECT_TRUE(std::equal(p.begin(), p.end(), gamepalette));
}

TEST_F(MapArt, TileSetHoldsTheDrawnTilesAndThreeClearSpares) {
    auto tiles = load("spr\\tile.spr");
    ASSERT_EQ(tiles.size(), 27u);
    expectgamepalette();
    const auto art = art::tileframes();
    for (int i = 0; i < 27; ++i) {
        // Drawn with offsets on a full cell, so a frame stored smaller than the cell must still
        // land where the art has it.
        auto t = drawn(tiles[size_t(i)], 36, 36, 0, 0, true);
        if (i >= art::tile::drawn) {
            EXPECT_EQ(countdrawn(t), 0) << "spare tile " << i;
            continue;
        }
        EXPECT_GT(countdrawn(t), 40) << "tile " << i;
        const art::frame& f = art[size_t(i)];
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x) {
                // Colour 0 in the art means clear, and there the blitter must leave the target as
                // it was.
                uint8_t want = f.at(x, y) ? f.at(x, y) : untouched;
                ASSERT_EQ(t[size_t(y * 36 + x)], want) << "tile " << i << " at " << x << "," << y;
            }
    }
    expectpicturecolours(tiles, "tile.spr");
}

TEST_F(MapArt, PathSignsAreTenOutlinedCellsWithoutOffsets) {
    auto signs = load("spr\\direct.spr");
    ASSERT_EQ(signs.size(), 10u);
    expectgamepalette();
    expectpicturecolours(signs, "direct.spr");
    std::vector<std::vector<uint8_t>> pics;
    for (size_t d = 0; d < signs.size(); ++d) {
        const spriteframe& f = signs[d];
        EXPECT_EQ(f.x, 0) << d;
        EXPECT_EQ(f.y, 0) << d;
        ASSERT_EQ(f.w, 36) << d;
        ASSERT_EQ(f.h, 36) << d;
        auto t = drawn(f, 36, 36, 0, 0, false);
        EXPECT_GT(countdrawn(t), 80) << d;
        // The rim of the shape is dark (it reads over light ground) and the
        // sign itself holds bright pixels (it reads over dark ground and fog).
        int brightest = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x) {
                uint8_t v = t[size_t(y * 36 + x)];
                if (v == untouched) continue;
                brightest = std::max(brightest, brightness(v));
                // Outside the cell counts as clear, so a pixel at x = 0 is always part of the rim
                // and has to be dark.
                auto clear = [&](int cx, int cy) {
                    return cx < 0 || cy < 0 || cx >= 36 || cy >= 36 || t[size_t(cy * 36 + cx)] == untouched;
                };
                // Only the four straight neighbours count; a pixel that touches clear ground just
                // at a corner may be bright.
                if (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)) {
                    ASSERT_LT(brightness(v), 30) << "sign " << d << " rim at " << x << "," << y;
                }
            }
        EXPECT_GT(brightest, 150) << d;
        pics.push_back(t);
    }
    // Each pair is compared once, 45 for the ten signs, so that no two signs look the same.
    for (size_t a = 0; a < pics.size(); ++a)
        for (size_t b = a + 1; b < pics.size(); ++b) EXPECT_NE(pics[a], pics[b]) << a << " " << b;
}

// The centre of a sign's pixels, relative to the cell's centre.
std::array<double, 2> centroid(const std::vector<uint8_t>& t) {
    // Half a pixel is added to measure from pixel centres: a fully drawn cell averages 18 on both
    // axes and gives 0, 0. An empty picture divides zero by zero, and the comparisons made with
    // the result then fail.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x)
            if (t[size_t(y * 36 + x)] != untouched) sx += x + 0.5, sy += y + 0.5, ++n;
    return {sx / n - 18, sy / n - 18};
}

// An arrow's pixels lie towards the side it points to, so the centre of their mass must be more
// than 2 pixels off on each axis it points along and less than 1 on the other. The level signs
// point nowhere and must be balanced.
TEST_F(MapArt, ArrowsPointTheirKeypadWay) {
    auto signs = load("spr\\direct.spr");
    ASSERT_EQ(signs.size(), 10u);
    for (int d = 1; d <= 9; ++d) {
        auto c = centroid(drawn(signs[size_t(d)], 36, 36, 0, 0, false));
        if (d == art::pathsigndown) {
            EXPECT_LT(std::abs(c[0]) + std::abs(c[1]), 2.0) << "level sign";
            continue;
        }
        // Keypad numbering, with 7 at the top left: 7 gives dx = 6 % 3 - 1 = -1 and dy = 1 - 6 / 3
        // = -1, up and left; 6 gives 1 and 0, right.
        const int dx = (d - 1) % 3 - 1, dy = 1 - (d - 1) / 3;  // rows grow downward
        for (int k = 0; k < 2; ++k) {
            const int want = k ? dy : dx;
            if (want) {
                // Multiplying by the wanted sign lets one test serve both ways: -3 where -1 is
                // wanted becomes 3 and passes.
                EXPECT_GT(c[size_t(k)] * want, 2.0) << "sign " << d << " axis " << k;
            } else {
                EXPECT_LT(std::abs(c[size_t(k)]), 1.0) << "sign " << d << " axis " << k;
            }
        }
    }
    auto up = centroid(drawn(signs[0], 36, 36, 0, 0, false));
    EXPECT_LT(std::abs(up[0]) + std::abs(up[1]), 2.0);
}

// The width of the brightest marks in the top and bottom rows that hold
// any: chevrons pointing up are narrow on top and wide below.
std::array<int, 2> chevronwidths(const std::vector<uint8_t>& t) {
    // Counts the bright pixels of each row; above 170 of 189 leaves only the nearly white marks,
    // not the rest of the sign.
    std::vector<int> rows(36, 0);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            uint8_t v = t[size_t(y * 36 + x)];
            if (v != untouched && brightness(v) > 170) ++rows[size_t(y)];
        }
    int top = 0, bottom = 35;
    while (top < 36 && rows[size_t(top)] == 0) ++top;
    while (bottom >= 0 && rows[size_t(bottom)] == 0) --bottom;
    // Reached when no row holds a bright mark: top has run to 36 and bottom to -1. Equal widths
    // fail both comparisons in the test, so a sign without marks does not pass.
    if (top > bottom) return {0, 0};
    return {rows[size_t(top)], rows[size_t(bottom)]};
}

TEST_F(MapArt, LevelSignsPointUpAndDown) {
    auto signs = load("spr\\direct.spr");
    ASSERT_EQ(signs.size(), 10u);
    auto up = chevronwidths(drawn(signs[art::pathsignup], 36, 36, 0, 0, false));
    auto down = chevronwidths(drawn(signs[art::pathsigndown], 36, 36, 0, 0, false));
    EXPECT_LT(up[0], up[1]);
    EXPECT_GT(down[0], down[1]);
}

// The parameter is the city's size. It picks both the growth file and the city tile that the
// growth has to end on.
class CityGrowth : public MapArt, public ::testing::WithParamInterface<int> {};

TEST_P(CityGrowth, RisesFromBareFloorToItsTileWithinTheNeighbours) {
    const int size = GetParam();
    auto tiles = load("spr\\tile.spr");
    ASSERT_EQ(tiles.size(), 27u);
    auto frames = load("anim\\city" + std::to_string(size) + ".spr");
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.size(), size_t(art::citygrowthcount));
    expectgamepalette();
    expectpicturecolours(frames, "city growth");
    // Drawn as the game does: at (36,36) of the 144 x 108 picture, with
    // offsets, and kept to the 3 x 3 cells around the city.
    std::vector<std::vector<uint8_t>> pics;
    // Drawn at 36, an offset of -36 reaches pixel 0, and offset plus size of 72 reaches 108, three
    // cells of 36. Within these limits the blitter cuts nothing off, and the fourth column of the
    // picture stays free.
    for (size_t i = 0; i < frames.size(); ++i) {
        const spriteframe& f = frames[i];
        EXPECT_GE(f.x, -36) << i;
        EXPECT_GE(f.y, -36) << i;
        EXPECT_LE(f.x + f.w, 72) << i;
        EXPECT_LE(f.y + f.h, 72) << i;
        pics.push_back(drawn(f, 144, 108, 36, 36, true));
    }
    EXPECT_EQ(countdrawn(pics.front()), 0) << "the first frame is the bare floor";
    // The tile is drawn at the same place with its own offsets, so frame and tile may be stored
    // with different sizes as long as the pictures match.
    EXPECT_EQ(pics.back(), drawn(tiles[size_t(art::tile::cityfirst + size)], 144, 108, 36, 36, true))
        << "the last frame is the city tile";
    // Neighbouring frames must differ, or the growth would seem to stand still for a step.
    for (size_t i = 1; i < pics.size(); ++i) EXPECT_NE(pics[i], pics[i - 1]) << "frame " << i << " does not move";
}

// The end of the range is left out: sizes 0 to 4.
INSTANTIATE_TEST_SUITE_P(Sizes, CityGrowth, ::testing::Range(0, 5));

// Cuts the last 7 bytes off a copy of a good set. The loader has to refuse it and also hand back
// no frames, not the ones it could read before the data ran out.
TEST_F(MapArt, DamagedGrowthSetIsRefusedByTheLoader) {
    const fs::path good = dir() / "anim" / "city2.spr";
    const fs::path bad = dir() / "anim" / "short.spr";
    fs::copy_file(good, bad, fs::copy_options::overwrite_existing);
    fs::resize_file(bad, fs::file_size(good) - 7);
    std::vector<spriteframe> frames;
    const std::string name = dir().string() + "/anim\\short.spr";
    EXPECT_FALSE(loadsprites(name.c_str(), frames));
    EXPECT_TRUE(frames.empty());
    // The folder is shared by the whole suite, so the damaged copy does not stay for other tests.
    fs::remove(bad);
}

}  // namespace

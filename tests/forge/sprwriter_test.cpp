// The forge's sprite sets read back by the game's loader and drawn by its
// blitter.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/gamepalette.h"
#include "platform/sprite.h"
#include "platform/spriteset.h"
#include "sprwriter.h"

namespace {

using forge::bytes;

// Makes a repeatable test image: the same arguments give the same pixels and flags. Colours run
// from 0 to colours - 1, and about one pixel in three is clear.
forge::sprimage image(int w, int h, int x, int y, uint32_t seed, bool firstdrawn, int colours = 200) {
    std::mt19937 g(seed);
    forge::sprimage s;
    s.w = w, s.h = h, s.x = x, s.y = y;
    for (int i = 0; i < w * h; ++i) {
        s.pixels.push_back(uint8_t(g() % uint32_t(colours)));
        s.opaque.push_back(g() % 3 != 0);
    }
    // Set after the loop, so the caller decides whether the rows begin with a drawn or a clear
    // pixel without shifting the random sequence.
    s.opaque[0] = firstdrawn;
    return s;
}

// Draws rows on a target filled with 0xEE and checks: drawn pixels hold the
// image's colour (0 included), clear ones keep the target.
void expectdraws(const bytes& rows, const forge::sprimage& s) {
    // The rows are checked before the blitter walks them. A failed assertion leaves only this
    // function, and the calling test goes on.
    ASSERT_TRUE(spriterowsvalid(rows.data(), rows.size(), s.w, s.h));
    // 0xEE is 238, outside the default colours 0 to 199, so with those a pixel drawn where it
    // should be clear always shows.
    bytes target(size_t(s.w * s.h), 0xEE);
    blitsprite(rows.data(), s.w, s.h, target.data(), 0, 0, s.w, s.h);
    for (size_t i = 0; i < target.size(); ++i) {
        // An empty opaque list means that every pixel is drawn, which the solid image below relies
        // on.
        bool drawn = s.opaque.empty() || s.opaque[i];
        ASSERT_EQ(target[i], drawn ? s.pixels[i] : 0xEE) << i;
    }
}

TEST(SprWriter, RowsDrawBackExactlyWhateverTheFirstPixel) {
    expectdraws(forge::encoderows(image(37, 29, 0, 0, 1, false)), image(37, 29, 0, 0, 1, false));
    expectdraws(forge::encoderows(image(37, 29, 0, 0, 2, true)), image(37, 29, 0, 0, 2, true));
    // Every colour in use: no colour is free to stand for the clear pixels.
    expectdraws(forge::encoderows(image(255, 4, 0, 0, 3, false, 256)), image(255, 4, 0, 0, 3, false, 256));
    forge::sprimage solid = image(255, 255, 0, 0, 4, true);
    solid.opaque.clear();
    expectdraws(forge::encoderows(solid), solid);
}

TEST(SprWriter, ClearFirstPixelGivesTheGameEncodersOwnRows) {
    // Drawn colours 1-99: the clear pixels become 0, and the rows are
    // exactly what encodesprite makes of that image.
    forge::sprimage s = image(40, 12, 0, 0, 5, false, 99);
    // Moves colours 0-98 up to 1-99, which leaves 0 unused and free to mark the clear pixels.
    for (uint8_t& v : s.pixels) ++v;
    bytes img = s.pixels;
    for (size_t i = 0; i < img.size(); ++i)
        if (!s.opaque[i]) img[i] = 0;
    // Compares the encoded bytes themselves, not the drawn result. The image was made with a clear
    // first pixel, so img starts with 0, the value that marks clear pixels.
    EXPECT_EQ(forge::encoderows(s), encodesprite(img.data(), s.w, s.h));
}

TEST(SprWriter, GameLoadsTheSetWithItsPaletteAndOffsets) {
    // The second frame has the outermost offsets, 127 and -128; one step further either way is
    // refused in the test below.
    std::vector<forge::sprimage> frames = {image(36, 36, -3, 5, 6, false), image(1, 1, 127, -128, 7, true),
                                           image(255, 2, 0, 0, 8, false)};
    bytes set = forge::spriteset(frames);
    std::string name = "forgetmp" + std::to_string(getpid()) + "_set.spr";
    FILE* f = std::fopen(name.c_str(), "wb");
    std::fwrite(set.data(), 1, set.size(), f);
    std::fclose(f);
    std::vector<spriteframe> got;
    ASSERT_TRUE(loadsprites(name.c_str(), got));
    // Removed before the count is asserted, so a failure there leaves no file behind.
    std::filesystem::remove(name);
    ASSERT_EQ(got.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(got[i].x, frames[i].x);
        EXPECT_EQ(got[i].y, frames[i].y);
        EXPECT_EQ(got[i].w, frames[i].w);
        EXPECT_EQ(got[i].h, frames[i].h);
        expectdraws(got[i].data, frames[i]);
    }
    const forge::palette& p = forge::gamepalette();
    // gamepalette is the game's global palette, looked at after the load. std::equal runs for the
    // length of p, so gamepalette must be at least as long.
    EXPECT_TRUE(std::equal(p.begin(), p.end(), gamepalette));
}

TEST(SprWriter, RefusesFramesTheGameWouldReject) {
    forge::sprimage s = image(10, 10, 0, 0, 9, false);
    // Each change is made to a fresh copy of a 10 by 10 frame with 100 pixels and 100 flags, so no
    // case carries over into the next.
    auto bad = [&](auto change) {
        forge::sprimage t = s;
        change(t);
        EXPECT_THROW(forge::encoderows(t), std::invalid_argument);
    };
    bad([](forge::sprimage& t) { t.w = 256; });
    bad([](forge::sprimage& t) { t.h = 0; });
    bad([](forge::sprimage& t) { t.x = 128; });
    bad([](forge::sprimage& t) { t.y = -129; });
    bad([](forge::sprimage& t) { t.pixels.pop_back(); });
    // A list of 101 flags is refused, whereas an empty one is accepted as a solid image.
    bad([](forge::sprimage& t) { t.opaque.push_back(1); });
}

}  // namespace

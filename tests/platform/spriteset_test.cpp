// Sprite sets: reading whole sets, their palette, and refusing what the
// in-memory frame cannot hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include "mediafiles.h"
#include "platform/gamepalette.h"
#include "platform/spriteset.h"

namespace {

using namespace mediafiles;

// The process id keeps test programs that run side by side in one folder from overwriting each
// other's files.
std::string tmpname(const char* leaf) { return "testtmp" + std::to_string(getpid()) + "_" + leaf; }

// The second frame sits on the limits of what a frame can hold: offsets 127 and -128, as in a
// signed byte, and a width of 255.
std::vector<sprite> twoframes() {
    return {sprite{-3, 4, 5, 2, solidrows(5, 2, 40)}, sprite{127, -128, 255, 1, solidrows(255, 1, 41)}};
}

TEST(SpriteSet, ReadsFramesAndReplacesTheGamePalette) {
    tempfile t(tmpname("ok.spr"), sprset(twoframes(), palettebytes(21)));
    // The palette is cleared first, so the 21s found later can only have come from the file.
    std::fill(gamepalette, gamepalette + 768, 0);
    std::vector<spriteframe> frames;
    ASSERT_TRUE(loadsprites(t.name.c_str(), frames));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].x, -3);
    EXPECT_EQ(frames[0].y, 4);
    EXPECT_EQ(frames[0].w, 5);
    EXPECT_EQ(frames[0].h, 2);
    EXPECT_EQ(frames[0].data, solidrows(5, 2, 40));
    EXPECT_EQ(frames[1].x, 127);
    EXPECT_EQ(frames[1].y, -128);
    EXPECT_EQ(frames[1].w, 255);
    EXPECT_EQ(gamepalette[0], 21);
    EXPECT_EQ(gamepalette[767], 21);
    freesprites(frames);
    EXPECT_TRUE(frames.empty());
}

TEST(SpriteSet, RefusesDamagedSetsAndKeepsThePalette) {
    // Each case is a set with one thing wrong, made by odd frame fields, by cutting bytes off the
    // end, or by writing value over the 32 bits at offset at. A width of 300 must be refused
    // because its low byte alone, 300 - 256 = 44, would look valid.
    struct damage {
        const char* name;
        std::vector<sprite> frames;
        int cut;  // bytes cut off the end
        size_t at = 0;
        uint32_t value = 0;
    };
    auto frames = [](int32_t x, int32_t y, int32_t w, int32_t h, bytes rows) {
        return std::vector<sprite>{sprite{x, y, w, h, std::move(rows)}};
    };
    bytes rows = solidrows(4, 3, 50);
    bytes shortrow = rows;
    shortrow[1] = 3;  // the first row's run covers 3 of 4 pixels
    bytes badcode = rows;
    badcode[0] = 0x22;
    const damage cases[] = {
        {"width 300 (not cut to 44)", frames(0, 0, 300, 3, rows), 0},
        {"width 0", frames(0, 0, 0, 3, rows), 0},
        {"height 256", frames(0, 0, 4, 256, rows), 0},
        {"x offset 128", frames(128, 0, 4, 3, rows), 0},
        {"y offset -129", frames(0, -129, 4, 3, rows), 0},
        {"rows short of the width", frames(0, 0, 4, 3, shortrow), 0},
        {"an unknown code", frames(0, 0, 4, 3, badcode), 0},
        {"fewer rows than the height", frames(0, 0, 4, 4, rows), 0},
        {"data past the end", frames(0, 0, 4, 3, rows), 5},
        {"count past the end", frames(0, 0, 4, 3, rows), 0, 775, 3},
        {"negative count", frames(0, 0, 4, 3, rows), 0, 775, 0xFFFFFFFF},
        {"bad magic", frames(0, 0, 4, 3, rows), 0, 0, 0x61727073},
    };
    for (const damage& d : cases) {
        bytes file = sprset(d.frames, palettebytes(33));
        file.resize(file.size() - size_t(d.cut));
        if (d.at) set32(file, d.at, d.value);
        // An offset of 0 also means that no patch is wanted, so a patch of the magic at the file's
        // start is recognised by its nonzero value.
        if (d.at == 0 && d.value) set32(file, 0, d.value);
        tempfile t(tmpname("bad.spr"), file);
        // The file carries 33s and the palette holds 5s, so a load that copies the palette before
        // it has checked the frames is caught.
        std::fill(gamepalette, gamepalette + 768, 5);
        std::vector<spriteframe> got;
        EXPECT_FALSE(loadsprites(t.name.c_str(), got)) << d.name;
        EXPECT_TRUE(got.empty()) << d.name;
        EXPECT_EQ(gamepalette[0], 5) << d.name;
    }
    std::vector<spriteframe> got;
    EXPECT_FALSE(loadsprites("no such set.spr", got));
}

TEST(SpriteSetDeath, NeededSetMissingOrTooSmallIsFatal) {
    // The exit happens in a child process, so the test goes on afterwards.
    EXPECT_EXIT(needsprites("spr\\nosuch.spr"), testing::ExitedWithCode(1), "");
    tempfile t(tmpname("small.spr"), sprset(twoframes()));
    // The set holds two frames: asking for 3 ends the program, asking for 2 succeeds.
    EXPECT_EXIT(needsprites(t.name.c_str(), 3), testing::ExitedWithCode(1), "");
    EXPECT_EQ(needsprites(t.name.c_str(), 2).size(), 2u);
}

}  // namespace

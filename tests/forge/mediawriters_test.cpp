// The forge's picture-set and font writers read back by the game's readers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "finwriter.h"
#include "fntwriter.h"
#include "fonts.h"
#include "platform/font.h"
#include "platform/picbuf.h"
#include "platform/picture.h"

namespace {

using forge::bytes;

// Writes an image to a scratch file under the working folder.
struct scratch {
    std::string name;
    // The process id keeps test processes that run side by side in one folder apart; the leaf
    // keeps apart the files of one process, so two live at once need different leaves.
    explicit scratch(const bytes& b, const char* leaf)
        : name("forgetmp" + std::to_string(getpid()) + "_" + leaf) {
        FILE* f = std::fopen(name.c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    ~scratch() { std::filesystem::remove(name); }
};

// The generator is seeded by the caller, so a seed gives the same pixels on every run. The values
// run from 17 to 24, in row order, w * h of them.
forge::finpicture picture(int x, int y, int w, int h, uint32_t seed) {
    std::mt19937 g(seed);
    forge::finpicture p{x, y, w, h, {}};
    for (int i = 0; i < w * h; ++i) p.pixels.push_back(uint8_t(17 + g() % 8));
    return p;
}

TEST(FinWriter, GameReadsEveryPictureBack) {
    // A full screen, a picture with a negative position and odd sizes, and a tiny one.
    std::vector<forge::finpicture> pics = {picture(0, 0, 640, 480, 1), picture(-5, 12, 31, 7, 2),
                                           picture(100, 200, 2, 1, 3)};
    scratch s(forge::finset(pics), "set.fin");
    FILE* f = std::fopen(s.name.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<finitem> items;
    uint8_t pal[768];
    // The file stays open after this, since unpackfinitem takes it again for each item.
    ASSERT_EQ(readfinset(f, items, pal, true), finstatus::ok);
    ASSERT_EQ(items.size(), pics.size());
    for (size_t i = 0; i < pics.size(); ++i) {
        EXPECT_EQ(items[i].x, pics[i].x);
        EXPECT_EQ(items[i].y, pics[i].y);
        unpackfinitem(f, items[i], 0);
        // picbuf is shared by all items, so each picture is compared before the next one is
        // unpacked. Only its first w * h bytes count, 217 for the 31 by 7 picture.
        EXPECT_EQ(bytes(picbuf, picbuf + pics[i].pixels.size()), pics[i].pixels) << i;
    }
    std::fclose(f);
    // The palette is the game palette, with 0 and 255 as the reader forces them.
    const forge::palette& gp = forge::gamepalette();
    // Bytes 3 to 764 are entries 1 to 254; the three bytes at either end belong to 0 and 255.
    for (int i = 3; i < 765; ++i) EXPECT_EQ(pal[i], gp[size_t(i)]) << i;
}

TEST(FinWriter, RefusesPicturesTheGameWouldReject) {
    EXPECT_THROW(forge::finset({forge::finpicture{0, 0, 0, 5, {}}}), std::invalid_argument);
    // The buffer has the full 641 * 480 bytes, so the width is what is wrong here and not the
    // pixel count.
    EXPECT_THROW(forge::finset({forge::finpicture{0, 0, 641, 480, bytes(641 * 480)}}), std::invalid_argument);
    EXPECT_THROW(forge::finset({forge::finpicture{40000, 0, 1, 1, bytes(1)}}), std::invalid_argument);
    // Two by two needs four pixels and gets three.
    EXPECT_THROW(forge::finset({forge::finpicture{0, 0, 2, 2, bytes(3)}}), std::invalid_argument);
}

TEST(FntWriter, GameReadsTheFontBack) {
    forge::fntfont font;
    font.h = 3;
    // Codes 33 to 126 make the 94 glyphs, stored from index 0. Widths run from 0 to 4, so codes
    // such as 35 also test a glyph with no pixels.
    for (int c = 33; c <= 126; ++c) {
        forge::fntglyph g;
        g.w = c % 5;
        // Inks every third pixel, shifted by the code so that neighbouring glyphs differ: code 33
        // starts 1, 0, 0 and code 34 starts 0, 0, 1.
        for (int i = 0; i < g.w * font.h; ++i) g.ink.push_back(uint8_t((c + i) % 3 == 0));
        font.glyphs.push_back(g);
    }
    scratch s(forge::fntfile(font), "f.fnt");
    fontdata back;
    ASSERT_TRUE(readfnt(s.name.c_str(), back));
    EXPECT_EQ(back.rows, 3);
    ASSERT_EQ(back.count, 94);
    for (size_t i = 0; i < 94; ++i) {
        EXPECT_EQ(back.glyphs[i].w, font.glyphs[i].w);
        EXPECT_EQ(back.glyphs[i].px, font.glyphs[i].ink);
    }
}

// The fonts the forge writes, as the game measures them.
TEST(Fonts, RenderedFontsFitTheirRowsAndTheLongestTexts) {
    const forge::fntfont* fonts[] = {&forge::merlinfnt(), &forge::arialfnt()};
    for (const forge::fntfont* f : fonts) {
        EXPECT_EQ(f->glyphs.size(), 94u);
        EXPECT_LE(f->h, 14);
        EXPECT_GE(f->h, 10);
        // Every glyph but the blank ones has ink; nothing is wider than 20.
        for (size_t i = 0; i < f->glyphs.size(); ++i) {
            int ink = 0;
            // The sum only has to be above zero, so a glyph whose ink is empty fails as well.
            for (uint8_t v : f->glyphs[i].ink) ink += v;
            EXPECT_GT(ink, 0) << "code " << i + 33;
            EXPECT_LE(f->glyphs[i].w, 20) << "code " << i + 33;
        }
        const char* longest = "You do not currently possess enough mithril to make this unit";
        EXPECT_LT(forge::textwidth(*f, longest), 620);
    }
    // Merlin is held to a narrower range than the 10 to 14 rows both fonts are allowed above.
    EXPECT_GE(forge::merlinfnt().h, 12);
    EXPECT_LE(forge::merlinfnt().h, 13);
}

}  // namespace

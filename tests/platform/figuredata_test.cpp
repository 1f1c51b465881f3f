// The forged figure sets, weapon offsets and end pictures, read back with
// the game's own loaders: every index the figure code uses exists, and the
// frames keep to the rules the blitters rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/gamepalette.h"
#include "platform/machine/machine.h"
#include "platform/picture.h"
#include "platform/picbuf.h"
#include "platform/sprite.h"
#include "platform/unitfigure.h"

namespace {

// True when no copy run of the frame holds colour 0 (the frame blitters
// would take it for clear while blitsprite paints it).
bool nozerocopies(const spriteframe& f) {
    size_t i = 0;
    while (i < f.data.size()) {
        uint8_t code = f.data[i++];
        if (code == spriteend) continue;
        uint8_t n = f.data[i++];
        if (code == spritecopy) {
            for (int k = 0; k < n; ++k)
                if (f.data[i + size_t(k)] == 0) return false;
            i += n;
        }
    }
    return true;
}

class FigureData : public ::testing::Test {
protected:
    void SetUp() override {
        resetfiguresfortest();
        loadfiguresprites();
        loadweaponoffsets();
    }
    void TearDown() override { freefiguresprites(); }
};

TEST_F(FigureData, SetsHoldEveryFrameTheFiguresUse) {
    EXPECT_EQ(figuresprites.size(), 138u);
    EXPECT_EQ(weaponsprites.size(), 55u);
    EXPECT_EQ(wizsprites.size(), 48u);
    EXPECT_EQ(enginesprites.size(), 30u);
    EXPECT_GE(smallsprites.size(), 9u);
}

TEST_F(FigureData, FramesNeverCopyColourZero) {
    for (auto* set : {&figuresprites, &weaponsprites, &wizsprites, &enginesprites, &smallsprites})
        for (size_t i = 0; i < set->size(); ++i) EXPECT_TRUE(nozerocopies((*set)[i])) << "frame " << i;
}

TEST_F(FigureData, FiguresStandInTheirCell) {
    // Bodies, creatures and mounts lie within the cell, give or take a few
    // pixels of overhang that the spare cells of the view buffer take.
    for (size_t i = 0; i < figuresprites.size(); ++i) {
        const spriteframe& f = figuresprites[i];
        EXPECT_GE(f.x, -6) << i;
        EXPECT_GE(f.y, -6) << i;
        EXPECT_LE(f.x + f.w, 42) << i;
        EXPECT_LE(f.y + f.h, 37) << i;
    }
    for (int r = 0; r < figureraces; ++r)
        for (int w = 0; w < weaponslots; ++w) {
            const spriteframe& f = weaponsprites[size_t(w)];
            int x = weaponoffsets[r][w][0], y = weaponoffsets[r][w][1];
            EXPECT_GE(x, -12) << r << " " << w;
            EXPECT_LE(x + f.w, 48) << r << " " << w;
            EXPECT_GE(y, -12) << r << " " << w;
            EXPECT_LE(y + f.h, 37) << r << " " << w;
        }
}

TEST_F(FigureData, EveryRaceDrawsAFullFigure) {
    std::vector<uint8_t> buf(108 * 36, 0);
    drawbuf = buf.data(), drawwidth = 108, drawheight = 36;
    for (int r = 0; r < 8; ++r) {
        std::fill(buf.begin(), buf.end(), 0);
        drawfigure(r, 8 + r * 3, 67 + r, 63 + r % 4, 36, 0, uint32_t(r) | figurebadge);
        int drawn = 0;
        for (uint8_t p : buf) drawn += p != 0;
        EXPECT_GT(drawn, 150) << "race " << r;
    }
}

TEST(WeaponOffsets, AMissingOrShortFileIsRefused) {
    EXPECT_FALSE(readweaponoffsets("spr\\nosuch.of0", 0));
    EXPECT_FALSE(readweaponoffsets("spr\\weapons.of0", 8));
}

TEST(WeaponOffsets, MissingFileEndsTheGame) {
    EXPECT_EXIT(
        {
            if (machine::dosopen("spr\\weapons.of0", "rb")) {
                // Run in a folder without the files.
                std::filesystem::current_path(std::filesystem::temp_directory_path());
            }
            loadweaponoffsets();
        },
        ::testing::ExitedWithCode(1), "");
}

struct endcase {
    const char* name;
    int x0, y0, x1, y1;  // the text area, both corners included
};

class EndPictures : public ::testing::TestWithParam<endcase> {};

TEST_P(EndPictures, AreFullScreenWithADarkTextArea) {
    const endcase& c = GetParam();
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(c.name, "rb"), std::fclose);
    ASSERT_TRUE(f) << c.name;
    std::vector<finitem> items;
    uint8_t pal[768];
    ASSERT_EQ(readfinset(f.get(), items, pal, true), finstatus::ok);
    ASSERT_GE(items.size(), 1u);
    EXPECT_EQ(items[0].x, 0);
    EXPECT_EQ(items[0].y, 0);
    ASSERT_EQ(items[0].w, 640);
    ASSERT_EQ(items[0].h, 480);
    unpackfinitem(f.get(), items[0], 0);
    int bright = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            uint8_t p = picbuf[y * 640 + x];
            ASSERT_GE(p, 17) << x << "," << y;
            ASSERT_LE(p, 247) << x << "," << y;
            if (x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1) {
                int lum = pal[p * 3] + pal[p * 3 + 1] + pal[p * 3 + 2];
                if (lum > 3 * 20 && bright++ < 3) ADD_FAILURE() << "bright at " << x << "," << y << " " << int(p);
            }
        }
    EXPECT_EQ(bright, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, EndPictures,
                         ::testing::Values(endcase{"dlgs\\troll.fin", 60, 121, 630, 296},
                                           endcase{"dlgs\\human.fin", 60, 121, 630, 296},
                                           endcase{"dlgs\\berg.fin", 60, 121, 630, 296},
                                           endcase{"dlgs\\gakk.fin", 60, 121, 630, 296},
                                           endcase{"dlgs\\nama.fin", 60, 121, 630, 296},
                                           endcase{"dlgs\\tarc.fin", 60, 121, 630, 296},
                                           endcase{"dlgs\\advar.fin", 60, 121, 630, 296},
                                           endcase{"dlgs\\dwarf.fin", 60, 121, 630, 296},
                                           endcase{"dlgs\\lose.fin", 70, 161, 639, 311}));

TEST(ReplayNotice, FitsTheBannerArea) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen("dlgs\\playing.fin", "rb"), std::fclose);
    ASSERT_TRUE(f);
    std::vector<finitem> items;
    uint8_t pal[768];
    ASSERT_EQ(readfinset(f.get(), items, pal, false), finstatus::ok);
    ASSERT_GE(items.size(), 1u);
    const finitem& it = items[0];
    EXPECT_GE(it.x, 0);
    EXPECT_GE(it.y, 0);
    EXPECT_LE(it.x + it.w, 450);
    EXPECT_LE(it.y + it.h, 50);
    EXPECT_EQ(it.w % 2, 0);
}

}  // namespace

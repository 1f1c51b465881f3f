// The forged figure sets, weapon offsets and end pictures, read back with
// the game's own loaders: every index the figure code uses exists, and the
// frames keep to the rules the blitters rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <vector>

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
    // Bodies and creatures carry four clear rows on top (for the dialogs).
    for (size_t i = 0; i < figuresprites.size(); ++i) {
        const spriteframe& f = figuresprites[i];
        EXPECT_GE(f.x, -6) << i;
        EXPECT_GE(f.y + (i < 134 ? 4 : 0), -6) << i;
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

// Every painted row of a unit drawn into a dialog's 48 x 56 figure picture
// at (4, 0), as the city dialog draws it, lies inside the picture.
TEST_F(FigureData, DialogFiguresLoseNoPaintedRow) {
    auto paintedrows = [](const spriteframe& f) {
        std::vector<uint8_t> b(size_t(f.w) * f.h, 0);
        blitsprite(f.data.data(), f.w, f.h, b.data(), 0, 0, f.w, f.h);
        int first = f.h;
        for (int y = 0; y < f.h && first == f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (b[size_t(y * f.w + x)]) first = y;
        return first;
    };
    for (size_t i = 0; i < 134; ++i) EXPECT_GE(paintedrows(figuresprites[i]), 4) << "body " << i;
    for (size_t i = 0; i < 3; ++i) EXPECT_GE(paintedrows(enginesprites[i]), 4) << "machine " << i;
    for (size_t i = 0; i < 9; ++i) EXPECT_GE(paintedrows(smallsprites[i]), 4) << "badge " << i;
    std::vector<uint8_t> buf(48 * 56, 0);
    for (unitlook look : {unitlook{1, 13, 71, 64}, unitlook{7, 8, 0, 0}, unitlook{0, 42, 0, 0}, unitlook{3, 0, 67, 0}}) {
        std::fill(buf.begin(), buf.end(), 0);
        drawunitfigure(&look, buf.data(), 48, 56, 4, 0, look.body);
        int painted = 0;
        for (uint8_t p : buf) painted += p != 0;
        EXPECT_GT(painted, 100) << int(look.body) << " " << int(look.main);
        // What the figure would paint on a taller picture: nothing above row 0.
        std::vector<uint8_t> tall(48 * 80, 0);
        drawunitfigure(&look, tall.data(), 48, 80, 4, 10, look.body);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 48; ++x) EXPECT_EQ(tall[size_t(y * 48 + x)], 0) << int(look.main) << " row " << y;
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

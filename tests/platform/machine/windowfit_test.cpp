#include "platform/machine/windowfit.h"

#include <gtest/gtest.h>

#include <string>

using namespace machine;

namespace {

struct fitcase {
    int w, h;       // the drawable
    int k;          // the whole factor the page is drawn at
    int x, y;       // its top-left corner
};

void PrintTo(const fitcase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

// The window point (wx, wy) maps to the page pixel (px, py).
void expectpage(const windowsize& s, int wx, int wy, int px, int py) {
    int x = -1, y = -1;
    windowtopage(s, wx, wy, x, y);
    EXPECT_EQ(x, px) << "window " << s.ww << "x" << s.wh << " at " << wx << "," << wy;
    EXPECT_EQ(y, py) << "window " << s.ww << "x" << s.wh << " at " << wx << "," << wy;
}

class WindowFit : public ::testing::TestWithParam<fitcase> {};

}  // namespace

TEST_P(WindowFit, ThePageFitsSharplyAndTheMouseMapsToItAsDrawn) {
    const fitcase& c = GetParam();
    const pagerect r = fitpage(c.w, c.h);
    EXPECT_EQ(r.w, 640 * c.k);
    EXPECT_EQ(r.h, 480 * c.k);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_LE(r.x + r.w, c.w);
    EXPECT_LE(r.y + r.h, c.h);

    // The same window in window units, and at twice the density where a
    // window unit still covers whole page pixels.
    for (int density : {1, 2}) {
        if (c.k % density != 0) continue;
        const windowsize s{c.w / density, c.h / density, c.w, c.h};
        expectpage(s, r.x / density, r.y / density, 0, 0);
        expectpage(s, (r.x + r.w - 1) / density, (r.y + r.h - 1) / density, 639, 479);
        // The black around the picture keeps to its edges.
        expectpage(s, 0, 0, 0, 0);
        expectpage(s, s.ww - 1, s.wh - 1, 639, 479);
        // Each page pixel's middle maps back onto that pixel.
        for (int p : {0, 1, 100, 319, 320, 479}) {
            int wx = 0, wy = 0;
            pagetowindow(s, p, p, wx, wy);
            expectpage(s, wx, wy, p, p);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowFit,
    ::testing::Values(fitcase{640, 480, 1, 0, 0}, fitcase{800, 600, 1, 80, 60}, fitcase{1024, 768, 1, 192, 144},
                      fitcase{1280, 720, 1, 320, 120}, fitcase{1280, 960, 2, 0, 0},
                      fitcase{1366, 768, 1, 363, 144}, fitcase{1600, 900, 1, 480, 210},
                      fitcase{1920, 1080, 2, 320, 60}, fitcase{1920, 1200, 2, 320, 120},
                      fitcase{2560, 1440, 3, 320, 0}, fitcase{3440, 1440, 3, 760, 0},
                      fitcase{3840, 2160, 4, 640, 120}),
    [](const ::testing::TestParamInfo<fitcase>& i) {
        return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
    });

TEST(WindowFitSmall, AWindowBelowThePageShowsItShrunkWhole) {
    const pagerect r = fitpage(320, 300);
    EXPECT_EQ(r.w, 320);
    EXPECT_EQ(r.h, 240);
    EXPECT_EQ(r.y, 30);
    expectpage({320, 300, 320, 300}, 319, 269, 638, 478);
}

// Alt+Enter without a window manager: the host said full screen, the
// drawable stayed 1280 x 960. The switch is not done, and the mouse keeps
// mapping through the window the player sees.
TEST(ScreenSwitch, ASwitchThatLeavesTheSizeIsNotDone) {
    screenswitch sw;
    EXPECT_EQ(sw.check(1280, 960, 0), screenswitch::waiting) << "nothing asked";
    sw.asked(1280, 960, 5000);
    EXPECT_TRUE(sw.pending());
    EXPECT_EQ(sw.check(1280, 960, 5000 + screenswitch::settleus - 1), screenswitch::waiting);
    EXPECT_EQ(sw.check(1280, 960, 5000 + screenswitch::settleus), screenswitch::notdone);
    EXPECT_FALSE(sw.pending());
    EXPECT_EQ(sw.check(1280, 960, 9000000), screenswitch::waiting) << "told once";
    // What the host claimed (1920 x 1080) is not what the mouse maps through.
    expectpage({1280, 960, 1280, 960}, 640, 480, 320, 240);
    expectpage({1280, 960, 1280, 960}, 1279, 959, 639, 479);
}

TEST(ScreenSwitch, ASwitchIsDoneWhenTheSizeChanges) {
    screenswitch sw;
    for (int i = 0; i < 3; ++i) {  // toggled to and fro
        const bool full = i % 2 == 0;
        sw.asked(full ? 1280 : 1920, full ? 960 : 1080, uint64_t(i) * 10);
        EXPECT_EQ(sw.check(full ? 1280 : 1920, full ? 960 : 1080, uint64_t(i) * 10 + 1), screenswitch::waiting);
        EXPECT_EQ(sw.check(full ? 1920 : 1280, full ? 1080 : 960, uint64_t(i) * 10 + 2), screenswitch::done);
        EXPECT_FALSE(sw.pending());
    }
}

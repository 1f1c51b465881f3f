// Pixels, lines and the page clear through the drawing table, and the
// buffer routines of the minimaps.
#include <set>
#include <utility>

#include "videofixture.h"

namespace {

using namespace videotest;
using point = std::pair<int, int>;

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshmachine();
        detectvbe(0);
        // A failure here ends SetUp and skips the test body, which would otherwise draw without a
        // mode set.
        ASSERT_EQ(setvbemode(0x101), 1);
        clearpages();
        retraceoff = 1;
    }

    // Every pixel of the active page that is not 0.
    static std::set<point> setpixels() {
        std::set<point> got;
        const uint8_t* p = activepage();
        for (int y = 0; y < machine::screenh; ++y)
            for (int x = 0; x < machine::screenw; ++x)
                if (p[size_t(y) * machine::screenw + size_t(x)]) got.insert({x, y});
        return got;
    }
};

// Each sloping or reversed pair must give the same pixels from either end. On 0,0 - 2,1 the middle
// pixel lies at y 0.5 and goes to row 1 in both directions.
TEST_F(DrawingTest, LinesSetTheirBresenhamPixels) {
    const struct {
        int x0, y0, x1, y1;
        std::set<point> want;
    } cases[] = {
        {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {2, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}}},
        {5, 5, 5, 5, {{5, 5}}},
        {3, 0, 3, 4, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {3, 4, 3, 0, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {0, 2, 3, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    };
    for (const auto& c : cases) {
        // setpixels looks at the whole page, so the line of the case before has to go first.
        wipeproc(0);
        strokeproc(c.x0, c.y0, c.x1, c.y1, 9);
        EXPECT_EQ(setpixels(), c.want) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

// Row 102 starts at byte 102 * 640 = 65280, so x 255 is the last byte of the first 64 KB bank and
// x 256 the first of the next. From 200 to 300 there are 101 pixels, both ends included.
TEST_F(DrawingTest, ALineAcrossABankBoundaryHasNoGap) {
    strokeproc(200, 102, 300, 102, 4);
    const auto got = setpixels();
    EXPECT_EQ(got.size(), 101u);
    EXPECT_TRUE(got.count({255, 102}) && got.count({256, 102}));
}

TEST_F(DrawingTest, PlotAndPeekGoToTheActivePage) {
    plotproc(639, 479, 77);
    EXPECT_EQ(peekproc(639, 479), 77u);
    // 479 * 640 + 639 = 307199, the last byte of the visible frame.
    EXPECT_EQ(page(0)[framebytes - 1], 77);
    selectdrawpage(1);
    EXPECT_EQ(peekproc(639, 479), 0u);
    plotproc(0, 0, 5);
    EXPECT_EQ(page(1)[0], 5);
    EXPECT_EQ(page(0)[0], 0);
    xorplotproc(0, 0, 3);
    // 5 xor 3 is 6.
    EXPECT_EQ(peekproc(0, 0), 6u);
}

TEST_F(DrawingTest, WipeClearsOnlyTheActivePage) {
    // The whole memory is filled, so that a write outside the chosen page would show.
    std::memset(machine::vram(), 7, machine::vramsize());
    selectdrawpage(1);
    wipeproc(3);
    for (size_t i = 0; i < framebytes; ++i) {
        ASSERT_EQ(page(1)[i], 3) << i;
        ASSERT_EQ(page(0)[i], 7) << i;
    }
    // A page takes 327680 bytes but the picture only 307200, and the wipe must leave the 20480
    // between them alone.
    EXPECT_EQ(page(1)[framebytes], 7);  // the slack after the page
}

TEST_F(DrawingTest, OffThePagePrimitivesAreCut) {
#ifndef NDEBUG
    // Debug builds stop at such a call.
    EXPECT_DEATH(plotproc(640, 0, 9), "outside the page");
    EXPECT_DEATH(strokeproc(10, 470, 10, 600, 2), "outside the page");
    // The calls below would stop a debug build too, so they are checked in release builds alone.
    return;
#endif
    // Page 1 serves as a guard while page 0 is active. Without the cut, x 640 in row 0 would land
    // on the first pixel of row 1.
    std::memset(page(1), 6, framebytes);
    plotproc(640, 0, 9);
    plotproc(0, 480, 9);
    plotproc(-1, 5, 9);
    EXPECT_EQ(peekproc(-1, 0), 0u);
    EXPECT_TRUE(setpixels().empty());
    // A line running off the bottom keeps its part on the page and never
    // reaches the next page.
    strokeproc(10, 470, 10, 600, 2);
    // Rows 470 to 479 remain.
    EXPECT_EQ(setpixels().size(), 10u);
    strokeproc(-100000000, 0, 5, 0, 2);  // nonsense: dropped
    for (size_t i = 0; i < framebytes; ++i) ASSERT_EQ(page(1)[i], 6) << i;
}

// A depth without routines leaves the table as it was: the 8-bit entries stay after 16, and an
// emptied table stays empty after 24.
TEST_F(DrawingTest, OtherDepthsLeaveTheTable) {
    filldrawroutines(16);
    EXPECT_EQ(plotproc, &plot8);
    resetdrawingfortest();
    filldrawroutines(24);
    EXPECT_EQ(plotproc, nullptr);
}

class BufferDrawTest : public ::testing::Test {
protected:
    uint8_t buf[10 * 20] = {};
    void SetUp() override {
        // The target holds 10 rows of 20 bytes, so it covers x 200-219 and y 100-109.
        resetdrawingfortest();
        setbufferdraw();
        buftarget = {100, 200, 10, buf, 20};  // origin y 100, x 200
    }
    uint8_t at(int x, int y) const { return buf[y * 20 + x]; }
    int count() const {
        int n = 0;
        for (uint8_t b : buf) n += b != 0;
        return n;
    }
};

TEST_F(BufferDrawTest, PointsLandRelativeToTheOrigin) {
    EXPECT_EQ(bufplotproc, &bufplot);
    bufplotproc(203, 104, 8);
    EXPECT_EQ(at(3, 4), 8);
    EXPECT_EQ(count(), 1);
}

TEST_F(BufferDrawTest, StrokesRunEitherWay) {
    bufstrokeproc(210, 101, 205, 101, 1);  // from 10 to 5
    for (int x = 0; x < 20; ++x) EXPECT_EQ(at(x, 1), x >= 5 && x <= 10 ? 1 : 0) << x;
    // The two y values differ, which makes the stroke vertical, and the second x of 999 plays no
    // part.
    bufstrokeproc(202, 108, 999, 103, 2);  // vertical in column x0
    for (int y = 0; y < 10; ++y) EXPECT_EQ(at(2, y), y >= 3 && y <= 8 ? 2 : 0) << y;
    EXPECT_EQ(count(), 6 + 6);
}

TEST_F(BufferDrawTest, PointsOutsideTheBufferAreDropped) {
    // These four points each lie one step beyond a different edge.
    bufplot(199, 100, 1);
    bufplot(220, 100, 1);
    bufplot(200, 99, 1);
    bufplot(200, 110, 1);
    bufstroke(150, 105, 250, 105, 3);
    bufstroke(205, 0, 205, 5000, 4);
    // The strokes fill row 5 with 20 pixels and column 5 with 10, and they share the pixel where
    // they cross: 20 + 10 - 1.
    EXPECT_EQ(count(), 20 + 9);
    buftarget.buffer = nullptr;
    bufplot(200, 100, 1);  // no buffer: nothing
}

}  // namespace

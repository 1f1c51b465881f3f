// Bar groups: the spread of a drag over the other bars, with and without
// locks, and the drawing of a bar's length.
#include <gtest/gtest.h>

#include "platform/videofixture.h"
#include "toolkit/bars.h"
#include "toolkit/dialog.h"

namespace {

// Bars of width 100 at x0 = 100 with the given lengths (values of 100).
std::vector<bar> group(std::initializer_list<float> lengths) {
    // The bars stand one under another, 10 rows apart and 6 high, so bar 1 covers y 10 to 16.
    // Width and maximum are both 100, which makes a length and its value the same number.
    std::vector<bar> g;
    int row = 0;
    for (float l : lengths) {
        bar b;
        b.x0 = 100, b.x1 = 200, b.y0 = int16_t(10 * row), b.y1 = int16_t(10 * row + 6);
        b.maximum = 100;
        b.value = l;
        // sizebar works the length out from x0, x1, maximum and value, so these are set first;
        // end, the x where the filled part stops, needs the length.
        sizebar(b);
        b.end = float(b.x0) + b.length;
        g.push_back(b);
        ++row;
    }
    return g;
}

// The locked entries are indices into lengths, and pointer is a screen x: as the bars start at
// 100, a pointer of 160 asks for a length of 60.
struct dragcase {
    const char* what;
    std::vector<float> lengths;
    std::vector<int> locked;
    int dragged;
    int pointer;  // x
    bool moved;
    std::vector<float> after;
};

TEST(BarGroup, ADragSpreadsOverTheOthersAsTheRulesSay) {
    // In the second case bar 0 grows by 46, a share of 23 for each other bar. The bar of 20 can
    // give no more than 20, so the bar of 30 gives 26 and keeps 4. In the last case 20 units are
    // freed; the bar of 95 takes 5 and the other takes 15.
    const dragcase cases[] = {
        {"grow, equal shares", {50, 30, 20}, {}, 0, 160, true, {60, 25, 15}},
        {"grow, one bar held at 0", {50, 30, 20}, {}, 0, 196, true, {96, 4, 0}},
        {"shrink, equal shares", {50, 30, 20}, {}, 0, 40 + 100, true, {40, 35, 25}},
        {"grow limited by a lock", {50, 30, 20}, {2}, 0, 190, true, {80, 0, 20}},
        {"grow within the lock's room", {50, 30, 20}, {2}, 0, 170, true, {70, 10, 20}},
        {"all others locked", {50, 30, 20}, {1, 2}, 0, 170, false, {50, 30, 20}},
        {"the dragged bar locked", {50, 30, 20}, {0}, 0, 170, false, {50, 30, 20}},
        {"pointer at the end", {50, 30, 20}, {}, 0, 150, false, {50, 30, 20}},
        {"a single bar follows", {50}, {}, 0, 177, true, {77}},
        // With a lock a shrink could push a bar past its width: it is held
        // full and the rest goes back to the dragged bar.
        {"shrink past a full bar", {20, 90, 0}, {2}, 0, 100, true, {10, 100, 0}},
        {"shrink, excess to the others", {40, 95, 5}, {}, 0, 120, true, {20, 100, 20}},
    };
    for (const dragcase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bar> g;
        for (float l : c.lengths) {
            std::vector<bar> one = group({l});
            one[0].y0 = int16_t(10 * g.size());
            g.push_back(one[0]);
        }
        for (int i : c.locked) g[size_t(i)].locked = 1;
        EXPECT_EQ(spreadbars(g, c.dragged, c.pointer), c.moved);
        float total = 0;
        for (size_t i = 0; i < g.size(); ++i) {
            EXPECT_NEAR(g[i].length, c.after[i], 1e-4) << "bar " << i;
            EXPECT_NEAR(g[i].end, 100 + g[i].length, 1e-4);
            EXPECT_NEAR(g[i].value, g[i].length, 1e-4);  // width and maximum both 100
            total += g[i].length;
        }
        float before = 0;
        for (float l : c.lengths) before += l;
        // A single bar has no partner to trade with, so its sum does change, here from 50 to 77.
        if (g.size() > 1) {
            EXPECT_NEAR(total, before, 1e-3);  // the group keeps its sum
        }
    }
}

TEST(BarGroup, ValuesFollowLengthsInProportion) {
    std::vector<bar> g = group({50, 30, 20});
    for (bar& b : g) b.maximum = 1000;  // values ten times the lengths
    // The values are set again once the maximum is 1000, so that a length of 50 stands for 500.
    // The drag to x = 160 then gives length 60 and value 600.
    for (bar& b : g) setbarvalue(b, b.length * 10);
    ASSERT_TRUE(spreadbars(g, 0, 160));
    EXPECT_FLOAT_EQ(g[0].value, 600);
    EXPECT_FLOAT_EQ(g[1].value, 250);
    EXPECT_FLOAT_EQ(g[2].value, 150);
}

TEST(BarHits, EdgesBelongToTheBar) {
    bar b = group({10})[0];
    // A hit counts on all four edges, x 100 to 200 and y 0 to 6, although drawing leaves out the
    // row y1.
    EXPECT_EQ(hitbar(b, 100, 0), 1);
    EXPECT_EQ(hitbar(b, 200, 6), 1);
    EXPECT_EQ(hitbar(b, 201, 3), 0);
    EXPECT_EQ(hitbar(b, 150, 7), 0);
}

class BarDrawing : public testing::Test {
protected:
    void SetUp() override { videotest::startup(); }
};

TEST_F(BarDrawing, AFractionalLengthFillsWholeColumnsOnly) {
    for (float length : {7.9f, 8.0f, 1.5f, 0.5f}) {
        SCOPED_TRACE(length);
        // Colour 5 marks pixels that drawbar did not touch; it differs from both the bar's 33 and
        // the 0 of its empty part.
        wipeproc(5);
        bar b = group({0})[0];
        b.colour = 33;
        // The length is set directly, without sizebar, so the fractions reach drawbar as they are:
        // 7.9 must fill 7 columns and 0.5 none.
        b.length = length;
        drawbar(b);
        int filled = int(length);
        uint8_t* p = activepage();
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = 98; x < 202; ++x) {
                uint8_t want = x < 100 || x >= 200 ? 5 : x < 100 + filled ? 33 : 0;
                ASSERT_EQ(p[y * 640 + x], want) << x << "," << y;
            }
        EXPECT_EQ(p[b.y1 * 640 + 100], 5);  // the bottom row is outside
    }
}

TEST_F(BarDrawing, TheDialogsDragRedrawsTheGroup) {
    dialog d;
    mousestate m;
    d.mouse = &m;
    d.bars = group({50, 30, 20});
    m.x = 160, m.y = 2, m.left = 1;
    EXPECT_EQ(rebalancebars(d, 0), 1);
    // Bar 0 now has length 60 and fills columns 100 to 159, so this is its last filled column.
    EXPECT_EQ(activepage()[2 * 640 + 159], d.bars[0].colour);
    EXPECT_EQ(activepage()[12 * 640 + 125], 0);  // bar 1 ends at 125 now
    // With the pointer exactly on the bar's end there is nothing to move, and the call reports 0
    // although the button is still down.
    m.x = int32_t(d.bars[0].end);
    EXPECT_EQ(rebalancebars(d, 0), 0);
}

}  // namespace

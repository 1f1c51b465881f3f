// The screen effects: how many frames each shows, which colours it loads,
// what it leaves in its area, and which generator it draws on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "platform/screeneffects.h"
#include "videofixture.h"

namespace {

class ScreenEffects : public testing::Test {
protected:
    void SetUp() override {
        videotest::startupwithkeyboard();
        for (int y = 0; y < 480; ++y) {
            std::vector<uint8_t> row(640);
            for (int x = 0; x < 640; ++x) row[size_t(x)] = uint8_t(17 + (x * 3 + y) % 200);
            blitrect(row.data(), 640, 1, 0, y);
        }
    }
    void TearDown() override {
        videotest::stopkeyboard();
    }
    static std::vector<uint8_t> area(int x, int y, int w, int h) {
        std::vector<uint8_t> b(size_t(w * h));
        grabrect(b.data(), x, y, x + w, y + h);
        return b;
    }
    static std::vector<uint8_t> picture(int w, int h, uint8_t seed) {
        std::vector<uint8_t> b(size_t(w * h));
        for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(20 + (i * seed) % 180);
        return b;
    }
    // Retraces passed while the effect ran; its palette write waits for one.
    template <class F>
    static uint64_t retraces(F effect) {
        const uint64_t before = machine::retracecount();
        effect();
        return machine::retracecount() - before;
    }
    static void expectentry(int index, uint8_t r, uint8_t g, uint8_t b) {
        const machine::rgb6 e = machine::dacentry(index);
        EXPECT_EQ(e.r, r) << index;
        EXPECT_EQ(e.g, g) << index;
        EXPECT_EQ(e.b, b) << index;
    }
};

TEST_F(ScreenEffects, ExplosionOfOneFrameGrowsOnceShrinksOnceAndPutsTheSquareBack) {
    const auto before = area(280, 200, 40, 40);
    const int32_t seed = fastseed;
    EXPECT_EQ(retraces([] { explosion(300, 220, 20, 1, 1); }), 1u + 2u);
    EXPECT_EQ(area(280, 200, 40, 40), before);
    EXPECT_NE(fastseed, seed);
    expectentry(1, 25, 0, 0);
    expectentry(16, 55, 7, 0);
    // Four frames: s = 1, 4, 7, 10 growing, 7, 5, 3, 1 shrinking.
    EXPECT_EQ(retraces([] { explosion(300, 220, 20, 4, 3); }), 1u + 8u);
    expectentry(1, 10, 63, 10);
    // Near an edge the square is clipped and still put back.
    const auto corner = area(0, 0, 20, 20);
    explosion(5, 5, 12, 3, 2);
    EXPECT_EQ(area(0, 0, 20, 20), corner);
}

TEST_F(ScreenEffects, CircleRevealsRunTheirRadiiAndLeaveTheImage) {
    const auto image = picture(40, 200, 7);
    // Half the larger side is 100: radii 1-139, shown from the third on.
    EXPECT_EQ(retraces([&] { growreveal(100, 100, 40, 200, image.data()); }), 1u + 137u + 1u);
    EXPECT_EQ(area(100, 100, 40, 200), image);
    for (int k = 1; k <= 16; ++k) expectentry(k, uint8_t(3 * k), uint8_t(2 * k), uint8_t(k));
    // Shrinking: 140 down to 1.
    const auto other = picture(40, 200, 11);
    EXPECT_EQ(retraces([&] { shrinkreveal(100, 100, 40, 200, other.data()); }), 1u + 138u + 1u);
    EXPECT_EQ(area(100, 100, 40, 200), other);
    // Areas of at least 86 x 86 keep a radius of 43 (60 radii).
    const auto big = picture(100, 90, 3);
    EXPECT_EQ(retraces([&] { growreveal(300, 100, 100, 90, big.data()); }), 1u + 58u + 1u);
    EXPECT_EQ(area(300, 100, 100, 90), big);
}

TEST_F(ScreenEffects, RimRevealShowsThirtyFramesAndKeepsTheLast) {
    const auto under = area(200, 200, 30, 30);
    std::vector<uint8_t> shape(30 * 30, 0);
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 25; ++x) shape[size_t(y * 30 + x)] = 40;
    EXPECT_EQ(retraces([&] { rimreveal(200, 200, 30, 30, shape.data()); }), 1u + 30u);
    const auto shown = area(200, 200, 30, 30);
    EXPECT_EQ(shown[0], under[0]);                   // transparent: the screen stays
    EXPECT_EQ(shown[size_t(15 * 30 + 15)], 1);       // the last disc, radius 1, at the centre
    EXPECT_EQ(shown[size_t(15 * 30 + 16)], 40);      // the shape around it
    expectentry(1, 0, 0, 0);
    expectentry(2, 7, 7, 7);
    expectentry(16, 63, 63, 63);
    // A shape of 100 shows only its last 59 radii.
    std::vector<uint8_t> wide(100 * 20, 9);
    EXPECT_EQ(retraces([&] { rimreveal(10, 10, 100, 20, wide.data()); }), 1u + 59u);
}

TEST_F(ScreenEffects, BurningCellEndsOnAKeyAndTakesIt) {
    const auto before = area(36, 36, 36, 36);
    // At most 100 frames of four retraces.
    EXPECT_EQ(retraces([] { burncell(36, 36); }), 1u + 400u);
    expectentry(2, 2, 5, 35);
    expectentry(5, 16, 2, 0);
    EXPECT_NE(area(36, 36, 36, 36), before);  // the last frame stays
    machine::tapkey(0x1E);
    machine::poll(machine::pollkind::input);
    ASSERT_EQ(keywaiting(), 1);
    EXPECT_EQ(retraces([] { burncell(100, 100); }), 1u);
    EXPECT_EQ(keywaiting(), 0);
}

int32_t specks = 0;
int32_t countingrandom(int32_t n) {
    ++specks;
    return n > 1 ? (specks % 3 == 0 ? 0 : 1) : 0;
}

TEST_F(ScreenEffects, SpeckRevealDrawsOnlyOnTheGeneratorGiven) {
    const auto image = picture(30, 20, 5);
    const int32_t seed = fastseed;
    specks = 0;
    speckreveal(50, 50, 30, 20, image.data(), countingrandom);
    EXPECT_EQ(fastseed, seed);
    EXPECT_GE(specks, 30 * 20 * 30);  // one draw at least per pixel and radius
    EXPECT_EQ(area(50, 50, 30, 20), image);
    // A waiting key ends it after the first radius and is taken.
    machine::tapkey(0x1E);
    machine::poll(machine::pollkind::input);
    specks = 0;
    const auto again = picture(30, 20, 9);
    speckreveal(50, 50, 30, 20, again.data(), countingrandom);
    EXPECT_LT(specks, 30 * 20 * 3);
    EXPECT_EQ(keywaiting(), 0);
    EXPECT_EQ(area(50, 50, 30, 20), again);
}

TEST_F(ScreenEffects, DissolveEndsOnTheImageAndWaitsForTheButton) {
    ASSERT_EQ(startmouse(), 1);
    machine::mouseevent(630, 470, 0);
    trackmouse();
    cursoroff();
    const auto image = picture(60, 40, 3);
    // Twenty passes, a retrace on the ten odd ones.
    EXPECT_EQ(retraces([&] { dissolvein(100, 100, 60, 40, image.data()); }), 10u);
    EXPECT_EQ(area(100, 100, 60, 40), image);
    // Entered with the button held: nothing before its release, and the
    // release ends no pass early.
    machine::mouseevent(630, 470, 1);
    trackmouse();
    machine::setscript("wait 30\nrelease 630 470\n");
    const uint64_t before = machine::tickcount();
    const auto other = picture(60, 40, 13);
    EXPECT_GE(retraces([&] { dissolvein(100, 100, 60, 40, other.data()); }), 30u + 10u);
    EXPECT_GE(machine::tickcount() - before, 30u);
    EXPECT_EQ(area(100, 100, 60, 40), other);
    // A key makes the first pass the last.
    machine::setscript("");
    machine::tapkey(0x1E);
    machine::poll(machine::pollkind::input);
    EXPECT_EQ(retraces([&] { dissolvein(100, 100, 60, 40, image.data()); }), 0u);
    EXPECT_EQ(keywaiting(), 1);
    EXPECT_EQ(area(100, 100, 60, 40), image);
    cursoron();
    stopmouse();
    resetmousefortest();
}

}  // namespace

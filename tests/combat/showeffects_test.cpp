// The show's effects on the screen: frames, colours, what they leave.
#include "combat/showeffects.h"
#include "showfixture.h"

namespace {

struct ShowEffects : showfixture {
    void SetUp() override
    {
        showfixture::SetUp();
        cursoroff();
        drawbattlescreen(b);
    }
    void TearDown() override
    {
        cursoron();
        showfixture::TearDown();
    }
    std::vector<uint8_t> strip() const { return area(0, 230, 640, 240); }
    template <class F>
    static uint64_t retraces(F effect)
    {
        const uint64_t before = machine::retracecount();
        effect();
        return machine::retracecount() - before;
    }
    static void expectentry(int e, int r, int g, int bl)
    {
        const machine::rgb6 c = machine::dacentry(e);
        EXPECT_EQ(c.r, r) << e;
        EXPECT_EQ(c.g, g) << e;
        EXPECT_EQ(c.b, bl) << e;
    }
};

int explosions = 0;

TEST_F(ShowEffects, FireGrowsTenFramesFadesTwentyAndLeavesTheScreen)
{
    const auto before = strip();
    // Every 8th of 80 growing frames, 20 fading ones of three, one to put
    // the patch back; the ramp's write waits for one more.
    EXPECT_EQ(retraces([&] { firefx(b.scene, 18, 80, 300, 100); }), 1u + 10u + 60u + 1u);
    EXPECT_EQ(strip(), before);
    expectentry(16, 60, 7, 0);
    expectentry(1, 0, 0, 0);
}

TEST_F(ShowEffects, BlastsSparksAndBoltsPutTheStripBack)
{
    const auto before = strip();
    explodefx(b.scene, 300, 100, 15, 4);
    EXPECT_EQ(strip(), before);
    expectentry(4, 45, 0, 0);
    volleyfx(b.scene, 200, 100, 1, 1, 2, 22);
    volleyfx(b.scene, 400, 100, 0, -1, 2, 30);
    expectentry(1, 60, 12, 6);
    burstfx(b.scene, 300, 120, 130, 200, -5, -10, 4, 5);
    beamfx(b.scene, 130, 45, 418, 65);
    blobfx(b.scene, 130, 40, 418, 65, 7);
    blobfx2(b.scene, 130, 45, 418, 65, 8);
    lightningfx(b.scene, 130, 45, 418, 65, 10, 5);
    EXPECT_EQ(strip(), before);
    // Effects at the screen's edges are cut to it.
    explodefx(b.scene, 2, 2, 15, 1);
    volleyfx(b.scene, 636, 238, 1, 1, 2, 22);
    burstfx(b.scene, 630, 5, 239, 50, 5, -10, 4, 5);
    EXPECT_EQ(strip(), before);
}

TEST_F(ShowEffects, ShortPathsDrawNothingButTheirImpacts)
{
    const auto before = strip();
    EXPECT_EQ(retraces([&] { rocketfx(b.scene, 200, 50, 200, 90); }), 0u);  // no way across
    EXPECT_EQ(retraces([&] { blobfx(b.scene, 100, 50, 104, 52, 7); }), 1u);  // only the ramp
    // A bolt shorter than 40 pixels: one small blast a strike, no pulse.
    explosions = 0;
    showfx.explode = [](battlescene&, int32_t, int32_t, int32_t size, int32_t hold) {
        EXPECT_EQ(size, 3);
        EXPECT_EQ(hold, 1);
        ++explosions;
    };
    EXPECT_EQ(retraces([&] { lightningfx(b.scene, 100, 50, 130, 70, 6, 3); }), 1u);
    EXPECT_EQ(explosions, 3);
    EXPECT_EQ(strip(), before);
}

TEST_F(ShowEffects, TheRocketFliesOverTheFiguresAndEndsOnTheScene)
{
    b.attackercount = 1;
    b.attackers[0].look = unitlook{1, 36, 0, 0};
    b.defendercount = 1;
    b.defenders[0].look = unitlook{2, 13, 0, 0};
    showformation(b);
    const auto standing = strip();
    EXPECT_GT(retraces([&] { rocketfx(b.scene, 118, 50, 418, 60); }), 10u);
    EXPECT_EQ(strip(), standing);
}

TEST(VolleyRamp, BrightAtTheMouthDarkAtTheRim)
{
    int32_t r[40];
    volleyramp(2, 22, r);  // L = 24: 12 steps over 24
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[23], 11);
    for (int p = 1; p < 24; ++p) EXPECT_GE(r[p], r[p - 1]);
    volleyramp(1, 5, r);  // L = 6: twelve values packed into 6
    EXPECT_EQ(r[6], 12);
    for (int p = 1; p < 6; ++p) EXPECT_GT(r[p], r[p - 1]);
    EXPECT_EQ(roundhalf(2.5f), 3);
    EXPECT_EQ(roundhalf(2.49f), 2);
}

}  // namespace

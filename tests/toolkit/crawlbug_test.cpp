// The spell books' crawling bug: its frames file, its pace, and the screen
// it leaves behind.
#include <gtest/gtest.h>

#include "platform/fastrandom.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "toolkit/crawlbug.h"
#include "toolkitfixture.h"

namespace {

class bugtest : public ::testing::Test {
protected:
    void SetUp() override {
        videotest::startup();
        resetbugfortest();
        tktest::pattern();
    }
    void TearDown() override { resetbugfortest(); }
};

void ticks(int n) {
    uint64_t until = machine::tickcount() + uint64_t(n);
    while (machine::tickcount() < until) machine::idle();
}

TEST_F(bugtest, StartsFromItsFramesFile) {
    initbug("dlgs\\bug.fin");
    EXPECT_TRUE(bug.started);
    EXPECT_GE(bug.frames.size(), 31u);
    EXPECT_EQ(bug.W, bug.w + 20);
    EXPECT_EQ(bug.w % 2, 0);
    exitbug();
    EXPECT_FALSE(bug.started);
}

TEST_F(bugtest, OneStepPerTwoTicks) {
    initbug("dlgs\\bug.fin");
    ticks(3);
    int32_t seed = fastseed;
    movebug();
    int32_t afterfirst = fastseed;
    movebug();  // the step timer has not run out again
    EXPECT_NE(afterfirst, seed);
    EXPECT_EQ(fastseed, afterfirst);
    exitbug();
}

TEST_F(bugtest, HidingAndShowingLeavesTheScreen) {
    std::vector<uint8_t> before = tktest::page();
    initbug("dlgs\\bug.fin");
    showbug();
    EXPECT_NE(tktest::page(), before);  // the bug is drawn
    hidebug();
    EXPECT_EQ(tktest::page(), before);
    showbug();
    hidebug();
    EXPECT_EQ(tktest::page(), before);
    exitbug();
}

TEST_F(bugtest, WanderingLeavesNoTrailAndStaysInItsArea) {
    std::vector<uint8_t> before = tktest::page();
    initbug("dlgs\\bug.fin");
    showbug();
    const int x0 = bug.winx, y0 = bug.winy;
    bool moved = false;
    // Past the first rest (1,200 ticks) it dashes off and wanders.
    for (int i = 0; i < 1500; ++i) {
        ticks(2);
        movebug();
        moved = moved || bug.winx != x0 || bug.winy != y0;
        EXPECT_GE(bug.winx, 0);
        EXPECT_LE(bug.winx + bug.W, 640);
    }
    EXPECT_TRUE(moved);
    hidebug();
    EXPECT_EQ(tktest::page(), before);
    exitbug();
}

TEST(bugfile, AShortFileEndsTheGame) {
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            videotest::startup();
            initbug("dlgs\\warn.fin");
        },
        testing::ExitedWithCode(1), "Error opening dlgs.bug\\.fin");
}

}  // namespace

// The spell books' crawling bug: its frames file, its pace, and the screen
// it leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>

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

// The bug with its centre at (x, y), facing a heading, about to step.
void placebug(int32_t x, int32_t y, uint8_t heading, uint8_t behaviour) {
    initbug("dlgs\\bug.fin");
    bug.winx = x - bug.W / 2, bug.winy = y - bug.H / 2;
    bug.centrex = x, bug.centrey = y;
    bug.heading = heading;
    bug.behaviour = behaviour;
    for (bugpoint& p : bug.waypoints) p = bugpoint{};
    ticks(3);
}

// A dash walks to its target: the heading turns a step towards it while
// the bug steps, and the legs swing twice (once for the dash, once for
// the walk).
TEST_F(bugtest, ADashTurnsAsWellAsStepsAndSwingsItsLegsTwice) {
    placebug(300, 240, 192, bugdashing);  // facing right
    bug.waypoints[19] = {360, 210, 0};  // ahead, 18 steps round to the left
    bug.frame = 5, bug.swing[0] = 1;
    const int32_t x0 = bug.winx, y0 = bug.winy;
    movebug();
    EXPECT_EQ(bug.behaviour, bugdashing);
    EXPECT_EQ(bug.heading, 193);
    EXPECT_EQ(bug.winx, x0 + 2);
    EXPECT_EQ(bug.winy, y0 - 2);
    EXPECT_EQ(bug.frame, 7);
    exitbug();
}

// Each wandering step draws a new point, also while a route is walked.
TEST_F(bugtest, EveryWanderingStepDrawsAPoint) {
    placebug(300, 240, 192, bugwandering);
    bug.waypoints[0] = {320, 240, 0};
    bug.waypoints[19] = {400, 240, 0};
    const int32_t seed = fastseed;
    int32_t x, y;
    do {
        x = 70 + fastrandom(460);
        y = 70 + fastrandom(320);
    } while (std::abs(x - bug.restx) < 50 && std::abs(y - bug.resty) < 50);
    const int32_t drawn = fastseed;
    fastseed = seed;
    movebug();
    EXPECT_EQ(fastseed, drawn);
    EXPECT_EQ(bug.waypoints[19].x, 400);  // the route goes on
    exitbug();
}

// Facing away from its target, the planned bug turns ahead: the first
// waypoint is a plain try towards the target (wild tries after refusals
// go either way), whatever the random numbers.
TEST_F(bugtest, ARouteTurnsAheadTowardsAPointFarRound) {
    placebug(245, 243, 64, bugwatching);  // facing left, the target right
    for (int32_t seed : {1, 2, 3, 77, 1234, 4321, 9999, 31337}) {
        SCOPED_TRACE(seed);
        fastseed = seed;
        routebug(545, 243);
        const bugpoint& p = bug.waypoints[0];
        EXPECT_GE(p.x, 245);
        EXPECT_LT(p.x, 275);
        EXPECT_LE(p.y, 243);
        EXPECT_GT(p.y, 213);
        EXPECT_EQ(bug.heading, 64);  // the real heading stays
        EXPECT_EQ(bug.centrex, 245);
    }
    exitbug();
}

// The tries of a waypoint: a turn above 20 is refused (10 plain tries,
// wild up to 50, then taken) unless the point lies on the border; the
// last waypoint before the target must face the target too (30 plain
// tries, wild up to 60).
TEST(bugroute, TheTriesOfAWaypoint) {
    struct row {
        int waypoint, tries;
        int32_t turn;
        bool edge;
        int32_t aim;
        bool refused, wild;
    } rows[] = {
        {3, 0, 20, false, 0, false, false},  {3, 0, -21, false, 0, true, false}, {3, 9, 30, false, 0, true, false},
        {3, 10, 30, false, 0, true, true},   {3, 49, 30, false, 0, true, true},  {3, 50, 30, false, 0, false, true},
        {3, 0, 30, true, 0, false, false},   {17, 0, 5, false, 90, false, false}, {18, 0, 5, false, 21, true, false},
        {18, 29, 5, false, -40, true, false}, {18, 30, 5, false, 40, true, true}, {18, 59, 5, false, 40, true, true},
        {18, 60, 5, false, 40, false, true}, {18, 0, 5, false, 20, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.waypoint << " try " << r.tries);
        EXPECT_EQ(routerefused(r.waypoint, r.tries, r.turn, r.edge, r.aim), r.refused);
        EXPECT_EQ(routewild(r.waypoint, r.tries), r.wild);
    }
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

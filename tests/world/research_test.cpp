/*
 * Follows a research record from its start values to the point where all seven areas are finished,
 * and then the player record that holds one. researchprogress spreads an effort over the areas by
 * their fractions and aptitudes, adds points and raises levels when a bar is passed.
 * researchbreakthrough raises one area directly, and an area reaching level 5 is closed and its
 * fraction shared out. The fractions should therefore go on adding up to 1 while areas are open.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/player.h"
#include "world/random.h"
#include "world/research.h"

namespace {

// Seeding comes before initresearch, so each record starts from the same place in the random
// sequence and the tests do not depend on their order.
research fresh(int race) {
    research r;
    seedrandom(1);
    initresearch(r, race, false);
    return r;
}

float sum(const research& r) {
    float s = 0;
    for (float f : r.fractions) s += f;
    return s;
}

}  // namespace

TEST(WorldResearch, StartValues) {
    research r = fresh(1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(r.levels[i], 0);
        EXPECT_GE(r.thresholds[i], 1900);
        EXPECT_LE(r.thresholds[i], 2899);
        // Five areas at 0.14 and two at 0.15 make 0.70 + 0.30 = 1.
        EXPECT_FLOAT_EQ(r.fractions[i], (i == 3 || i == 4) ? 0.15f : 0.14f);
    }
    EXPECT_FLOAT_EQ(r.aptitudes[2], 1.0f);
    research none = fresh(8);
    for (float a : none.aptitudes) EXPECT_EQ(a, 0.0f);
}

TEST(WorldResearch, EffortAndDiminishingReturns) {
    // An effort of 200 gives 200 x 0.14 = 28 points in full. For 1000 the share would be 140 but
    // only 130 arrive, and 0.5 gives 0.07, which is cut to 0.
    const struct {
        float effort;
        int gain;
    } cases[] = {{200.0f, 28}, {1000.0f, 130}, {0.5f, 0}};
    for (auto& c : cases) {
        research r = fresh(1);
        r.aptitudes[0] = 1.0f;
        researchprogress(r, c.effort);
        EXPECT_EQ(r.points[0], c.gain) << c.effort;
    }
}

// With a threshold of 2000 the first level comes at 2461 points and the second at 5703, so the bar
// rises with the level. The fresh flag speaks only for the latest call: it is 1 after the gain and
// back to 0 after a call without one.
TEST(WorldResearch, Thresholds) {
    research r = fresh(1);
    for (int& t : r.thresholds) t = 2000;
    r.points[0] = 2460;
    researchprogress(r, 1.0f);  // adds less than one point to each area
    EXPECT_EQ(r.levels[0], 0);
    r.points[0] = 2461;
    researchprogress(r, 1.0f);
    EXPECT_EQ(r.levels[0], 1);
    EXPECT_EQ(r.fresh, 1);
    r.points[0] = 5702;
    researchprogress(r, 1.0f);
    EXPECT_EQ(r.levels[0], 1);
    EXPECT_EQ(r.fresh, 0);
    r.points[0] = 5703;
    researchprogress(r, 1.0f);
    EXPECT_EQ(r.levels[0], 2);
}

TEST(WorldResearch, ClosingAnAreaHandsItsFractionOn) {
    research r = fresh(1);
    r.levels[3] = 4;
    // Areas are numbered from 1 here, so area 4 is index 3. Its 0.15 goes out in steps of 0.01:
    // index 0 gets three and ends at 0.17, index 5 gets two and ends at 0.16.
    researchbreakthrough(r, 4);
    EXPECT_EQ(r.levels[3], 5);
    EXPECT_EQ(r.finished[3], 1);
    EXPECT_EQ(r.fractions[3], 0.0f);
    EXPECT_NEAR(sum(r), 1.0f, 1e-5);
    // 15 steps over six open areas in the order 0, 1, 2, 4, 6, 5: three each
    // for the first three, two each for the rest.
    EXPECT_NEAR(r.fractions[0], 0.17f, 2e-3);
    EXPECT_NEAR(r.fractions[4], 0.17f, 2e-3);
    EXPECT_NEAR(r.fractions[5], 0.16f, 2e-3);
}

TEST(WorldResearch, AllDoneStopsBreakthroughs) {
    research r = fresh(1);
    for (int i = 0; i < 6; ++i) r.levels[i] = 5;
    r.levels[6] = 4;
    researchbreakthrough(r, 7);
    EXPECT_EQ(r.alldone, 1);
    // Cleared by hand so that a breakthrough that still took effect would show.
    r.fresh = 0;
    researchbreakthrough(r, 1);
    EXPECT_EQ(r.fresh, 0);
}

TEST(WorldResearch, GodModeHasAllLevelsButNotAllDone) {
    research r;
    initresearch(r, 2, true);
    for (int l : r.levels) EXPECT_EQ(l, 5);
    // With alldone left at 0, progress keeps running and adding points, though no level may pass
    // 5.
    EXPECT_EQ(r.alldone, 0);
    researchprogress(r, 5000.0f);
    for (int l : r.levels) EXPECT_EQ(l, 5);
    EXPECT_GT(r.points[0], 0);
    EXPECT_FLOAT_EQ(r.fractions[3], 0.15f);
}

TEST(WorldResearch, ManyTurnsReachTheEnd) {
    research r = fresh(4);
    for (int turn = 0; turn < 5000 && !r.alldone; ++turn) researchprogress(r, 3000.0f);
    EXPECT_EQ(r.alldone, 1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(r.finished[i], 1);
}

TEST(WorldPlayer, FreshRecordAndGodMode) {
    player p;
    initplayer(p);
    EXPECT_EQ(p.bronze, 250);
    EXPECT_EQ(p.iron, 0);
    EXPECT_EQ(p.mithril, 0);
    EXPECT_EQ(p.food, 250);
    EXPECT_EQ(p.magicpoints, 250);
    EXPECT_EQ(p.race, 8);
    EXPECT_FLOAT_EQ(p.shareproduction + p.shareresearch + p.sharelevel + p.sharemagic, 1.0f);
    EXPECT_FLOAT_EQ(costfactor(p.costlevel), 1.0f);
    EXPECT_EQ(p.researchrecord, nullptr);
    setupplayer(p, 3, true);
    EXPECT_EQ(p.race, 3);
    EXPECT_EQ(p.bronze, godstock);
    EXPECT_EQ(p.food, godstock);
    ASSERT_NE(p.researchrecord, nullptr);
    EXPECT_EQ(p.researchrecord->levels[0], 5);
}

TEST(WorldPlayer, CostFactors) {
    const struct {
        // A fraction such as 2.5 is accepted and gives 1.15. Outside 0 to 6 the factor is the
        // neutral 1.0, which already holds for 6.5.
        float level, factor;
    } cases[] = {{0, 1.5f}, {1, 1.3f}, {2.5f, 1.15f}, {3, 1.0f}, {4, 0.6f},
                 {5, 0.45f}, {6, 0.3f}, {6.5f, 1.0f}, {7, 1.0f}, {9, 1.0f}, {-2, 1.0f}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(costfactor(c.level), c.factor) << c.level;
}

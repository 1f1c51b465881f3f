// Reach maps on small fixtures, the dig route and the strike test.
#include <gtest/gtest.h>

#include "ai/reach.h"
#include "aitesting.h"

using namespace aitest;

namespace {

struct fixture {
    std::unique_ptr<gamestate> gs = makegame(3, 2);
    aiplayer& ai = *gs->ai[0];
    uint8_t& at(int l, int r, int c) { return gs->map[l][r][c].known[0]; }
    void floor(int l, int r0, int r1, int c0, int c1) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) setterrain(*gs, l, r, c, 1);
    }
};

}  // namespace

TEST(AiReach, NoMovesReachesOnlyTheStart) {
    fixture f;
    f.floor(2, 10, 20, 10, 20);
    unitgroup* g = group(*f.gs, 0, 2, 15, 15, 1, 8);
    f.at(2, 15, 16) = 'm';
    aigroupreach(f.ai, *g, 0);
    EXPECT_EQ(f.at(2, 15, 15), 0);
    EXPECT_EQ(f.at(2, 15, 16), 'm');
}

TEST(AiReach, PointReachStepsAndHoles) {
    fixture f;
    f.floor(2, 10, 20, 10, 20);
    f.floor(3, 10, 20, 10, 20);
    setterrain(*f.gs, 2, 12, 15, 24);  // a hole down two steps away
    f.at(2, 16, 16) = reachgoal;
    aipointreach(f.ai, 2, 10 + 4, 15, 6);
    EXPECT_EQ(f.at(2, 14, 15), 0);
    EXPECT_EQ(f.at(2, 13, 15), 1);
    EXPECT_EQ(f.at(2, 14, 18), 3);
    EXPECT_EQ(f.at(2, 12, 15), 2);
    EXPECT_EQ(f.at(3, 12, 15), 3);  // reached at wave 1: the other end gets 1 + 2
    EXPECT_EQ(f.at(3, 11, 15), 4);
    EXPECT_EQ(f.at(2, 16, 16), reachgoal);
    EXPECT_EQ(f.at(2, 14, 9), reachblocked);  // rock inside the window
    aiwipe(f.ai, 1, 3, 8, 20, 9, 21);
    EXPECT_EQ(f.at(2, 13, 15), reachblocked);
    EXPECT_EQ(f.at(2, 16, 16), reachgoal);
}

TEST(AiReach, EnclosedDistanceMap) {
    fixture f;
    f.floor(0, 5, 6, 5, 6);
    f.floor(4, 30, 40, 30, 40);
    aidistancemap(f.ai, 0, 5, 5);
    EXPECT_EQ(f.at(0, 5, 5), 0);
    EXPECT_EQ(f.at(0, 6, 6), 1);
    EXPECT_EQ(f.at(4, 35, 35), worldopen);
    EXPECT_EQ(f.at(1, 35, 35), worldblocked);
}

TEST(AiReach, StoneCostsByCaveLiving) {
    const int expected[6] = {5, 4, 4, 3, 3, 2};
    for (int k = 0; k < 6; ++k) {
        fixture f;
        f.gs->players[0].researchrecord->levels[areacaveliving] = int16_t(k);
        setterrain(*f.gs, 1, 20, 20, 1);
        setterrain(*f.gs, 1, 20, 21, 1);
        aidigmap(f.ai, 1, 20, 20);
        EXPECT_EQ(f.at(1, 20, 21), 1);
        EXPECT_EQ(f.at(1, 19, 19), expected[k]) << k;
    }
}

TEST(AiReach, DigRouteWalksDownTheMap) {
    fixture f;
    setterrain(*f.gs, 1, 20, 20, 1);
    aidigmap(f.ai, 1, 20, 20);
    unitgroup* g = group(*f.gs, 0, 1, 23, 23, 1, 22);
    aidigroute(f.ai, *g, 20, 20);
    ASSERT_EQ(g->orderlength, 6);
    EXPECT_STREQ(g->orderstring.get(), "x7x7x7");
    // Far away: at most 26 steps.
    unitgroup* far = group(*f.gs, 0, 1, 50, 50, 1, 22);
    aidigroute(f.ai, *far, 20, 20);
    EXPECT_LE(far->orderlength, 52);
    EXPECT_EQ(far->orderlength % 2, 0);
}

TEST(AiReach, StrongDefendersBlockTheWave) {
    fixture f;
    f.floor(2, 10, 20, 10, 20);
    unitgroup* g = group(*f.gs, 0, 2, 15, 15, 1, 8);
    for (int i = 0; i < 8; ++i) group(*f.gs, 1, 2, 15, 17, 2, 14, 67);
    for (int mode : {0, 1, 2}) {
        f.ai.reachmode = uint8_t(mode);
        aigroupreach(f.ai, *g, 4);
        EXPECT_EQ(f.at(2, 15, 17), reachblocked) << mode;
        EXPECT_EQ(f.at(2, 15, 18), 3) << mode;  // around them
        aiwipe(f.ai, 1, 3, 10, 20, 10, 20);
    }
}

TEST(AiReach, WorthStriking) {
    fixture f;
    f.floor(2, 10, 20, 10, 20);
    EXPECT_EQ(aiworthstriking(f.ai, 2, 12, 12), 1);  // nobody there
    group(*f.gs, 1, 2, 12, 12, 5);
    int passed = 0;
    for (int32_t s = 1; s <= 200; ++s) {
        seedrandom(s);
        const int expected = randomint(100) + 1 < 30 ? 0 : 1;
        seedrandom(s);
        EXPECT_EQ(aiworthstriking(f.ai, 2, 12, 12), expected);
        passed += expected == 0;
    }
    EXPECT_GT(passed, 0);
    group(*f.gs, 1, 2, 12, 12, 5, 8, 67);  // armour: always worth it
    EXPECT_EQ(aiworthstriking(f.ai, 2, 12, 12), 1);
}

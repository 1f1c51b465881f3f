// The research plan from temperament, focus, stance and levels.
#include <gtest/gtest.h>

#include "ai/researchplan.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Each test sets a computer's temperament, focus, stance and research levels, runs the planner,
// and checks the fractions it writes into the player's research record. The planner may draw from
// the shared random generator, so tests that depend on a draw seed it just before planning.
// Fractions add up to one, or to zero when nothing is left to research.
struct fixture {
    std::unique_ptr<gamestate> gs = makegame(2, 1);
    aiplayer& ai = *gs->ai[0];
    research& r = *gs->players[0].researchrecord;

    void levels(std::initializer_list<int> lv) {
        int i = 0;
        for (int v : lv) r.levels[i++] = int16_t(v);
    }
    float sum() const {
        float s = 0;
        for (float f : r.fractions) s += f;
        return s;
    }
};

}  // namespace

TEST(AiResearch, WarlikeAtPeaceStartsWithCaveLiving) {
    fixture f;
    f.ai.temperament = 'w';
    f.ai.stance = 'p';
    f.levels({0, 0, 0, 0, 0, 0, 0});
    aiplanresearch(f.ai);
    EXPECT_EQ(f.r.fractions[areacaveliving], 1.0f);
    EXPECT_EQ(f.sum(), 1.0f);
}

TEST(AiResearch, WarlikeAtWarSplitsWeaponsAndCaveLiving) {
    fixture f;
    f.ai.temperament = 'w';
    f.ai.stance = 'w';
    f.levels({0, 0, 0, 0, 0, 0, 0});
    int32_t s = 1;
    // Looks for a seed whose first draw of two is 0, the draw that leads to the split checked
    // below.
    for (; s < 1000; ++s) {
        seedrandom(s);
        if (randomint(2) == 0) break;
    }
    // The search used up that draw, so the seed is set again for the planner to meet it.
    seedrandom(s);
    aiplanresearch(f.ai);
    EXPECT_EQ(f.r.fractions[areaweapons], 0.75f);
    EXPECT_EQ(f.r.fractions[areacaveliving], 0.25f);
}

TEST(AiResearch, EverythingDoneHandsResearchToProduction) {
    for (char focus : {'e', 'v', 't', 'n'}) {
        fixture f;
        f.ai.temperament = 'w';
        f.ai.researchfocus = focus;
        f.levels({5, 5, 5, 5, 5, 5, 5});
        player& p = f.gs->players[0];
        p.shareproduction = 0.2f;
        p.shareresearch = 0.7f;
        seedrandom(3);
        aiplanresearch(f.ai);
        EXPECT_EQ(f.sum(), 0.0f) << focus;
        EXPECT_EQ(f.ai.researchdone, 1);
        // Production takes over the whole research share: 0.2 and 0.7 make 0.9, compared with a
        // tolerance for float rounding.
        EXPECT_FLOAT_EQ(p.shareproduction, 0.9f);
        EXPECT_EQ(p.shareresearch, 0.0f);
    }
}

TEST(AiResearch, AdvarNeverTakesEnginesEarly) {
    const int races[2] = {6, 1};
    for (int32_t seed = 1; seed < 200; ++seed) {
        auto gs = makegame(2, 1, races);
        aiplayer& ai = *gs->ai[0];
        research& r = *gs->players[0].researchrecord;
        ai.temperament = 'w';
        // Odd seeds plan at war and even ones at peace, so both stances are tried.
        ai.stance = seed % 2 ? 'w' : 'p';
        const int16_t lv[7] = {3, 0, 1, 0, 0, 2, 1};
        for (int i = 0; i < 7; ++i) r.levels[i] = lv[i];
        seedrandom(seed);
        aiplanresearch(ai);
        EXPECT_EQ(r.fractions[areaengines], 0.0f) << seed;
    }
}

TEST(AiResearch, MagicMindedFollowsItsFocus) {
    fixture f;
    f.ai.temperament = 'm';
    f.ai.researchfocus = 'e';
    f.levels({0, 0, 0, 2, 0, 0, 4});
    aiplanresearch(f.ai);
    EXPECT_EQ(f.r.fractions[areaearthmagic], 0.75f);
    EXPECT_EQ(f.r.fractions[areascrying], 0.25f);
    // Planning again on the same record must also wipe the 0.75 and 0.25 of the first plan.
    f.ai.researchfocus = 'n';
    aiplanresearch(f.ai);
    EXPECT_EQ(f.sum(), 0.0f);
}

TEST(AiResearch, TheRandomChoiceAlwaysEnds) {
    for (int32_t seed = 1; seed < 300; ++seed) {
        fixture f;
        f.ai.temperament = "wsm"[seed % 3];
        // Temperament and focus run through their twelve pairs every twelve seeds.
        f.ai.researchfocus = "evtn"[seed % 4];
        f.ai.stance = seed % 2 ? 'w' : 'p';
        seedrandom(seed);
        // Drawn after seeding, so one seed fixes both the levels and the planner's later draws.
        for (int i = 0; i < 7; ++i) f.r.levels[i] = int16_t(randomint(6));
        aiplanresearch(f.ai);
        float s = f.sum();
        EXPECT_TRUE(s == 0.0f || s == 1.0f) << seed;
    }
}

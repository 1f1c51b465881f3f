// Threat decay, the stance from threats and the budget shares.
#include <gtest/gtest.h>

#include "ai/stance.h"
#include "ai/zones.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Checks how computer player 0 turns threats into a stance and a stance into budget shares, and
// how threats fade from turn to turn. The fixture gives each of the three players a city, because
// aichoosestance sets the threat of a player without cities to zero. The tests write their inputs
// straight into the aiplayer, so a second call within a test starts from what the first one left.
struct fixture {
    std::unique_ptr<gamestate> gs = makegame(3, 2);
    aiplayer& ai = *gs->ai[0];
    player& p = gs->players[0];
    fixture() {
        for (int q = 0; q < 3; ++q) {
            auto c = makeowned<city>();
            appendnode(gs->cityhead[q], gs->citytail[q], gs->citycursor[q], std::move(c));
        }
    }
    void levels(std::initializer_list<int> lv) {
        int i = 0;
        for (int v : lv) p.researchrecord->levels[i++] = int16_t(v);
    }
    // The first four shares divide one budget and must add up to 1, as in 0.1 + 0.85 + 0.05 + 0;
    // mining stands outside that sum.
    void expectshares(float prod, float res, float level, float magic, float mining) {
        EXPECT_FLOAT_EQ(p.shareproduction, prod);
        EXPECT_FLOAT_EQ(p.shareresearch, res);
        EXPECT_FLOAT_EQ(p.sharelevel, level);
        EXPECT_FLOAT_EQ(p.sharemagic, magic);
        EXPECT_FLOAT_EQ(p.sharefifth, mining);
        EXPECT_NEAR(p.shareproduction + p.shareresearch + p.sharelevel + p.sharemagic, 1.0f, 1e-5);
    }
};

}  // namespace

TEST(AiStance, WarFromThreat) {
    fixture f;
    f.ai.ownthreat = 10;
    f.ai.threat[1] = 20;
    f.ai.armyshare[1] = 0.5f;
    f.ai.aiownstrength = 200;
    f.ai.threatscale = 25;
    f.ai.stance = 'p';
    aichoosestance(f.ai, *f.gs);  // S 25, W 31.25
    EXPECT_EQ(f.ai.stance, 'w');
    f.ai.stance = 'p';
    f.ai.aiownstrength = 100;  // too weak to judge: kept
    aichoosestance(f.ai, *f.gs);
    EXPECT_EQ(f.ai.stance, 'p');
}

TEST(AiStance, WarOnOnePlayer) {
    fixture f;
    f.ai.ownthreat = 100;
    f.ai.threat[1] = 90;
    f.ai.threat[2] = 10;
    f.ai.aiownstrength = 200;
    f.ai.threatscale = 25;
    aichoosestance(f.ai, *f.gs);
    EXPECT_EQ(f.ai.stance, 'g');
    EXPECT_EQ(f.ai.targetplayer, 1);
    // 90 of 90 + 50 is about 0.64, where 90 of 90 + 10 gave 0.9; ownthreat stays at 100, so the
    // share rests on the threat entries.
    f.ai.threat[2] = 50;  // the target's share falls below 0.7
    aichoosestance(f.ai, *f.gs);
    EXPECT_EQ(f.ai.stance, 'w');
}

TEST(AiStance, NeverAtWarStaysAndCitylessPlayersCountNothing) {
    fixture f;
    f.ai.aiownstrength = 1000;
    f.ai.threatscale = 25;
    aichoosestance(f.ai, *f.gs);
    EXPECT_EQ(f.ai.stance, 'n');
    f.gs->cityhead[2].reset();
    f.ai.threat[2] = 40;
    aichoosestance(f.ai, *f.gs);
    EXPECT_EQ(f.ai.threat[2], 0);
}

TEST(AiStance, Budgets) {
    fixture f;
    f.levels({0, 0, 0, 0, 0, 0, 0});
    f.ai.stance = 'n';
    aisetbudget(f.ai);
    f.expectshares(0.1f, 0.85f, 0.05f, 0.0f, 0.2f);
    f.ai.temperament = 'm';
    aisetbudget(f.ai);
    EXPECT_EQ(f.p.sharefifth, 0.0f);
    f.ai.temperament = 'w';
    f.ai.stance = 'w';
    f.levels({0, 0, 0, 3, 0, 0, 0});
    aisetbudget(f.ai);
    f.expectshares(0.65f, 0.15f, 0.0f, 0.2f, 0.15f);
    // Once research is done its 0.15 is split evenly: production gets 0.65 + 0.075, magic 0.2 +
    // 0.075.
    f.ai.researchdone = 1;
    aisetbudget(f.ai);
    f.expectshares(0.725f, 0.0f, 0.0f, 0.275f, 0.15f);
}

TEST(AiStance, DecayBeforeTheSurvey) {
    for (auto [stance, expected] : {std::pair{'p', 9}, std::pair{'w', 12}}) {
        fixture f;
        // With zones just reset and no units on the map the survey adds no threat, so the results
        // show the decay alone.
        airesetzones(f.ai);
        f.ai.stance = stance;
        f.ai.ownthreat = 15;
        f.ai.threat[1] = 15;
        aiassessturn(f.ai, *f.gs);
        EXPECT_EQ(f.ai.ownthreat, expected);
        EXPECT_EQ(f.ai.threat[1], expected);
        EXPECT_EQ(f.ai.threat[0], 0);
    }
}

// The computer player's record: construction, personality by race, release.
#include <gtest/gtest.h>

#include "aitesting.h"

using namespace aitest;

namespace {

// A seed whose first draws are the given numbers of the given ranges.
int32_t seedfor(std::initializer_list<std::pair<int, int>> draws) {
    // Seeds are tried upward from 1. The generator is reseeded for each one, so a failed try
    // leaves nothing behind; after the first mismatch the && stops further draws.
    for (int32_t s = 1; s < 100000; ++s) {
        seedrandom(s);
        bool ok = true;
        for (auto [range, value] : draws) ok = ok && randomint(range) == value;
        if (ok) return s;
    }
    // No seed gave the draws. As the search starts at 1, -1 cannot be mistaken for a found seed.
    return -1;
}

// Seeds after setupplayer, so the draws made while building the record are the first ones of the
// seed. The new record replaces the one in gs.ai[0], where the caller can read its other letters.
char temperament(gamestate& gs, int race, int32_t seed) {
    setupplayer(gs.players[0], race, false);
    seedrandom(seed);
    aiplayer& ai = makecomputerplayer(gs, 0, 0);
    return ai.temperament;
}

}  // namespace

TEST(AiPlayer, NewObject) {
    auto gs = makegame(2, 1);
    aiplayer& ai = *gs->ai[0];
    EXPECT_EQ(ai.stance, 'n');
    EXPECT_EQ(ai.citiesfounded, 1);
    EXPECT_EQ(ai.workercount, 0);
    EXPECT_EQ(ai.selfindex, 0);
    EXPECT_EQ(ai.playercount, 2);
    EXPECT_EQ(countmembers(*ai.scratchgroup), 11);
    EXPECT_EQ(ai.scratchgroup->membercursor, ai.scratchgroup->lastmember);
    for (int p = 0; p < playerslots; ++p) {
        EXPECT_EQ(ai.threat[p], 0);
        EXPECT_EQ(ai.armyshare[p], 0.0f);
        EXPECT_EQ(ai.intel[p].population, 0);
    }
    // The record points into the game state and holds no copies, so it is only valid while that
    // state stays where it is.
    EXPECT_EQ(ai.playerrecord, &gs->players[0]);
    EXPECT_EQ(ai.worldmap, &gs->map);
    EXPECT_EQ(ai.itemtable, &gs->itemtable);
}

TEST(AiPlayer, PersonalityByRace) {
    auto gs = makegame(2, 1);
    // Race 1 draws twice: 3 out of 5, then 2 out of 3, must come out as 's' and 't'.
    int32_t s = seedfor({{5, 3}, {3, 2}});
    ASSERT_GE(s, 0);
    EXPECT_EQ(temperament(*gs, 1, s), 's');
    EXPECT_EQ(gs->ai[0]->researchfocus, 't');
    s = seedfor({{4, 0}});
    EXPECT_EQ(temperament(*gs, 6, s), 'm');
    // Gakkar and dwarf draw nothing.
    for (int race : {3, 7}) {
        seedrandom(77);
        setupplayer(gs->players[0], race, false);
        // Taken after setupplayer, so only draws made by drawpersonality could change it.
        int32_t before = randomseed;
        gs->ai[0]->playerrecord = &gs->players[0];
        drawpersonality(*gs->ai[0]);
        EXPECT_EQ(randomseed, before);
        EXPECT_EQ(gs->ai[0]->temperament, 'w');
        EXPECT_EQ(gs->ai[0]->researchfocus, 'n');
    }
}

TEST(AiPlayer, KeepLettersDrawsNothingAndKeepsThePlan) {
    auto gs = makegame(2, 1);
    research& r = *gs->players[0].researchrecord;
    // A marker value: it survives only if building the record leaves the research plan alone.
    r.fractions[0] = 0.3f;
    seedrandom(5);
    aiplayer& ai = makecomputerplayer(*gs, 0, 1);
    EXPECT_EQ(randomseed, 5);
    EXPECT_EQ(r.fractions[0], 0.3f);
    EXPECT_EQ(ai.stance, 'n');
}

TEST(AiPlayer, ThreatScaleAndSetUp) {
    EXPECT_EQ(threatscalefor(0), 60);
    EXPECT_EQ(threatscalefor(1), 25);
    EXPECT_EQ(threatscalefor(2), 25);
    // Built by hand, because makegame would already have made the records that
    // setupcomputerplayers has to make here.
    auto gs = worldtest::makestate();
    worldtest::makegameplayers(*gs, 3, 2);
    gs->nplayers = 3;
    gs->mapkind = 0;
    gs->ailevel = 4;
    gs->difficulty = 2;
    setupcomputerplayers(*gs);
    for (int p = 0; p < 2; ++p) {
        ASSERT_TRUE(gs->ai[p]);
        EXPECT_EQ(gs->ai[p]->ailevel, 4);
        EXPECT_EQ(gs->ai[p]->threatscale, 60);
        EXPECT_EQ(gs->players[p].costlevel, 2.0f);
    }
    // Player 2 is the human of the three and gets no record.
    EXPECT_FALSE(gs->ai[2]);
    resetgamestate(*gs);  // the deleter frees the objects
    EXPECT_FALSE(gs->ai[0]);
}

TEST(AiPlayer, LoadedValuesAreChecked) {
    auto gs = makegame(3, 2);
    aiplayer& ai = *gs->ai[1];
    EXPECT_TRUE(aiplayerissound(ai, 3));
    // With three players the indexes run from 0 to 2, so 3 is the first one refused.
    ai.selfindex = 3;
    EXPECT_FALSE(aiplayerissound(ai, 3));
    // Each field is put right before the next is spoiled, so every refusal has a single cause.
    ai.selfindex = 1;
    ai.stance = 'x';
    EXPECT_FALSE(aiplayerissound(ai, 3));
    ai.stance = 'w';
    ai.rallyrow = 75;
    EXPECT_FALSE(aiplayerissound(ai, 3));
}

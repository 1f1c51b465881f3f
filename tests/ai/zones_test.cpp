// The zone survey: marks, values, armies, verdicts and fronts.
#include <gtest/gtest.h>

#include "ai/zones.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Checks the zone survey of computer player 0, which recounts marked zones and then judges who
// holds them. Marks on a zone's two letters decide what is recounted, strengths are taken as parts
// of a total, and the verdicts raise threats and may change the stance. A zone covers five by five
// cells, and its index is the cell's row or column divided by 5, plus 1. The fixture resets the
// zones once, after the starting stocks and knowledge are set; the tests then change zones or
// place groups and survey again.
struct fixture {
    std::unique_ptr<gamestate> gs;
    aiplayer* ai;
    fixture() {
        gs = makegame(3, 2);
        ai = gs->ai[0].get();
        player& p = gs->players[0];
        p.bronze = p.iron = p.mithril = 600;
        p.food = 1000;
        // Must come before airesetzones, which takes the first letters of the zones from this
        // knowledge.
        gs->map[0][0][0].known[0] = 'n';
        airesetzones(*ai);
    }
    aizone& zone(int l, int zr, int zc) { return ai->zones[l][zr][zc]; }
};

}  // namespace

TEST(AiZones, ResetAndMarks) {
    fixture f;
    aizone& z = f.zone(0, 1, 1);
    EXPECT_EQ(z.armyletter, 'n');  // the start knowledge never saw (0,0,0)
    EXPECT_EQ(z.landletter, 'n');
    EXPECT_EQ(z.ownstrength, zonestrengthfloor);
    // A move does not open a zone that was never seen: 'n' stays, whereas the 'v' further down
    // turns into 'c'.
    aimarkzonemoved(*f.ai, 0, 3, 3);
    EXPECT_EQ(z.armyletter, 'n');
    aimarkzoneseen(*f.ai, 0, 3, 3);
    EXPECT_EQ(z.armyletter, 'c');
    EXPECT_EQ(z.landletter, 'c');
    z.armyletter = 'v';
    z.landletter = 'm';
    aimarkzoneseen(*f.ai, 0, 4, 4);
    EXPECT_EQ(z.landletter, 'm');  // a countdown is left alone
    z.armyletter = 'v';
    aimarkzonemoved(*f.ai, 0, 0, 0);
    EXPECT_EQ(z.armyletter, 'c');
}

TEST(AiZones, DivisorsOfAWealthyPlayerAreOne) {
    fixture f;
    aisurveyzones(*f.ai);
    EXPECT_EQ(f.ai->bronzedivisor, 1.0f);
    EXPECT_EQ(f.ai->irondivisor, 1.0f);
    EXPECT_EQ(f.ai->mithrildivisor, 1.0f);
    EXPECT_EQ(f.ai->fooddivisor, 1.0f);
    f.gs->players[0].food = 500;
    aisurveyzones(*f.ai);
    EXPECT_EQ(f.ai->fooddivisor, 0.4f);
    // The stock of bronze is still 600, so the jump of its divisor from 1 to 1000 comes from the
    // monsters level.
    f.gs->players[0].researchrecord->levels[areamonsters] = 4;
    aisurveyzones(*f.ai);
    EXPECT_EQ(f.ai->bronzedivisor, 1000.0f);
    const int bergs[3] = {2, 1, 0};
    auto gs = makegame(3, 1, bergs);
    gs->players[0].food = 5000;
    aisurveyzones(*gs->ai[0]);
    EXPECT_EQ(gs->ai[0]->fooddivisor, 1000.0f);
}

TEST(AiZones, ValueOfTheCellsOthersHold) {
    fixture f;
    gamestate& gs = *f.gs;
    // Zone (0, 2, 2): rows and columns 5-9.
    int k = 0;
    auto put = [&](int16_t code) {
        // Fills the zone row by row from (5, 5). k has already moved on when put returns, so the
        // owner lines use k - 1 to reach the cell just written.
        setterrain(gs, 0, 5 + k / 5, 5 + k % 5, code);
        ++k;
    };
    for (int i = 0; i < 10; ++i) put(1);
    put(12);
    put(12);
    put(19);
    put(920);
    put(23);
    put(25);
    gs.map[0][5 + (k - 1) / 5][5 + (k - 1) % 5].owner = 1;  // an enemy city
    put(13);
    gs.map[0][5 + (k - 1) / 5][5 + (k - 1) % 5].owner = 0;  // own farmland: not counted
    // 'c' asks the survey to count the land again; the letter is 'v' once that is done.
    f.zone(0, 2, 2).landletter = 'c';
    aisurveyzones(*f.ai);
    EXPECT_EQ(f.zone(0, 2, 2).zonevalue, 112);
    EXPECT_EQ(f.zone(0, 2, 2).landletter, 'v');
}

TEST(AiZones, RaidedZoneIsRecountedAtTheTenthSurvey) {
    fixture f;
    aizone& z = f.zone(1, 3, 3);
    z.landletter = 'm';
    for (int i = 1; i <= 10; ++i) {
        aisurveyzones(*f.ai);
        // Each survey lowers the letter by one, from 'm' to 'd' after nine. The tenth step arrives
        // at 'c', the mark for a recount, and the same survey turns it into 'v'.
        EXPECT_EQ(z.landletter, i < 10 ? 'm' - i : 'v') << i;
    }
}

TEST(AiZones, NoUnitsGiveTotalStrengthOne) {
    fixture f;
    aisurveyzones(*f.ai);
    // The total is used as a divisor, so it is 1 and not 0 when there are no units; the player's
    // own strength stays 0.
    EXPECT_EQ(f.ai->totalstrength, 1);
    EXPECT_EQ(f.ai->aiownstrength, 0);
    EXPECT_EQ(f.zone(2, 7, 7).zonecode, 0);
}

TEST(AiZones, ArmiesDecideTheVerdictAndFronts) {
    fixture f;
    gamestate& gs = *f.gs;
    // Own army in zone (0, 3, 3), a stronger enemy in the zone beside it;
    // the own army has been in both.
    aimarkzoneseen(*f.ai, 0, 12, 12);
    aimarkzoneseen(*f.ai, 0, 12, 17);
    for (int i = 0; i < 5; ++i) group(gs, 0, 0, 12, 12, 1, 14);
    for (int i = 0; i < 3; ++i) group(gs, 1, 0, 12, 17, 2, 14);
    aisurveyzones(*f.ai);
    EXPECT_GT(f.ai->totalstrength, 1);
    EXPECT_EQ(f.zone(0, 3, 4).zonecode, 20);  // enemy ground of player 1
    EXPECT_EQ(f.ai->stance, 'p');
    const int code = f.zone(0, 3, 3).zonecode;
    EXPECT_TRUE(code == 3 || code == 4) << code;
    EXPECT_GE(f.ai->threat[1], 3);
    EXPECT_GE(f.ai->ownthreat, 5 + 3);
}

TEST(AiZones, FrontBesideEnemyGround) {
    fixture f;
    aizone& own = f.zone(0, 5, 5);
    aizone& foe = f.zone(0, 5, 6);
    // Armies letters 'n': nothing recounted, only the verdicts run.
    own.ownstrength = 0.5f, own.foreignstrength = 0.001f;
    foe.ownstrength = 0.0f, foe.foreignstrength = 0.6f;
    foe.zonecode = 1;  // player 1 seen there
    f.ai->threat[1] = 0;
    // Totals divide every zone: keep the total at 1.
    aisurveyzones(*f.ai);
    // With no units the total is 1 and the strengths stay as set: 0.6 against 0 makes the zone
    // enemy ground, and the own zone next to it becomes a front.
    EXPECT_EQ(foe.zonecode, 20);
    EXPECT_EQ(own.zonecode, 3);
    EXPECT_EQ(f.ai->threat[1], 3);
    EXPECT_EQ(f.ai->ownthreat, 5 + 3);
}

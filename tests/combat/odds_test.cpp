// The odds estimate (fightbattle mode 2).
#include <gtest/gtest.h>

#include "combat/battle.h"
#include "combat/fightbattle.h"
#include "combat/odds.h"
#include "fixture.h"
#include "world/random.h"

using namespace fixture;

TEST(CombatOdds, LossesTurnIntoOneNumber)
{
    EXPECT_FLOAT_EQ(oddsfromlosses(101.0f, 301.0f), 1.0f - 101.0f / 301.0f);
    EXPECT_NEAR(oddsfromlosses(101.0f, 301.0f), 0.66445f, 1e-5f);
    EXPECT_FLOAT_EQ(oddsfromlosses(301.0f, 101.0f), 101.0f / 301.0f - 1.0f);
    EXPECT_FLOAT_EQ(oddsfromlosses(57.0f, 57.0f), 0.0f);
    EXPECT_FLOAT_EQ(oddsfromlosses(1.0f, 1.0f), -2.0f);
    EXPECT_FLOAT_EQ(oddsfromlosses(500.0f, 1.0f), -2.0f);  // however many attackers fell
}

TEST(CombatOdds, WorthOfARow)
{
    unitrow r;
    r.rangedattack = 2;
    r.attack = 3;
    r.defence = 1.5f;
    r.range = 4;
    r.step = 5;
    r.weaponclass = 2;
    EXPECT_FLOAT_EQ(rowworth(r), 4 + 9 + 2.25f + 16 + 25);
    r.weaponclass = 12;  // a wizard's ranged attack counts a quarter
    EXPECT_FLOAT_EQ(rowworth(r), 1 + 9 + 2.25f + 16 + 25);
}

namespace {

struct oddsfixture : ::testing::Test {
    std::vector<itemstat> items = itemtable();
    battle b;
    mapcell cell;
    void SetUp() override
    {
        makebattle(b);
        b.extraside = 3;
    }
    float estimate(unitgroup& attacker, int32_t seed = 0)
    {
        return fightbattle(b, items.data(), attacker, cell, 0, 0, 1.0f, battleestimate, 0, seed, 2);
    }
};

}  // namespace

using CombatEstimate = oddsfixture;

TEST_F(CombatEstimate, ArtilleryAgainstASpitterWorkedByHand)
{
    // The gun's expected shots take health x 0.7 - 1 and fall the spitter in
    // four; no dice at all. The spitter's worth: attack 2, defence 1 + 1,
    // range 4, step 2: 4 + 4 + 16 + 4 = 28.
    auto att = makegroup(0, {{troll, artillery, 0, 0, 10}});
    auto def = makegroup(1, {{spitter, 0, 0, 0, 10}});
    placegroups(cell, {def.get()});
    seedrandom(555);
    EXPECT_FLOAT_EQ(estimate(*att), 1.0f - 1.0f / 29.0f);
    EXPECT_EQ(b.defendersbeaten, 1);
    EXPECT_EQ(b.seed, 0);
    EXPECT_EQ(randomseed, 0);  // reseeded with 0, and nothing drawn after
}

TEST_F(CombatEstimate, NoDefenderFallsGivesMinusTwoAndTheExtraSideMinusTwoPointTwo)
{
    auto att = makegroup(0, {{target, 0, 0, 0, 10}});
    auto def = makegroup(1, {{golem, 0, 0, 0, 10}});
    placegroups(cell, {def.get()});
    EXPECT_FLOAT_EQ(estimate(*att), -2.0f);  // even though the attacker fell
    EXPECT_EQ(b.defendersbeaten, 0);

    def->owner = 3;  // the side that owns no turn
    EXPECT_FLOAT_EQ(estimate(*att), -2.0f - 0.2f);
}

TEST_F(CombatEstimate, NeitherSideCanHurtTheOther)
{
    auto att = makegroup(0, {{spitter, 0, 0, 0, 10}});
    auto def = makegroup(1, {{spitter, 0, 0, 0, 10}});
    placegroups(cell, {def.get()});
    EXPECT_FLOAT_EQ(estimate(*att), -2.0f);
    EXPECT_EQ(b.defendersbeaten, 0);
}

TEST_F(CombatEstimate, EmptyCell)
{
    auto att = makegroup(0, {{brute, 0, 0, 0, 10}});
    placegroups(cell, {});
    b.extraside = 0;  // the attacker's own number: still no first group to test
    EXPECT_FLOAT_EQ(estimate(*att), -2.0f);
}

TEST_F(CombatEstimate, RepeatsExactlyAndTouchesNoUnit)
{
    auto att = makegroup(0, {{troll, sword, mail, 0, 12}, {human, longbow, 0, 0, 10},
                             {troll, staff, 0, 0, 9}, {golem, 0, 0, 0, 15}});
    auto def1 = makegroup(1, {{troll, sword, 0, 0, 12}, {human, bow, mail, 0, 11}});
    auto def2 = makegroup(2, {{brute, 0, 0, 0, 8}, {troll, artillery, 0, 0, 10}});
    placegroups(cell, {def1.get(), def2.get()});
    auto before = std::make_tuple(hps(*att), hps(*def1), hps(*def2));

    seedrandom(4711);
    float first = estimate(*att);
    int32_t after = randomseed;
    uint8_t beaten = b.defendersbeaten;
    seedrandom(999);
    float second = estimate(*att);
    EXPECT_EQ(first, second);
    EXPECT_EQ(randomseed, after);  // the same draws from seed 0
    EXPECT_EQ(b.defendersbeaten, beaten);
    EXPECT_EQ(b.seed, 0);
    EXPECT_EQ(std::make_tuple(hps(*att), hps(*def1), hps(*def2)), before);
    EXPECT_EQ(att->firstmember->hp, 12);
}

TEST_F(CombatEstimate, OverwhelmingAttackBeatsTheDefenders)
{
    auto att = makegroup(0, {{brute, 0, 0, 0, 50}, {brute, 0, 0, 0, 50}});
    auto def = makegroup(1, {{target, 0, 0, 0, 5}, {target, 0, 0, 0, 5}});
    placegroups(cell, {def.get()});
    float odds = estimate(*att);
    EXPECT_EQ(b.defendersbeaten, 1);
    // No attacker fell: 1 - 1 / W, W = 1 + 2 x (defence 1 squared + step 1 squared).
    EXPECT_FLOAT_EQ(odds, 1.0f - 1.0f / 5.0f);
}

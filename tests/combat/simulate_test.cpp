// The step choice by simulation, and the attacker's retreat.
#include <gtest/gtest.h>

#include "combat/battle.h"
#include "combat/simulate.h"
#include "world/random.h"

namespace {

// A row on the field that moves its full combatmove. The gap between two rows is the sum of their
// distances, so two rows made here start 20 apart, and the tests bring them nearer by giving one a
// smaller or negative distance.
unitrow row(float health, int16_t combatmove, int16_t range, float rangedattack, float attack = 0,
            float defence = 0)
{
    unitrow r;
    r.health = health;
    r.combatmove = combatmove;
    r.step = combatmove;
    r.range = range;
    r.rangedattack = rangedattack;
    r.attack = attack;
    r.defence = defence;
    r.onfield = 1;
    r.distance = 10;
    return r;
}

struct simfixture : ::testing::Test {
    battle b;
    void SetUp() override
    {
        makebattle(b);
        // Known values that differ from zero, so a test can tell a wobble put back to its start
        // from one merely cleared.
        b.wobblestep = b.startwobblestep = 5;
        b.wobblecounter = 0;
    }
    // Replaces both sides. Every row given is counted as living, even one off the field or fallen;
    // a test that needs the true numbers passes them to simbattle itself. The rows are copied, so
    // changing a local row afterwards has no effect until sides is called again.
    void sides(std::initializer_list<unitrow> att, std::initializer_list<unitrow> def)
    {
        b.attackercount = 0;
        for (const unitrow& r : att)
            b.attackers[b.attackercount++] = r;
        b.defendercount = 0;
        for (const unitrow& r : def)
            b.defenders[b.defendercount++] = r;
        b.livingattackers = b.attackercount;
        b.livingdefenders = b.defendercount;
    }
};

// Rows that never hurt anyone: they shoot nothing and strike nobody.
unitrow harmless(int16_t combatmove = 3) { return row(10, combatmove, 4, 0.0f); }

}  // namespace

using CombatSimulation = simfixture;

// From 0, taking 7.6 leaves -7.6, cut to -7; taking 3.7 leaves -10.7, cut to -10. Cutting only the
// whole sum of 11.3 would give -11.
TEST_F(CombatSimulation, LostBattleScoresMinusTheDefendersHealthTruncatedStepByStep)
{
    unitrow gone = row(-1, 1, 0, 0);
    gone.onfield = 0;
    gone.fallen = 1;
    sides({gone}, {row(7.6f, 1, 0, 0), row(3.7f, 1, 0, 0)});
    EXPECT_EQ(simbattle(b, 0, 2), -10);
}

// 5.5 is cut to 5, and 5 + 4.7 = 9.7 to 9. Adding first would make 10.2 and give 10, so the two
// healths are chosen to tell the ways apart.
TEST_F(CombatSimulation, WonBattleScoresTheAttackersHealthTruncatedStepByStep)
{
    unitrow gone = row(-1, 1, 0, 0);
    gone.onfield = 0;
    sides({row(5.5f, 1, 0, 0), row(4.7f, 1, 0, 0)}, {gone});
    EXPECT_EQ(simbattle(b, 2, 0), 9);
}

// Neither row can lose health, so only the limit on rounds ends this one. The score is then 1, not
// the attacker's health of 10.
TEST_F(CombatSimulation, StalemateEndsAfterAThousandRounds)
{
    sides({harmless()}, {harmless()});
    EXPECT_EQ(simbattle(b, 1, 1), 1);
    // The rows themselves are untouched: the simulation works on copies.
    EXPECT_EQ(b.attackers[0].distance, 10);
    EXPECT_FLOAT_EQ(b.defenders[0].health, 10.0f);
}

TEST_F(CombatSimulation, ExpectedArtilleryDamageUsesNoDice)
{
    unitrow gun = row(10, 1, 8, 30);
    gun.weaponclass = 9;
    gun.hitchance = 50;
    unitrow victim = harmless(1);
    victim.distance = -2;  // gap 8: in range at once
    sides({gun}, {victim});
    // The seed reads back as 4242 until something draws, which makes the check at the end catch
    // even a single draw.
    seedrandom(4242);
    // Each shot: health x 0.85 - 1: 10, 7.5, 5.375, ... below 0 on the sixth.
    EXPECT_EQ(simbattle(b, 1, 1), 10);
    EXPECT_EQ(randomseed, 4242);
    EXPECT_EQ(b.wobblecounter, 0);  // no wobble was drawn either
}

// A candidate of 2 is taken up by the rows whose combatmove is 2 or 3, while the row with 1 stays
// at 1. Trying and settling differ for a row off the field: trycandidate passes it over,
// settlesteps gives it the step as well.
TEST_F(CombatSimulation, CandidateStepsOnlyForRowsThatCanGoThatFar)
{
    sides({row(10, 1, 1, 0), row(10, 2, 1, 0), row(10, 3, 1, 0), row(10, 3, 1, 0)}, {});
    b.attackers[3].onfield = 0;
    // Neither its combatmove of 3 nor the candidate 2, so it shows whether the row was touched.
    b.attackers[3].step = 1;
    trycandidate(b.attackers, 4, 2);
    EXPECT_EQ(b.attackers[0].step, 1);
    EXPECT_EQ(b.attackers[1].step, 2);
    EXPECT_EQ(b.attackers[2].step, 2);
    EXPECT_EQ(b.attackers[3].step, 1);  // off the field: keeps its step
    settlesteps(b.attackers, 4, 2);
    EXPECT_EQ(b.attackers[0].step, 1);
    EXPECT_EQ(b.attackers[1].step, 2);
    EXPECT_EQ(b.attackers[2].step, 2);
    EXPECT_EQ(b.attackers[3].step, 2);
}

// No candidate step changes the outcome between harmless rows, so all of them tie at the stalemate
// score of 1. The first row then keeps 3, and the second gets 2, the most it can move.
TEST_F(CombatSimulation, EqualScoresKeepTheLargerStep)
{
    sides({harmless(3), harmless(2)}, {harmless(4)});
    EXPECT_EQ(chooseattackersteps(b), 1);
    EXPECT_EQ(b.attackers[0].step, 3);
    EXPECT_EQ(b.attackers[1].step, 2);
    EXPECT_EQ(b.wobblestep, 5);
    EXPECT_EQ(b.wobblecounter, 0);
}

TEST_F(CombatSimulation, WobbleIsResetToTheBattlesStartAfterEverySimulation)
{
    // The opposite sign of the fixture's 5: a reset to a fixed value instead of the battle's own
    // start would be seen.
    b.startwobblestep = -5;
    b.wobblestep = -5;
    unitrow a = row(10, 2, 1, 0, 3, 0);
    unitrow d = row(10, 2, 1, 0, 3, 0);
    sides({a}, {d});
    chooseattackersteps(b);
    EXPECT_EQ(b.wobblestep, -5);
    EXPECT_EQ(b.wobblecounter, 0);
}

// One defender on the field beyond the attacker's reach is enough, wherever it stands in the list.
// The archer reaches 6: the near row at 10 - 5 = 5 is within it, the far one at 10 + 2 = 12 is
// not.
TEST_F(CombatSimulation, DefendersChooseWhenOneOfThemIsOutOfReach)
{
    unitrow archer = row(10, 1, 6, 2);
    unitrow near = row(10, 1, 1, 0);
    near.distance = -5;  // gap 5: in the archer's range
    unitrow far = row(10, 1, 1, 0);
    far.distance = 2;  // gap 12
    sides({archer}, {near, far});
    EXPECT_TRUE(defendersmaychoose(b));
    sides({archer}, {far, near});
    EXPECT_TRUE(defendersmaychoose(b));
    sides({archer}, {near, near});
    EXPECT_FALSE(defendersmaychoose(b));
    far.onfield = 0;  // off the field: does not count
    sides({archer}, {near, far});
    EXPECT_FALSE(defendersmaychoose(b));

    unitrow brawler = row(10, 1, 0, 0);
    unitrow adjacent = row(10, 1, 1, 0);
    adjacent.distance = -9;  // gap 1: in reach of a blow even with range 0
    sides({brawler}, {adjacent});
    EXPECT_FALSE(defendersmaychoose(b));
}

namespace {

// Tries seeds from 2 upwards until the first draw falls on the wanted side of 35. The generator is
// left one draw on, so the caller must seed it again with the number returned.
int32_t seedwhosefirstdraw(bool below35)
{
    for (int32_t s = 2;; ++s) {
        seedrandom(s);
        if ((randomint(100) < 35) == below35)
            return s;
    }
}

}  // namespace

// Without the flag the call does not even take the first score: it stays at 1500 after scores of
// 40 and -3000.
TEST_F(CombatSimulation, NoRetreatAndNoDrawWithoutTheFlag)
{
    sides({row(10, 1, 1, 0)}, {row(10, 1, 1, 0)});
    b.retreat = 0;
    seedrandom(777);
    EXPECT_FALSE(attackerretreats(b, 40));
    EXPECT_FALSE(attackerretreats(b, -3000));
    EXPECT_EQ(randomseed, 777);
    EXPECT_EQ(b.firstscore, 1500);
}

TEST_F(CombatSimulation, RetreatWhenTheScoreFallsAndBothSidesLostARow)
{
    unitrow lost = row(-1, 1, 1, 0);
    lost.fallen = 1;
    lost.onfield = 0;
    sides({row(10, 1, 1, 0), lost}, {row(10, 1, 1, 0), lost});
    b.retreat = 1;

    // Both seeds are looked up before the first seeding, because the search itself reseeds the
    // generator.
    int32_t yes = seedwhosefirstdraw(true);
    int32_t no = seedwhosefirstdraw(false);

    seedrandom(yes);
    EXPECT_FALSE(attackerretreats(b, 40));  // the first score is taken; nothing drawn
    EXPECT_EQ(b.firstscore, 40);
    EXPECT_EQ(randomseed, yes);
    EXPECT_FALSE(attackerretreats(b, 25));  // not below 25
    EXPECT_EQ(randomseed, yes);
    EXPECT_TRUE(attackerretreats(b, 24));  // one draw, below 35
    EXPECT_NE(randomseed, yes);

    // The first score is still 40, so 24 is low enough again; only the draw, now 35 or more, keeps
    // the attacker in the battle.
    seedrandom(no);
    EXPECT_FALSE(attackerretreats(b, 24));
    EXPECT_NE(randomseed, no);

    // The draw is made, but without a fallen defender there is no retreat.
    b.defenders[1].fallen = 0;
    seedrandom(yes);
    EXPECT_FALSE(attackerretreats(b, 24));
    EXPECT_NE(randomseed, yes);
}

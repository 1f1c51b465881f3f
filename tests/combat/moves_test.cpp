// Movement on the battlefield.
#include <gtest/gtest.h>

#include "combat/battle.h"
#include "combat/damage.h"
#include "combat/fieldmoves.h"

namespace {

unitrow mover(int16_t step, int16_t range)
{
    unitrow r;
    r.step = step;
    r.combatmove = step;
    r.range = range;
    r.onfield = 1;
    r.distance = 10;
    return r;
}

}  // namespace

TEST(CombatMoves, MeleeRowsCloseToAGapOfOne)
{
    unitrow a = mover(3, 1);
    unitrow d = mover(3, 1);
    const int gaps[] = {14, 8, 2, 1, 1};
    for (int g : gaps) {
        advanceside(&d, 1, &a, 1, false);
        advanceside(&a, 1, &d, 1, false);
        EXPECT_EQ(gapbetween(a, d), g);
    }
}

TEST(CombatMoves, ARangedRowStandsWhileAFoeIsInRange)
{
    unitrow a = mover(5, 6);
    unitrow d[2] = {mover(1, 1), mover(1, 1)};
    d[1].onfield = 0;  // off the field: not looked at
    d[1].distance = -3;
    d[0].distance = -4;  // gap 6
    EXPECT_EQ(advancedistance(a, d, 2), 0);
    d[0].distance = -3;  // gap 7: its whole step of 5
    EXPECT_EQ(advancedistance(a, d, 2), 5);
    a.range = 1;
    d[0].distance = -7;  // gap 3: a melee row stops at a gap of 1
    EXPECT_EQ(advancedistance(a, d, 2), 2);
}

TEST(CombatMoves, FallenRowsStandInTheRealRoundButNotInSimulations)
{
    unitrow a = mover(2, 1);
    unitrow d = mover(2, 1);
    a.fallen = 1;
    advanceside(&a, 1, &d, 1, false);
    EXPECT_EQ(a.distance, 10);
    advanceside(&a, 1, &d, 1, true);
    EXPECT_EQ(a.distance, 8);
}

TEST(CombatMoves, EqualPaceOfMeleeArmies)
{
    battle b;
    makebattle(b);
    b.attackercount = 2;
    b.defendercount = 2;
    b.attackers[0] = mover(3, 1);
    b.attackers[1] = mover(2, 0);
    b.defenders[0] = mover(4, 1);
    b.defenders[1] = mover(5, 1);
    EXPECT_TRUE(equalpace(b));
    EXPECT_EQ(b.attackers[0].step, 2);
    EXPECT_EQ(b.defenders[1].step, 4);

    // Slower than 20 is the rule: all at 25 march at 20.
    b.attackers[0] = mover(25, 1);
    b.attackers[1] = mover(30, 1);
    EXPECT_TRUE(equalpace(b));
    EXPECT_EQ(b.attackers[0].step, 20);

    b.defenders[1].range = 2;  // one archer: each keeps its own pace
    b.attackers[0].step = 7;
    EXPECT_FALSE(equalpace(b));
    EXPECT_EQ(b.attackers[0].step, 7);

    b.defenders[1].range = 1;
    b.defendercount = 1;  // one row alone
    EXPECT_FALSE(equalpace(b));
}

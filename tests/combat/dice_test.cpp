// The two damage multipliers and target choice.
#include <gtest/gtest.h>

#include "combat/battle.h"
#include "combat/damage.h"
#include "world/random.h"

namespace {

// Seeds found by search whose first draws are known; each test checks them.
constexpr int32_t rolls15123coin1 = 2727;
constexpr int32_t rolls15123coin0 = 6846;
constexpr int32_t longchaincoin1 = 114;  // d20s summing to 103, then coin 1

}  // namespace

TEST(CombatDice, DamageRollChainsHighRollsAndTakesTheCoin)
{
    seedrandom(rolls15123coin1);
    EXPECT_EQ(randomint(20) + 1, 15);
    EXPECT_EQ(randomint(20) + 1, 12);
    EXPECT_EQ(randomint(20) + 1, 3);
    EXPECT_EQ(randomint(2), 1);
    const int32_t after = randomseed;

    battle b;
    seedrandom(rolls15123coin1);
    EXPECT_FLOAT_EQ(damageroll(b), 0.70f);
    EXPECT_EQ(randomseed, after);  // three rolls and the coin, nothing more

    seedrandom(rolls15123coin0);
    EXPECT_EQ(randomint(20) + 1, 15);
    EXPECT_EQ(randomint(20) + 1, 12);
    EXPECT_EQ(randomint(20) + 1, 3);
    EXPECT_EQ(randomint(2), 0);
    seedrandom(rolls15123coin0);
    EXPECT_FLOAT_EQ(damageroll(b), 1.30f);
}

TEST(CombatDice, DamageRollNeverBelowOneFifth)
{
    battle b;
    seedrandom(longchaincoin1);
    EXPECT_FLOAT_EQ(damageroll(b), 0.2f);
}

TEST(CombatDice, DamageRollStaysWithinItsBounds)
{
    battle b;
    seedrandom(12345);
    for (int i = 0; i < 2000; ++i) {
        float r = damageroll(b);
        EXPECT_GE(r, 0.2f);
        EXPECT_LE(r, 3.0f);
    }
}

TEST(CombatDice, WobbleSwingsBetweenThreeQuartersAndFiveQuarters)
{
    battle b;
    b.wobblecounter = 0;
    b.wobblestep = -5;
    const float down[] = {1.00f, 0.95f, 0.90f, 0.85f, 0.80f, 0.75f, 0.80f, 0.85f};
    for (float v : down)
        EXPECT_FLOAT_EQ(wobble(b), v);

    b.wobblecounter = 0;
    b.wobblestep = 5;
    const float up[] = {1.00f, 1.05f, 1.10f, 1.15f, 1.20f, 1.25f, 1.20f, 1.15f};
    for (float v : up)
        EXPECT_FLOAT_EQ(wobble(b), v);
    for (int i = 0; i < 200; ++i) {
        float v = wobble(b);
        EXPECT_GE(v, 0.75f - 1e-6f);
        EXPECT_LE(v, 1.25f + 1e-6f);
    }
}

namespace {

unitrow foe(float attack, float defence, float health, int16_t range, float rangedattack,
            int16_t weaponclass = 2)
{
    unitrow r;
    r.attack = attack;
    r.defence = defence;
    r.health = health;
    r.range = range;
    r.rangedattack = rangedattack;
    r.weaponclass = weaponclass;
    r.onfield = 1;
    r.distance = 10;
    return r;
}

}  // namespace

TEST(CombatTargets, ScoreTermsAreTruncated)
{
    // melee threat 2.9 x 4 = 11.6 -> 11; armour -(1.5 x 3) = -4.5 -> -4; 50 / 3 -> 16
    EXPECT_EQ(targetscore(foe(2.9f, 1.5f, 3.0f, 1, 0), false), 11 - 4 + 16);
    // ranged threat 3 x 5 = 15; armour 0 below 1; health below 1 -> 50
    EXPECT_EQ(targetscore(foe(9, 0.5f, 0.5f, 4, 3), false), 15 + 0 + 50);
    // class 9 target: ranged threat x 1.5
    EXPECT_EQ(targetscore(foe(0, 0, 10, 8, 30, 9), false), 45 + 0 + 5);
    // a class 9 shooter turns armour and weakness around
    EXPECT_EQ(targetscore(foe(2.9f, 1.5f, 3.0f, 1, 0), true), 11 + 4 - 16);
}

TEST(CombatTargets, FirstOfEqualScoresAndOnlyWithinReach)
{
    unitrow shooter = foe(0, 0, 10, 6, 5);
    shooter.distance = 0;  // gap 10 to the foes at 10
    unitrow foes[4] = {foe(3, 2, 10, 1, 0), foe(3, 2, 10, 1, 0), foe(50, 0, 1, 1, 0),
                       foe(3, 2, 10, 1, 0)};
    foes[2].distance = 20;  // the most tempting one stands out of reach
    EXPECT_EQ(choosetarget(shooter, foes, 4, 16, false), 0);
    foes[0].fallen = 1;
    EXPECT_EQ(choosetarget(shooter, foes, 4, 16, false), 1);
    EXPECT_EQ(choosetarget(shooter, foes, 4, 30, false), 2);
    EXPECT_EQ(choosetarget(shooter, foes, 4, 5, false), -1);
}

TEST(CombatTargets, ScoresOfMinusFiveHundredAreNeverChosen)
{
    unitrow striker = foe(5, 0, 10, 1, 0);
    unitrow wall = foe(0, 200, 100, 1, 0);  // armour -600
    unitrow* foes = &wall;
    wall.distance = -9;  // gap 1
    EXPECT_EQ(choosetarget(striker, foes, 1, 1, false), -1);
}

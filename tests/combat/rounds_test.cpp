// The real round: fire, strike, take off, choose, advance.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/battle.h"
#include "combat/battlehooks.h"
#include "combat/rounds.h"
#include "world/random.h"

namespace {

unitrow row(float health, int16_t range, float rangedattack, float attack, float defence)
{
    unitrow r;
    r.health = health;
    r.combatmove = 1;
    r.step = 1;
    r.range = range;
    r.rangedattack = rangedattack;
    r.attack = attack;
    r.defence = defence;
    r.onfield = 1;
    r.distance = 10;
    r.weaponclass = 2;
    setrowname(r.itemname1, "Bow");
    return r;
}

unitrow gun(int16_t hitchance, float rangedattack)
{
    unitrow r = row(10, 8, rangedattack, 0, 0);
    r.weaponclass = 9;
    r.hitchance = hitchance;
    setrowname(r.itemname1, "Light Artillery");
    return r;
}

struct roundfixture : ::testing::Test {
    battle b;
    void SetUp() override
    {
        makebattle(b);
        b.wobblestep = b.startwobblestep = 5;
        battleseams = battlehooks{};
    }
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

}  // namespace

using CombatRound = roundfixture;

TEST_F(CombatRound, ArtilleryThatAlwaysHitsTakesItsShareAndOneMore)
{
    unitrow victim = row(10, 0, 0, 0, 5);
    victim.distance = -2;  // gap 8
    sides({gun(100, 30)}, {victim});
    seedrandom(99);
    fightround(b);
    EXPECT_NEAR(b.defenders[0].health, 6.0f, 1e-5f);
}

TEST_F(CombatRound, ArtilleryWithNoHitChanceNeverHits)
{
    unitrow victim = row(10, 0, 0, 0, 5);
    victim.distance = -2;
    sides({gun(0, 30)}, {victim});
    seedrandom(99);
    for (int i = 0; i < 50; ++i)
        fightround(b);
    EXPECT_FLOAT_EQ(b.defenders[0].health, 10.0f);
}

TEST_F(CombatRound, AWeakShotStillScratches)
{
    // ra 4 against defence 8 does 4 / 8 x 0.5 whatever the roll below 2.
    int32_t seed = 2;
    for (;; ++seed) {  // one roll only: the multiplier is at most 1.11
        seedrandom(seed);
        if (randomint(20) + 1 < 12)
            break;
    }
    unitrow archer = row(10, 6, 4, 0, 0);
    unitrow victim = row(10, 0, 0, 0, 8);
    victim.distance = -4;  // gap 6
    sides({archer}, {victim});
    seedrandom(seed);
    fightround(b);
    EXPECT_FLOAT_EQ(b.defenders[0].health, 9.75f);
}

TEST_F(CombatRound, NoAttackNoDamage)
{
    unitrow a = row(10, 0, 0, 0, 0);
    unitrow d = row(10, 0, 0, 0, 3);
    a.distance = 0;
    d.distance = 1;  // gap 1: they strike at once
    sides({a}, {d});
    seedrandom(5);
    fightround(b);
    EXPECT_FLOAT_EQ(b.defenders[0].health, 10.0f);
    EXPECT_FLOAT_EQ(b.attackers[0].health, 10.0f);
}

TEST_F(CombatRound, ARowKilledInTheAttackersFireStillFiresAndStrikes)
{
    unitrow shooter = gun(100, 200);  // any hit kills
    unitrow gunner = gun(100, 50);
    gunner.distance = -2;  // gap 8
    sides({shooter}, {gunner});
    seedrandom(8);
    EXPECT_TRUE(fightround(b));
    EXPECT_EQ(b.defenders[0].fallen, 1);
    EXPECT_EQ(b.defenders[0].onfield, 0);
    EXPECT_NEAR(b.attackers[0].health, 4.0f, 1e-5f);  // the fallen gunner shot back
    EXPECT_EQ(b.livingdefenders, 0);

    unitrow brute = row(1000, 0, 0, 100, 0);
    brute.distance = -9;  // gap 1 to the shooter
    sides({gun(100, 200)}, {brute});
    b.attackers[0].health = 1000;
    seedrandom(8);
    fightround(b);
    EXPECT_EQ(b.defenders[0].fallen, 1);
    EXPECT_LT(b.attackers[0].health, 1000.0f - 19.0f);  // struck for at least 100 x 0.2
}

TEST_F(CombatRound, WaitingKeysAreTakenBeforeTheRoundAndEveryActingRow)
{
    static int waiting, taken;
    waiting = 1000;
    taken = 0;
    battleseams.keywaiting = [] { return static_cast<uint8_t>(waiting > 0 ? 1 : 0); };
    battleseams.getkey = [] {
        --waiting;
        ++taken;
        return static_cast<uint8_t>('a');
    };
    sides({row(10, 0, 0, 1, 0), row(10, 0, 0, 1, 0)}, {row(10, 0, 0, 1, 0)});
    b.animation = 2;
    fightround(b);
    // once at the start, then before each row of four phases: 1 + 4 x ... rows
    EXPECT_EQ(taken, 1 + 2 * (2 + 1));
    EXPECT_EQ(b.animation, 1);
    battleseams = battlehooks{};
}

TEST_F(CombatRound, AttackersLungeBeforeTheirRollDefendersAfterIt)
{
    // What the game's random numbers stood at when each lunge and each card
    // after a blow was shown: a roll drawn between them moves the seed.
    struct seen {
        char what;
        bool attacker;
        int32_t seed;
    };
    static std::vector<seen> order;
    order.clear();
    battleseams.show.lunge = [](battle&, bool attacker, int, int) { order.push_back({'l', attacker, randomseed}); };
    battleseams.show.health = [](battle&, int slot) { order.push_back({'h', slot >= maxbattlerows, randomseed}); };
    unitrow a = row(100, 0, 0, 5, 1);
    unitrow d = row(100, 0, 0, 5, 1);
    a.distance = 0;
    d.distance = 1;  // gap 1: both strike in the first round
    sides({a}, {d});
    b.animation = 2;
    seedrandom(7);
    fightround(b);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].what, 'l');
    EXPECT_TRUE(order[0].attacker);
    EXPECT_EQ(order[1].what, 'h');
    EXPECT_NE(order[0].seed, order[1].seed);  // the attacker's roll after its lunge
    EXPECT_EQ(order[2].what, 'l');
    EXPECT_FALSE(order[2].attacker);
    EXPECT_EQ(order[3].what, 'h');
    EXPECT_EQ(order[2].seed, order[3].seed);  // the defender's roll before its lunge
    battleseams = battlehooks{};
}

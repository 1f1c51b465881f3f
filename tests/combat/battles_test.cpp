// Whole battles through fightbattle: small fixed armies worked by hand,
// overflow, write-back, salvage, and replay from the stored seed.
#include <gtest/gtest.h>

#include "combat/battle.h"
#include "combat/battlehooks.h"
#include "combat/closing.h"
#include "combat/fightbattle.h"
#include "combat/rounds.h"
#include "fixture.h"
#include "world/random.h"

using namespace fixture;

namespace {

struct battlefixture : ::testing::Test {
    std::vector<itemstat> items = itemtable();
    battle b;
    mapcell cell;
    void SetUp() override
    {
        makebattle(b);
        battleseams = battlehooks{};
    }
    void TearDown() override { battleseams = battlehooks{}; }
    float fight(unitgroup& attacker, uint8_t mode, int32_t seed, uint8_t retreat = 0,
                float factor = 1.0f)
    {
        return fightbattle(b, items.data(), attacker, cell, 0, 0, factor, mode, retreat, seed, 2);
    }
};

struct foughtcase {
    const char* what;
    std::vector<unitdef> attackers;
    std::vector<unitdef> defenders;
    int32_t seed;
    float result;
    std::vector<int16_t> attackerhp;  // members left, in order
    std::vector<int16_t> defenderhp;
    int16_t bronze, iron, mithril;
};

class CombatFought : public battlefixture, public ::testing::WithParamInterface<foughtcase> {};

}  // namespace

using CombatBattle = battlefixture;

TEST_P(CombatFought, Outcome)
{
    const foughtcase& c = GetParam();
    auto att = makegroup(0, {});
    for (const unitdef& u : c.attackers)
        addunit(*att, u);
    auto def = makegroup(1, {});
    for (const unitdef& u : c.defenders)
        addunit(*def, u);
    placegroups(cell, {def.get()});

    EXPECT_FLOAT_EQ(fight(*att, battlesilent, c.seed), c.result);
    EXPECT_EQ(hps(*att), c.attackerhp);
    EXPECT_EQ(hps(*def), c.defenderhp);
    EXPECT_EQ(b.salvagebronze, c.bronze);
    EXPECT_EQ(b.salvageiron, c.iron);
    EXPECT_EQ(b.salvagemithril, c.mithril);
    EXPECT_EQ(b.seed, c.seed);
    // The member links are right afterwards.
    for (unitgroup* g : {att.get(), def.get()}) {
        EXPECT_EQ(g->membercursor, g->firstmember.get());
        groupmember* last = nullptr;
        for (groupmember* m = g->firstmember.get(); m; m = m->next.get())
            last = m;
        EXPECT_EQ(g->lastmember, last);
    }
}

// Worked by hand. Both sides move 1 a round, so the rows close from a gap of
// 20 by 2 a round; the choices by simulation have one candidate only.
INSTANTIATE_TEST_SUITE_P(
    Table, CombatFought,
    ::testing::Values(
        // The gun comes in range (8) in round 7 and stands; each hit leaves
        // health x 0.7 - 1: 10, 6, 3.2, 1.24, -0.132 in round 10. The mail
        // of the fallen is salvaged: 12 x 0.25 = 3 bronze.
        foughtcase{"artillery", {{troll, artillery, 0, 0, 10}}, {{target, 0, mail, 0, 10}}, 12345,
                   1.0f, {10}, {}, 3, 0, 0},
        // A gun that never hits and a dummy that never hurts: the round
        // limit ends it, both standing, the attacker holding the field.
        foughtcase{"stalemate", {{troll, dudartillery, 0, 0, 10}}, {{target, 0, mail, 0, 10}}, 7,
                   1.0f, {10}, {10}, 0, 0, 0},
        // Contact in round 11: a blow of at least 100 x 0.2 - 3 kills; the
        // dummy's blow does nothing.
        foughtcase{"crushing blow", {{brute, 0, 0, 0, 10}}, {{target, 0, mail, 0, 10}}, 4, 1.0f,
                   {10}, {}, 3, 0, 0},
        // The sword's blow (at most 5 x 3) stays below the shield's 50: it
        // takes 5 / 50 = 0.1. The brute's blow kills (at least 100 x 0.2 - 5
        // = 15 against 10); sword and mail are salvaged: bronze (8 + 12) x
        // 0.25 = 5, iron 4 x 0.25 = 1. The brute keeps 199.9, written as 199.
        foughtcase{"beaten attacker", {{troll, sword, mail, 0, 10}}, {{brute, 0, shield, 0, 200}},
                   4, 0.0f, {}, {199}, 5, 1, 0},
        // The same scratch on a brute of 1 leaves 0.9: it keeps 1 hit point.
        foughtcase{"scrap of health", {{troll, sword, mail, 0, 10}}, {{brute, 0, shield, 0, 1}},
                   4, 0.0f, {}, {1}, 5, 1, 0}));

TEST_F(CombatBattle, WriteBackAndSalvage)
{
    groupmember m;
    m.item1 = sword;
    m.item2 = crown;
    writebackunit(b, items.data(), m, 0.4f);
    EXPECT_EQ(m.hp, 1);
    writebackunit(b, items.data(), m, 1.0f);
    EXPECT_EQ(m.hp, 1);
    writebackunit(b, items.data(), m, 7.9f);
    EXPECT_EQ(m.hp, 7);
    EXPECT_EQ(b.salvagebronze, 0);

    // Fallen: (8 + 2) x 0.25 = 2.5 -> 2 bronze; (4 + 3) x 0.25 = 1.75 -> 1
    // iron; 7 x 0.25 = 1.75 -> 1 mithril; the hit points truncate toward 0.
    writebackunit(b, items.data(), m, -2.7f);
    EXPECT_EQ(m.hp, -2);
    EXPECT_EQ(b.salvagebronze, 2);
    EXPECT_EQ(b.salvageiron, 1);
    EXPECT_EQ(b.salvagemithril, 1);
    // Truncated after each unit: a second one gives 2 + 2.5 -> 4, not 5.
    writebackunit(b, items.data(), m, 0.0f);
    EXPECT_EQ(m.hp, 0);
    EXPECT_EQ(b.salvagebronze, 4);
    EXPECT_EQ(b.salvageiron, 2);
    EXPECT_EQ(b.salvagemithril, 2);

    // The body and empty slots add nothing.
    groupmember bare;
    bare.body = brute;
    writebackunit(b, items.data(), bare, -5.0f);
    EXPECT_EQ(b.salvagebronze, 4);
}

TEST_F(CombatBattle, FallenLeaveTheirGroups)
{
    auto g = makegroup(0, {{troll, 0, 0, 0, 0}, {troll, 0, 0, 0, 5}, {troll, 0, 0, 0, -2},
                           {troll, 0, 0, 0, 1}, {troll, 0, 0, 0, 0}});
    buryfallen(*g);
    EXPECT_EQ(hps(*g), (std::vector<int16_t>{5, 1}));
    EXPECT_EQ(g->membercursor, g->firstmember.get());
    EXPECT_EQ(g->lastmember->hp, 1);
    EXPECT_EQ(g->lastmember->next, nullptr);

    auto gone = makegroup(0, {{troll, 0, 0, 0, 0}});
    buryfallen(*gone);
    EXPECT_EQ(gone->firstmember, nullptr);
    EXPECT_EQ(gone->lastmember, nullptr);
    EXPECT_EQ(gone->membercursor, nullptr);
}

TEST_F(CombatBattle, OnlyTenFightTheEleventhIsRemoved)
{
    auto att = makegroup(0, {});
    for (int i = 0; i < 11; ++i)
        addunit(*att, {brute, 0, 0, 0, static_cast<int16_t>(10 + i)});
    auto def = makegroup(1, {{target, 0, 0, 0, 10}});
    placegroups(cell, {def.get()});
    EXPECT_FLOAT_EQ(fight(*att, battlesilent, 12345), 1.0f);
    EXPECT_EQ(b.attackercount, 10);
    std::vector<int16_t> expected;
    for (int i = 0; i < 10; ++i)
        expected.push_back(static_cast<int16_t>(10 + i));
    EXPECT_EQ(hps(*att), expected);
    EXPECT_TRUE(hps(*def).empty());
}

TEST_F(CombatBattle, TwoGroupsOfSixTheLastTwoDoNotFight)
{
    auto att = makegroup(0, {{target, 0, 0, 0, 10}});
    auto first = makegroup(1, {});
    auto second = makegroup(1, {});
    for (int i = 0; i < 6; ++i) {
        addunit(*first, {brute, 0, 0, 0, 30});
        addunit(*second, {brute, 0, 0, 0, 40});
    }
    placegroups(cell, {first.get(), second.get()});
    EXPECT_FLOAT_EQ(fight(*att, battlesilent, 99), 0.0f);
    EXPECT_EQ(b.defendercount, 10);
    EXPECT_TRUE(hps(*att).empty());
    EXPECT_EQ(att->firstmember, nullptr);
    EXPECT_EQ(att->lastmember, nullptr);
    EXPECT_EQ(hps(*first), std::vector<int16_t>(6, 30));
    EXPECT_EQ(hps(*second), std::vector<int16_t>(4, 40));
}

TEST_F(CombatBattle, EstimatesLeaveTheEleventhAlone)
{
    auto att = makegroup(0, {});
    for (int i = 0; i < 11; ++i)
        addunit(*att, {brute, 0, 0, 0, 10});
    auto def = makegroup(1, {{target, 0, 0, 0, 10}});
    placegroups(cell, {def.get()});
    fight(*att, battleestimate, 0);
    EXPECT_EQ(hps(*att), std::vector<int16_t>(11, 10));
}

namespace {

// A mixed meeting: archers, artillery, a wizard, swords and mounts.
void mixedarmies(unitgroup& att, unitgroup& def1, unitgroup& def2)
{
    for (const unitdef& u : std::vector<unitdef>{{human, longbow, mail, 0, 12},
                                                 {troll, sword, mail, horse, 15},
                                                 {troll, artillery, 0, 0, 9},
                                                 {troll, staff, 0, 0, 11},
                                                 {golem, 0, 0, 0, 20},
                                                 {troll, sword, 0, horse, 14}})
        addunit(att, u);
    for (const unitdef& u : std::vector<unitdef>{{troll, sword, mail, 0, 16},
                                                 {human, bow, 0, 0, 10},
                                                 {spitter, 0, mail, 0, 9}})
        addunit(def1, u);
    for (const unitdef& u : std::vector<unitdef>{{golem, 0, mail, 0, 18},
                                                 {troll, catapult, 0, 0, 10},
                                                 {human, longbow, 0, horse, 12}})
        addunit(def2, u);
}

struct snapshot {
    float result;
    std::vector<int16_t> att, def1, def2;
    int16_t bronze, iron, mithril;
    int32_t seed, after;
    std::vector<float> health;
    bool operator==(const snapshot&) const = default;
};

}  // namespace

TEST_F(CombatBattle, SameSeedSameBattle)
{
    auto once = [&](int32_t seed, uint8_t mode) {
        auto att = makegroup(0, {});
        auto def1 = makegroup(1, {});
        auto def2 = makegroup(2, {});
        mixedarmies(*att, *def1, *def2);
        placegroups(cell, {def1.get(), def2.get()});
        snapshot s;
        s.result = fightbattle(b, items.data(), *att, cell, 2, 1, 1.25f, mode, 0, seed, 2);
        s.att = hps(*att);
        s.def1 = hps(*def1);
        s.def2 = hps(*def2);
        s.bronze = b.salvagebronze;
        s.iron = b.salvageiron;
        s.mithril = b.salvagemithril;
        s.seed = b.seed;
        s.after = randomseed;
        for (int i = 0; i < b.attackercount; ++i)
            s.health.push_back(b.attackers[i].health);
        for (int i = 0; i < b.defendercount; ++i)
            s.health.push_back(b.defenders[i].health);
        return s;
    };
    snapshot first = once(12345, battlesilent);
    snapshot second = once(12345, battlesilent);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.seed, 12345);
    // Something happened: the battle is not trivially even.
    EXPECT_TRUE(first.att.size() < 6 || first.def1.size() + first.def2.size() < 6);
    // A shown battle agrees (here without a screen: the show's hooks are
    // empty; the real show is fought in shownbattle_test).
    EXPECT_EQ(once(12345, battleshown), first);
    // Another seed is another battle.
    snapshot other = once(54321, battlesilent);
    EXPECT_NE(other.after, first.after);
}

TEST_F(CombatBattle, ClockSeedIsStoredAndReplays)
{
    battleseams.clockseconds = [] { return static_cast<int64_t>(946684801); };
    auto att = makegroup(0, {});
    auto def1 = makegroup(1, {});
    auto def2 = makegroup(2, {});
    mixedarmies(*att, *def1, *def2);
    // Copies, as a replay for another player gets them.
    auto att2 = copygroup(*att);
    auto def1b = copygroup(*def1);
    auto def2b = copygroup(*def2);

    placegroups(cell, {def1.get(), def2.get()});
    float result = fightbattle(b, items.data(), *att, cell, 2, 1, 1.0f, battlesilent, 1, 1, 2);
    EXPECT_EQ(b.seed, 946684801);
    EXPECT_EQ(b.wobblestep == 5 || b.wobblestep == -5, true);
    EXPECT_EQ(b.retreat, 1);
    int32_t seed = b.seed;

    battleseams.clockseconds = [] { return static_cast<int64_t>(1000); };  // not used again
    mapcell replaycell;
    placegroups(replaycell, {def1b.get(), def2b.get()});
    float replay = fightbattle(b, items.data(), *att2, replaycell, 2, 1, 1.0f, battleshown, 1, seed, 2);
    EXPECT_EQ(b.seed, seed);
    EXPECT_FLOAT_EQ(replay, result);
    EXPECT_EQ(hps(*att2), hps(*att));
    EXPECT_EQ(hps(*def1b), hps(*def1));
    EXPECT_EQ(hps(*def2b), hps(*def2));
}

TEST_F(CombatBattle, RetreatEndsTheBattleWithBothSidesStanding)
{
    // Five against five of the same: with this seed the attacker's outlook
    // sinks, and once both sides lost a row it gives up.
    constexpr int32_t seed = 3;
    auto build = [](unitgroup& att, unitgroup& def) {
        for (int i = 0; i < 5; ++i) {
            addunit(att, {troll, sword, mail, 0, 12});
            addunit(def, {troll, sword, mail, 0, 12});
        }
    };
    auto att = makegroup(0, {});
    auto def = makegroup(1, {});
    build(*att, *def);
    placegroups(cell, {def.get()});
    EXPECT_FLOAT_EQ(fight(*att, battlesilent, seed, 1), 1.0f);
    EXPECT_EQ(b.retreat, 1);
    EXPECT_EQ(hps(*att).size(), 3u);
    EXPECT_EQ(hps(*def).size(), 4u);

    // The same seed without retreat is fought to the end.
    auto att2 = makegroup(0, {});
    auto def2 = makegroup(1, {});
    build(*att2, *def2);
    placegroups(cell, {def2.get()});
    fight(*att2, battlesilent, seed, 0);
    EXPECT_EQ(b.retreat, 0);
    EXPECT_TRUE(hps(*att2).empty() || hps(*def2).empty());
}

TEST_F(CombatBattle, EmptySidesEndAtOnce)
{
    auto att = makegroup(0, {});
    auto def = makegroup(1, {{troll, sword, 0, 0, 10}});
    placegroups(cell, {def.get()});
    EXPECT_FLOAT_EQ(fight(*att, battlesilent, 3), 0.0f);
    EXPECT_EQ(hps(*def), std::vector<int16_t>{10});

    auto att2 = makegroup(0, {{troll, sword, 0, 0, 10}});
    placegroups(cell, {});
    EXPECT_FLOAT_EQ(fight(*att2, battlesilent, 3), 1.0f);
    EXPECT_EQ(hps(*att2), std::vector<int16_t>{10});
}

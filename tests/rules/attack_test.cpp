/*
 * Fights small battles on a carved stretch of level 0 and checks what they leave: survivors,
 * moves, city owners, shares of stock and people, and the records another player replays. The
 * fixture builds a new game for each test and sets the battle hooks so that no screen is needed.
 * Tests either call a rule directly or select a group, give it orders and let runorders carry the
 * attack through. Both ways act for curplayer and the selection, so these are set before the call.
 */
#include <gtest/gtest.h>

#include "combat/battle.h"
#include "combat/battlehooks.h"
#include "rules/attack.h"
#include "rules/orders.h"
#include "rules/replay.h"
#include "rules/replayrecords.h"
#include "rules/rulesseams.h"
#include "rules/rulestesting.h"

using rulestest::carve;

namespace {

struct attackfixture : ::testing::Test {
    rulestest::hookguard hooks;
    std::unique_ptr<gamestate> gs;

    void SetUp() override {
        installcombatseams();
        battleseams = battlehooks{};  // the battle made, but fought without a screen
        gs = rulestest::rockgame();
        carve(*gs, 0, 0, 0, 30, 30);
        gs->knowledgemode = 'c';
    }
    // A group whose units cannot lose against an unarmed unit of 1 hit point.
    unitgroup& strong(int p, int row, int col, int moves) {
        // Two members carrying item 8; weak below makes a single member with item 0.
        unitgroup& g = rulestest::groupat(*gs, p, 0, row, col, 1, 8, 2);
        // Moves are kept both in the members and in the group, so both are set to the same number.
        for (auto* m = g.firstmember.get(); m; m = m->next.get()) m->hp = 3000, m->moves = uint8_t(moves);
        g.moves = uint8_t(moves);
        return g;
    }
    unitgroup& weak(int p, int row, int col) {
        unitgroup& g = rulestest::groupat(*gs, p, 0, row, col, 1, 0, 1);
        g.firstmember->hp = 1;
        return g;
    }
};

}  // namespace

TEST_F(attackfixture, thecapturerstakesthreequartersofthelosersshare) {
    // The city holds 100 of the loser's 400 people, so a quarter of his 1000, 250, is at stake. He
    // drops to 750, while the capturer gets three quarters of 250, which is 187.5.
    const stockshare s = sharestock(0, 1000, 100.0f, 400.0f);
    EXPECT_EQ(s.capturer, 187);  // 187.5 added before the truncation
    EXPECT_EQ(s.loser, 750);
    // With no people at all there is no share to work out, and both stocks must come back
    // unchanged.
    const stockshare none = sharestock(5, 1000, 0.0f, 0.0f);  // nobody in his cities
    EXPECT_EQ(none.capturer, 5);
    EXPECT_EQ(none.loser, 1000);
}

TEST_F(attackfixture, agakkartakinganadvarcityfoundsasmalleroneandthepeoplemove) {
    gs->players[0].race = 3;
    gs->players[1].race = 6;
    rulestest::cityat(*gs, 1, 0, 10, 10, 100.0f);
    city& other = rulestest::cityat(*gs, 1, 0, 20, 20, 50.0f);
    gs->curplayer = 0;
    // capturecity is given no cell: it takes the city on the selected one for curplayer.
    gs->sellevel = 0, gs->selrow = 10, gs->selcol = 10;
    city* c = capturecity(*gs);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->owner, 0);
    // About 33.67 people are left of the 100.
    EXPECT_NEAR(c->population, 0.67f * 0.67f * 100.0f * 0.75f, 0.01f);
    EXPECT_EQ(gs->map[0][10][10].owner, 0);
    EXPECT_EQ(countcities(*gs, 1), 1);
    // The 33 people who leave the taken city count half in the loser's other city: 50 + 33 / 2 =
    // 66.5.
    EXPECT_NEAR(other.population, 50.0f + (1.0f - 0.67f) * 100.0f / 2.0f, 0.01f);
}

TEST_F(attackfixture, thedefencefactorgrowswiththecitylevel) {
    city& c = rulestest::cityat(*gs, 1, 0, 10, 10);
    // Level 30 adds 30 hundredths to the factor. The bonus is gone when the last argument is 0,
    // and also on (11,10), where no city stands.
    c.citylevel = 30;
    EXPECT_FLOAT_EQ(defencefactor(*gs, 0, 10, 10, 1), 1.30f);
    EXPECT_FLOAT_EQ(defencefactor(*gs, 0, 10, 10, 0), 1.0f);
    EXPECT_FLOAT_EQ(defencefactor(*gs, 0, 11, 10, 1), 1.0f);
}

TEST_F(attackfixture, asurvivorpaystwomovesunlessatroll) {
    for (int race : {1, 0}) {
        // A new game for each race, since the battle removes the weak group. The old groups go
        // with the old game, so the references are taken again inside the loop.
        gs = rulestest::rockgame();
        carve(*gs, 0, 0, 0, 30, 30);
        gs->players[0].race = int16_t(race);
        unitgroup& a = strong(0, 10, 10, 3);
        weak(1, 10, 11);
        gs->curplayer = 0;
        EXPECT_EQ(applybattle(*gs, a, 0, 10, 11, 0, 10, 10, 1.0f), cellwon);
        // Race 1 goes from 3 moves to 1, race 0 keeps all 3.
        EXPECT_EQ(a.moves, race == 0 ? 3 : 1) << race;
        // The beaten cell is empty even of the winner: applybattle does not move him in, that is
        // left to the order code tested next.
        EXPECT_FALSE(cellhasgroups(gs->map[0][10][11]));
        EXPECT_EQ(countgroups(*gs, 1), 0);
    }
}

TEST_F(attackfixture, thelaststepattacksandthewinnermovesin) {
    unitgroup& a = strong(0, 10, 10, 3);
    weak(1, 10, 12);
    int asked = 0;
    // The lambda captures nothing, so it reaches the local count through a static pointer, set
    // anew on each run.
    static int* counter = nullptr;
    counter = &asked;
    rulesseams.askquestion = [](gamestate&, int) {
        ++*counter;
        return true;
    };
    gs->curplayer = 0;
    gs->selgroup = &a;
    gs->sellevel = 0, gs->selrow = 10, gs->selcol = 10;
    // The first 6 steps to the free column 11, the second meets the enemy in column 12.
    setorders(a, "66", 2);
    runorders(*gs);
    EXPECT_EQ(asked, 0);  // the last letter attacks without asking
    EXPECT_EQ(a.col, 12);
    EXPECT_EQ(gs->map[0][10][12].grouplist->group, &a);
    EXPECT_EQ(a.orderlength, 0);
}

TEST_F(attackfixture, ano_tothequestionstopsshortofthegarrison) {
    unitgroup& a = strong(0, 10, 10, 3);
    weak(1, 10, 11);
    // Only question 0 is answered with no. The enemy stands at the first of two steps, so the
    // attack is not the last letter and has to be confirmed.
    rulesseams.askquestion = [](gamestate&, int n) { return n != 0; };
    gs->curplayer = 0;
    gs->selgroup = &a;
    gs->sellevel = 0, gs->selrow = 10, gs->selcol = 10;
    setorders(a, "66", 2);
    runorders(*gs);
    EXPECT_EQ(a.col, 10);
    // The refusal drops the remaining orders too, not just the step that was refused.
    EXPECT_EQ(a.orderlength, 0);
    EXPECT_EQ(countgroups(*gs, 1), 1);
}

TEST_F(attackfixture, abeatengarrisonscitychangesowner) {
    rulestest::cityat(*gs, 1, 0, 10, 11, 80.0f);
    // A second city, so that player 1 still has one to count after losing the first.
    rulestest::cityat(*gs, 1, 0, 25, 25, 80.0f);
    weak(1, 10, 11);
    unitgroup& a = strong(0, 10, 10, 3);
    gs->curplayer = 0;
    gs->selgroup = &a;
    gs->sellevel = 0, gs->selrow = 10, gs->selcol = 10;
    setorders(a, "6", 1);
    runorders(*gs);
    EXPECT_EQ(a.col, 11);
    EXPECT_EQ(gs->map[0][10][11].owner, 0);
    EXPECT_EQ(countcities(*gs, 0), 1);
    EXPECT_EQ(countcities(*gs, 1), 1);
}

TEST_F(attackfixture, anotherhumanwhoknewalostcityseesitgoinhisreplay) {
    city& c = rulestest::cityat(*gs, 1, 0, 10, 10);
    rulestest::cityat(*gs, 1, 0, 30, 30);
    gs->singlehuman = 0;
    gs->showmoves = 1;
    // Player 0 must know the cell, or there would be nothing for his replay to correct.
    gs->map[0][10][10].known[0] = 'm';
    gs->curplayer = 1;
    destroycity(*gs, &c, 1);
    ASSERT_TRUE(gs->mapeventhead[0]);
    const mapevent& e = *gs->mapeventhead[0]->object;
    EXPECT_EQ(e.kind, 4);
    EXPECT_EQ(e.effect, 11);
    EXPECT_EQ(e.terrainbefore, terraincity);
    EXPECT_FALSE(gs->mapeventhead[1]);  // not for the player who lost it
}

namespace {

// The members of player p on the cell, and their hit points.
std::pair<int, int> standing(const gamestate& gs, int p, int row, int col) {
    // Groups of both sides can share a cell's list, so the owner is checked for each group. An
    // empty cell gives {0, 0}.
    int units = 0, hp = 0;
    for (const cellnode* n = gs.map[0][row][col].grouplist.get(); n; n = n->next.get())
        if (n->group->owner == p)
            for (const groupmember* m = n->group->firstmember.get(); m; m = m->next.get()) ++units, hp += m->hp;
    return {units, hp};
}

// The same count for a single group, needed for the groups held by a battle record, which are not
// looked up through a map cell.
std::pair<int, int> standing(const unitgroup& g) {
    int units = 0, hp = 0;
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) ++units, hp += m->hp;
    return {units, hp};
}

}  // namespace

// Two humans: player 0 fights two even battles against player 1, who sees
// only the first. His one record keeps the first battle's seed and shows
// him, fought again, what happened.
TEST_F(attackfixture, abattlethedefenderdidnotseeleavestheseedofhisearlieroneasitwas) {
    gs->singlehuman = 0;
    gs->showmoves = 1;
    static int64_t clock;
    // Set on each run, so that a repeated test gets the same seeds.
    clock = 946684800;
    battleseams.clockseconds = [] { return clock++; };  // each battle its own seed
    // The return type is written out because plain deduction would return a copy of the group
    // instead of the one on the map.
    auto even = [this](int p, int row, int col) -> unitgroup& {
        unitgroup& g = rulestest::groupat(*gs, p, 0, row, col, 1, 8, 3);
        for (auto* m = g.firstmember.get(); m; m = m->next.get()) m->hp = 40, m->moves = 3;
        g.moves = 3;
        return g;
    };
    auto attack = [this](unitgroup& g) {
        gs->curplayer = 0;
        gs->selgroup = &g;
        gs->sellevel = g.level, gs->selrow = g.row, gs->selcol = g.col;
        setorders(g, "6", 1);
        runorders(*gs);
    };
    even(1, 10, 11);
    even(1, 20, 11);
    // These marks decide which battle player 1 sees: 'c' on the first cell gets it recorded, 'm'
    // on the second does not.
    gs->map[0][10][11].known[1] = 'c';
    gs->map[0][20][11].known[1] = 'm';
    attack(even(0, 10, 10));
    // Kept now, because the second battle puts its own seed into the same fight.
    const int32_t firstseed = gs->fight->seed;
    // The attackers may have moved in or stayed where they were, depending on the outcome, so both
    // cells are added up.
    const auto attackers = std::make_pair(standing(*gs, 0, 10, 10).first + standing(*gs, 0, 10, 11).first,
                                          standing(*gs, 0, 10, 10).second + standing(*gs, 0, 10, 11).second);
    const auto defenders = standing(*gs, 1, 10, 11);
    attack(even(0, 20, 10));
    // With equal seeds the check on the record below would pass even if it had been overwritten.
    ASSERT_NE(gs->fight->seed, firstseed);
    ASSERT_TRUE(gs->battlehead[1]);
    ASSERT_EQ(gs->battlehead[1].get(), gs->battletail[1]);  // the second was not recorded
    const battleevent& e = *gs->battlehead[1]->object;
    EXPECT_EQ(e.seed, firstseed);
    gs->curplayer = 1;
    // The replay runs for curplayer from his cursor, so both are set first.
    gs->battlecursor[1] = gs->battlehead[1].get();
    replaybattle(*gs);
    // The replay fights with the record's own groups, so their survivors must match the units and
    // hit points noted from the real battle.
    EXPECT_EQ(standing(*e.attacker), attackers);
    EXPECT_EQ(standing(*e.defendergroup), defenders);
}

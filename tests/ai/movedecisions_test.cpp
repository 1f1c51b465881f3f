// The decisions a computer group's moves ask for.
#include <gtest/gtest.h>

#include "ai/movedecisions.h"
#include "ai/zones.h"
#include "aitesting.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "rules/attack.h"
#include "rules/orders.h"

using namespace aitest;

namespace {

// Puts groups and cities on a small floor on level 1 and checks what computer player 0 decides
// when a move meets an enemy, runs out of orders, or ends in a fight or a lost city. Most tests
// call the decision functions directly with the place of the contact. The last two go through
// applybattle() and runorders() instead, to check that the rules pass the news on to the
// computers.
struct fixture {
    std::unique_ptr<gamestate> gs;
    aiplayer* ai;
    explicit fixture(int race = 1) {
        const int races[2] = {race, 3};
        gs = makegame(2, 1, races);
        ai = gs->ai[0].get();
        for (int r = 5; r <= 25; ++r)
            for (int c = 5; c <= 25; ++c) setterrain(*gs, 1, r, c, 1);
    }
};

}  // namespace

TEST(AiMoves, WorkerStopsBeforeAnEnemyOnTheWay) {
    fixture f;
    unitgroup* w = group(*f.gs, 0, 1, 10, 10, 1, 22);
    w->role = roleworker;
    group(*f.gs, 1, 1, 10, 12, 1, 8);
    EXPECT_EQ(aicontact(*f.gs, *f.ai, *w, 1, 10, 12, false, 3), -1);
}

TEST(AiMoves, WinnableContactShortensThePlanOfNonTrolls) {
    for (int race : {1, 0}) {
        fixture f(race);
        unitgroup* g = group(*f.gs, 0, 1, 10, 10, 4, 14, 67);
        // Five more members like the first make six armed units against a single unarmed one, so
        // the fight is clearly winnable.
        for (int i = 0; i < 5; ++i) {
            auto m = std::make_unique<groupmember>();
            m->body = 4, m->item1 = 14, m->item2 = 67, m->hp = g->firstmember->hp;
            appendmember(*g, std::move(m));
        }
        group(*f.gs, 1, 1, 10, 12, 1);  // one unarmed unit
        const int trolls = race == 0;
        // For race 1 the result falls from 2 to 1 to 0 as the last argument goes 0, 1, 3. For race
        // 0 it stays 0 throughout.
        EXPECT_EQ(aicontact(*f.gs, *f.ai, *g, 1, 10, 12, false, 0), trolls ? 0 : 2);
        EXPECT_EQ(aicontact(*f.gs, *f.ai, *g, 1, 10, 12, false, 1), trolls ? 0 : 1);
        EXPECT_EQ(aicontact(*f.gs, *f.ai, *g, 1, 10, 12, false, 3), 0);
    }
}

TEST(AiMoves, WorkerHeadingForACitySiteFoundsItAtTheEnd) {
    fixture f;
    unitgroup* w = group(*f.gs, 0, 1, 10, 10, 1, 22);
    w->task = taskcitysite;
    // The task must survive the end of the orders here, because the 'b' order and the work of 5
    // are still to be carried out for it. A strike on a city has nothing left to do and goes idle.
    aiordersdone(*f.gs, *f.ai, *w, 1, 10, 10);
    ASSERT_EQ(w->orderlength, 1);
    EXPECT_EQ(w->orderstring[0], 'b');
    EXPECT_EQ(w->work, 5);
    EXPECT_EQ(w->task, taskcitysite);
    unitgroup* g = group(*f.gs, 0, 1, 11, 11, 1, 8);
    g->task = taskstrikecity;
    aiordersdone(*f.gs, *f.ai, *g, 1, 11, 11);
    EXPECT_EQ(g->task, taskidle);
}

TEST(AiMoves, SettlersComeFromTheFirstBigCity) {
    fixture f;
    f.gs->curplayer = 0;
    city* a = foundcity(*f.gs, 1, 6, 6);
    city* b = foundcity(*f.gs, 1, 20, 20);
    city* made = foundcity(*f.gs, 1, 12, 12);
    a->population = 60.0f;
    b->population = 80.0f;
    made->population = 1.0f;
    aisendsettlers(*f.gs, 0, *made);
    EXPECT_FLOAT_EQ(a->population, 60.0f);
    // City a comes first in the list, but its 60 people are too few; b gives 30 of its 80 and the
    // ship carries them off.
    EXPECT_FLOAT_EQ(b->population, 50.0f);
    ASSERT_TRUE(f.gs->popshiphead[0]);
}

TEST(AiMoves, BattleAndCaptureBookkeeping) {
    fixture f;
    aiattacked(*f.gs, *f.ai, 1);
    EXPECT_EQ(f.ai->threat[1], 10);
    EXPECT_EQ(f.ai->ownthreat, 10);
    f.gs->curplayer = 0;
    city* c = foundcity(*f.gs, 1, 8, 8);
    // Read after the founding, so that only the loss shows in the difference.
    const int before = f.ai->citiesfounded;
    aicitylost(*f.gs, *f.ai, 1, *c);
    EXPECT_EQ(f.ai->citiesfounded, before - 1);
    // The attack had already brought both values to 10, so losing the city adds 40 to the threat
    // from player 1 and 35 to the own one.
    EXPECT_EQ(f.ai->threat[1], 50);
    EXPECT_EQ(f.ai->ownthreat, 45);
    EXPECT_EQ(f.ai->stance, 'w');
    unitgroup* w = group(*f.gs, 0, 1, 10, 10, 1, 22);
    w->role = roleworker;
    f.ai->workercount = 2;
    aigrouplost(*f.gs, *f.ai, *w);
    EXPECT_EQ(f.ai->workercount, 1);
}

// Fallen defenders lower the computer's count of workers by the cell's
// first group as the fight found it, not by each group's own role.
TEST(AiMoves, FallenDefendersCountAsWorkersByTheCellsFirstGroup) {
    const struct {
        int32_t first, second;
        int lost;
    } cases[] = {{roleworker, rolefield, 2}, {rolefield, roleworker, 0}};
    for (auto k : cases) {
        fixture f;
        const battlehooks kept = battleseams;
        // The hooks are global, so the old ones are kept and put back at the end of each case.
        battleseams = battlehooks{};  // fought without a screen
        unitgroup* a = group(*f.gs, 1, 1, 10, 10, 1, 8, 2);
        // With 3000 hit points against defenders of 1 each, the attacker wins the cell and both
        // defending groups fall.
        for (groupmember* m = a->firstmember.get(); m; m = m->next.get()) m->hp = 3000;
        for (int32_t role : {k.second, k.first}) {  // the newest group comes first on its cell
            unitgroup* d = group(*f.gs, 0, 1, 10, 11, 1, 0, 1);
            d->firstmember->hp = 1;
            d->role = role;
        }
        ASSERT_EQ(f.gs->map[1][10][11].grouplist->group->role, k.first);
        f.ai->workercount = 5;
        f.gs->curplayer = 1;
        ASSERT_EQ(applybattle(*f.gs, *a, 1, 10, 11, 1, 10, 10, 1.0f), cellwon);
        // A worker group in front makes both fallen groups count, 5 - 2 = 3. With a field group in
        // front the worker behind it does not count either, and 5 remain.
        EXPECT_EQ(f.ai->workercount, 5 - k.lost) << k.first;
        battleseams = kept;
    }
}

// Every stopped move tells the computers where it ended (the army letter
// of that zone), the refusal of a human's move into a full cell too; a
// computer's army marching on its target stops without a word.
TEST(AiMoves, StopsMarkTheirZoneMovedButAMarchingArmysDoesNot) {
    const struct {
        int owner;
        int32_t role, task;
        char letter;
    } cases[] = {{2, 0, 0, 'c'}, {0, rolefield, taskidle, 'c'}, {0, rolemuster, taskmarch, 'v'}};
    for (auto k : cases) {
        auto gs = makegame(3, 2);
        setterrain(*gs, 1, 10, 10, terrainfloor);
        unitgroup* g = group(*gs, k.owner, 1, 10, 10, 1);
        g->role = k.role, g->task = k.task;
        if (k.owner == 2) {  // a full cell of his own ahead
            setterrain(*gs, 1, 10, 11, terrainfloor);
            // Ten groups fill the cell, so the human's step is refused with a warning.
            for (int n = 0; n < 10; ++n) group(*gs, 2, 1, 10, 11, 1);
        }
        // The zone is read from computer 1, which owns none of the moving groups, so the letter
        // shows that the news reaches other players' computers.
        aizone& z = zoneof(*gs->ai[1], 1, 10, 10);
        z.armyletter = 'v';
        resetkeyboardfortest();
        installkeyboard();
        // The key has to be waiting before runorders() starts, since nothing else could answer the
        // box while it runs.
        machine::tapkey(0x1E);  // answers the warning box
        setorders(*g, "6", 1);
        gs->curplayer = int16_t(k.owner);
        // runorders() is handed no group; it works on the selected one of the current player.
        gs->selgroup = g;
        runorders(*gs);
        removekeyboard();
        resetkeyboardfortest();
        EXPECT_EQ(g->col, 10) << k.owner << ' ' << k.role;
        EXPECT_EQ(z.armyletter, k.letter) << k.owner << ' ' << k.role;
    }
}

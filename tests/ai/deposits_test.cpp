// The deposits a computer player knows, the mines it works and the jobs of
// its workers.
#include <gtest/gtest.h>

#include <string>

#include "ai/deposits.h"
#include "ai/reach.h"
#include "ai/zones.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// The divisors and the temperament are fixed so that no result depends on what the race drew when
// the record was made. The map stays rock: each test lays its own floor, notes deposits or places
// workers, and then calls the deposit functions directly. The knowledge bytes start at rest
// because the searches use them as a scratch map.
struct fixture : computerfixture {
    fixture() {
        ai->bronzedivisor = ai->irondivisor = ai->mithrildivisor = ai->fooddivisor = 1.0f;
        ai->temperament = 'w';
        restknowledge(*gs, 0);
    }
    // Both ends of the row and column ranges are included.
    void floor(int l, int r0, int r1, int c0, int c1, int16_t code = terrainfloor) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) setterrain(*gs, l, r, c, code);
    }
    // The qualifier is needed because this member hides the free function of the same name. Call
    // it after the floor is laid, since the grid is marked from the map as it stands.
    void makepaths() {
        aitest::makepaths(*gs);
    }
    unitgroup* worker(int l, int r, int c) {
        unitgroup* w = group(*gs, 0, l, r, c, 1, 22);
        w->role = roleworker;
        w->task = taskidle;
        return w;
    }
    // Walks the owning links from the head, so the count does not depend on the cursor or the last
    // pointer.
    int count() const {
        int n = 0;
        for (const aideposit* d = ai->deposits.get(); d; d = d->next.get()) ++n;
        return n;
    }
};

// The orders are counted by orderlength, so the length is passed along; a group that never had
// orders gives an empty string.
std::string ordersof(const unitgroup& g) {
    return g.orderstring ? std::string(g.orderstring.get(), g.orderlength) : std::string();
}

}  // namespace

TEST(AiDeposits, NotedOnceWithTheOreKind) {
    fixture f;
    ainotedeposit(*f.ai, 1, 10, 10, 916);
    ASSERT_TRUE(f.ai->deposits);
    EXPECT_EQ(f.ai->deposits->kind, 16);
    EXPECT_EQ(f.ai->deposits->mined, 1);
    // Code 316 gives the same kind as 916, but is noted as not yet mined.
    ainotedeposit(*f.ai, 1, 10, 11, 316);
    EXPECT_EQ(f.ai->depositcursor->kind, 16);
    EXPECT_EQ(f.ai->depositcursor->mined, 0);
    EXPECT_EQ(f.ai->depositcursor, f.ai->depositlast);
    // A cell already in the list keeps its first entry: the kind stays 16 and the count stays 2.
    ainotedeposit(*f.ai, 1, 10, 10, 914);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.ai->deposits->kind, 16);
    // The forgotten node is the one both depositlast and depositcursor point to, so both must move
    // back to the node that remains.
    aiforgetdeposit(*f.ai, 1, 10, 11);
    EXPECT_EQ(f.count(), 1);
    EXPECT_EQ(f.ai->depositlast, f.ai->deposits.get());
    EXPECT_EQ(f.ai->depositcursor, f.ai->deposits.get());
    aiforgetdeposit(*f.ai, 1, 10, 10);
    // Forgetting a deposit that is no longer listed, here with the list empty, must do nothing.
    aiforgetdeposit(*f.ai, 1, 10, 10);
    EXPECT_EQ(f.count(), 0);
}

TEST(AiDeposits, MinesWorkedByTheFreeWorkers) {
    struct {
        int32_t workers;
        float share;
        int mines;
    } cases[] = {{34, 1.0f, 1}, {400, 0.2f, 2}, {35 * 9, 1.0f, 4}};
    // 34 workers are still enough for one mine, 400 at a share of 0.2 make 80 and work two, and
    // 315 work all four deposits.
    for (const auto& k : cases) {
        fixture f;
        player& pl = f.gs->players[0];
        pl.workers = k.workers;
        pl.sharefifth = k.share;
        const int16_t codes[4] = {914, 922, 918, 916};
        for (int i = 0; i < 4; ++i) {
            f.floor(1, 10, 10, 10 + i, 10 + i, codes[i]);
            f.gs->map[1][10][10 + i].owner = 0;
            ainotedeposit(*f.ai, 1, 10, 10 + i, codes[i]);
        }
        aiassignmines(*f.ai, *f.gs);
        EXPECT_EQ(pl.minesworked, k.mines) << k.workers;
        // Without cave living, iron and mithril count for little: 916 first.
        EXPECT_EQ(f.gs->map[1][10][13].claim, 1);
        // Code 914 was noted first and yet goes unclaimed, so the choice goes by worth and not by
        // the order of the list.
        if (k.mines == 1) {
            EXPECT_EQ(f.gs->map[1][10][10].claim, 0);
        }
    }
    fixture f;
    // With no deposits known, an old count must be brought back to 0.
    f.gs->players[0].minesworked = 3;
    aiassignmines(*f.ai, *f.gs);
    EXPECT_EQ(f.gs->players[0].minesworked, 0);
}

TEST(AiDeposits, NearPoorIronOutranksFarRichMithril) {
    fixture f;
    f.floor(1, 10, 10, 10, 40);
    f.floor(1, 10, 10, 38, 38, 22);
    f.floor(1, 10, 10, 19, 19, 17);
    // The far deposit, 28 columns away, is noted first and heads the list; the near one, 9 columns
    // away, is last.
    ainotedeposit(*f.ai, 1, 10, 38, 22);
    ainotedeposit(*f.ai, 1, 10, 19, 17);
    unitgroup* w = f.worker(1, 10, 10);
    ASSERT_TRUE(aiminesite(*f.ai, *f.gs, *w));
    EXPECT_EQ(w->task, taskminesite);
    // One dig order for each column from 10 to 19, nine in all.
    EXPECT_EQ(ordersof(*w), "x6x6x6x6x6x6x6x6x6");
    // The chosen deposit is marked as mined at once, which sends the next search to the other one.
    EXPECT_EQ(f.ai->depositlast->mined, 1);
    EXPECT_EQ(f.ai->deposits->mined, 0);
    // The far one next, and the bytes are back at rest.
    clearorders(*w);
    ASSERT_TRUE(aiminesite(*f.ai, *f.gs, *w));
    EXPECT_EQ(f.ai->deposits->mined, 1);
    for (int c = 0; c < mapcols; ++c) EXPECT_EQ(f.gs->map[1][10][c].known[0], reachblocked) << c;
    // Nothing left: a failed search is counted.
    clearorders(*w);
    EXPECT_FALSE(aiminesite(*f.ai, *f.gs, *w));
    EXPECT_EQ(f.ai->minesitetries[1], 1);
}

TEST(AiDeposits, CitySiteOnTheRichestGroundWithinReach) {
    fixture f;
    f.floor(1, 5, 30, 5, 30);
    f.floor(1, 20, 21, 24, 25, 13);  // rich farmland near (20..21, 24..25)
    f.makepaths();
    unitgroup* w = f.worker(1, 10, 10);
    ASSERT_TRUE(aicitysite(*f.ai, *f.gs, *w));
    EXPECT_EQ(w->task, taskcitysite);
    // Goals are counted because the distance checks below would pass unnoticed if no goal had been
    // set at all.
    int goals = 0;
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) {
            const uint8_t v = f.gs->map[1][r][c].known[0];
            if (v == reachgoal) {
                ++goals;
                EXPECT_LE(std::abs(r - 20), 4);
                EXPECT_LE(std::abs(c - 24), 4);
            } else {
                EXPECT_EQ(v, reachblocked);
            }
        }
    EXPECT_EQ(goals, 1);
}

TEST(AiDeposits, NoCitySiteForAWorkerShutInRock) {
    fixture f;
    f.floor(1, 10, 10, 10, 10);
    f.makepaths();
    unitgroup* w = f.worker(1, 10, 10);
    // A task set beforehand shows that a failed search leaves it as it was. The try is not counted
    // either, unlike a failed search for a mine.
    w->task = taskfoundhere;
    EXPECT_FALSE(aicitysite(*f.ai, *f.gs, *w));
    EXPECT_EQ(w->task, taskfoundhere);
    EXPECT_EQ(f.ai->citysitetries[1], 0);
}

TEST(AiDeposits, WorkerDigsUpTowardWeakEnemyGround) {
    fixture f;
    f.floor(1, 8, 12, 8, 12);
    // Open floor straight above the worker, on the level it is to dig up to.
    f.floor(0, 10, 10, 10, 10);
    unitgroup* w = f.worker(1, 10, 10);
    aizone& here = zoneof(*f.ai, 1, 10, 10);
    here.landletter = 'm';
    here.ownstrength = 10;
    aizone& above = zoneof(*f.ai, 0, 10, 10);
    // The zone above holds a foreign strength of 4 against 10 of the player's own below, which
    // makes the dig worthwhile.
    above.zonecode = 11;
    above.foreignstrength = 4;
    aiworkerorders(*f.ai, *f.gs, *w, 50);
    EXPECT_EQ(ordersof(*w), "xu");
    EXPECT_EQ(w->task, taskdigging1);
    // A hole up near: no second one.
    unitgroup* v = f.worker(1, 11, 11);
    v->orderlength = 0;
    // The hole is three rows and one column from the second worker.
    f.floor(1, 8, 8, 12, 12, terrainholeup);
    aiworkerorders(*f.ai, *f.gs, *v, 50);
    EXPECT_NE(ordersof(*v), "xu");
}

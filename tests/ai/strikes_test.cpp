// A computer group's strikes on enemy groups and cities, joint strikes,
// raids and exploration.
#include <gtest/gtest.h>

#include <string>

#include "ai/reach.h"
#include "ai/strikes.h"
#include "ai/zones.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Sets groups of computer player 0 on an open floor and checks which orders and tasks the strike,
// raid and exploration code gives them. The fixture clears the zones, lays the floor and then
// builds the path grid; each test adds armies, changes a few zones and calls one planner. The
// results are read from the order strings, which endof walks to the cell they lead to. The
// searches work in shared state, the knowledge bytes on the map and the path grid, so the tests
// also check that these are back at their resting values.
struct fixture : computerfixture {
    fixture() {
        ai->totalstrength = 1000;
        restknowledge(*gs, 0);
        for (int l = 0; l < zonelevels; ++l)
            for (int zr = 0; zr < zonerows; ++zr)
                for (int zc = 0; zc < zonecols; ++zc) {
                    ai->zones[l][zr][zc] = aizone{};
                    // With 'v' in both letters no zone counts as unentered, so exploration finds a
                    // goal only where a test puts 'n' back.
                    ai->zones[l][zr][zc].landletter = ai->zones[l][zr][zc].armyletter = 'v';
                }
        for (int r = 2; r <= 40; ++r)
            for (int c = 2; c <= 40; ++c) setterrain(*gs, 1, r, c, terrainfloor);
        // The grid is derived from the terrain, so it is built after the floor is laid; a test
        // that changes terrain later must call makepaths again.
        makepaths(*gs);
    }
    // n armed units of the player.
    unitgroup* army(int owner, int r, int c, int n) {
        unitgroup* g = group(*gs, owner, 1, r, c, 4, 14, 67);
        // The group comes with its first unit, so n = 6 adds five more, and n below 1 still gives
        // one unit. The added units copy the first one's hit points and moves.
        for (int i = 1; i < n; ++i) {
            auto m = std::make_unique<groupmember>();
            m->body = 4, m->item1 = 14, m->item2 = 67, m->hp = g->firstmember->hp, m->moves = g->firstmember->moves;
            appendmember(*g, std::move(m));
        }
        g->role = rolefield;
        g->task = taskidle;
        return g;
    }
    // A search must leave no reach marks behind: every cell may hold just the blocked or the goal
    // value for player 0. Tests that call aigroupreach themselves check the path grid alone.
    bool restored() const {
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c)
                    if (gs->map[l][r][c].known[0] != reachblocked && gs->map[l][r][c].known[0] != reachgoal)
                        return false;
        return pathgridisrestored(*gs->paths);
    }
};

std::string ordersof(const unitgroup& g) {
    // A group without orders has a null string and gives an empty result; the length comes from
    // orderlength, not from a terminator.
    return g.orderstring ? std::string(g.orderstring.get(), g.orderlength) : std::string();
}

// Where the orders lead on the level.
std::pair<int, int> endof(const unitgroup& g) {
    int r = g.row, c = g.col;
    for (int i = 0; i < g.orderlength; ++i) {
        // Digits are steps laid out as on a number pad: '9' gives k = 8, one row up and one column
        // right, so (10, 10) becomes (9, 11). '1' goes down and left, '5' stays, and other
        // characters in the orders are skipped.
        const int k = g.orderstring[i] - '1';
        if (k < 0 || k > 8) continue;
        r -= k / 3 - 1;
        c += k % 3 - 1;
    }
    return {r, c};
}

}  // namespace

TEST(AiStrikes, GroupStrikesAnEnemyInReachUnlessInEnemyGround) {
    for (int code : {0, 6}) {
        fixture f;
        unitgroup* g = f.army(0, 10, 10, 6);
        group(*f.gs, 1, 1, 10, 13, 1);
        // Columns 10 to 14 share a zone, so this code covers both the striker's cell and the
        // target's at (10, 13).
        zoneof(*f.ai, 1, 10, 10).zonecode = int16_t(code);
        aistrikegroups(*f.ai, *f.gs, *g);
        if (code) {
            EXPECT_EQ(ordersof(*g), "");
        } else {
            EXPECT_EQ(endof(*g), std::make_pair(10, 13));
        }
        EXPECT_TRUE(f.restored());
    }
}

TEST(AiStrikes, JointStrikeWaitsBesideTheTargetWithTheDirection) {
    fixture f;
    unitgroup* g = f.army(0, 10, 10, 5);
    unitgroup* partner = f.army(0, 12, 14, 5);
    group(*f.gs, 1, 1, 10, 14, 1);
    ASSERT_GE(g->moves, 5);
    ASSERT_GE(partner->moves, 4);
    // The joint strike works from the reach of g, so the mode is set and the reach laid out before
    // the call.
    f.ai->reachmode = 1;
    aigroupreach(*f.ai, *g, g->moves);
    ASSERT_EQ(aijointstrike(*f.ai, *f.gs, *g, 1, 10, 14), 1);
    // Both wait on (9, 13): the target lies down and right of it.
    EXPECT_EQ(g->task, 300000);
    // The direction is a number pad digit times 100000: 3 is one row down and one column right,
    // which leads from (9, 13) to the target at (10, 14).
    EXPECT_EQ(partner->task, 300000);
    EXPECT_EQ(f.ai->strikegroup, partner);
    EXPECT_EQ(endof(*g), std::make_pair(9, 13));
    EXPECT_EQ(endof(*partner), std::make_pair(9, 13));
    EXPECT_TRUE(pathgridisrestored(*f.gs->paths));
}

TEST(AiStrikes, JointStrikeNeverJoinsMoreThanTenUnits) {
    fixture f;
    unitgroup* g = f.army(0, 10, 10, 6);
    unitgroup* partner = f.army(0, 12, 14, 5);
    group(*f.gs, 1, 1, 10, 14, 1);
    f.ai->reachmode = 1;
    aigroupreach(*f.ai, *g, g->moves);
    // 6 + 5 makes 11 units, one over the limit, so the call returns 0 and the partner must keep
    // its empty orders and idle task.
    EXPECT_EQ(aijointstrike(*f.ai, *f.gs, *g, 1, 10, 14), 0);
    EXPECT_EQ(ordersof(*partner), "");
    EXPECT_EQ(partner->task, taskidle);
    EXPECT_TRUE(pathgridisrestored(*f.gs->paths));
}

TEST(AiStrikes, RaidTargetOutweighedIsTakenCareOf) {
    fixture f;
    unitgroup* first = f.army(0, 10, 10, 6);
    unitgroup* second = f.army(0, 10, 11, 6);
    aizone& near = f.ai->zones[1][5][3];  // rows 20-24, columns 10-14
    aizone& far = f.ai->zones[1][5][5];   // rows 20-24, columns 20-24
    for (aizone* z : {&near, &far}) {
        z->zonecode = 20;  // enemy ground of player 1
        z->zonevalue = 100;
    }
    airaidzones(*f.ai, *f.gs);
    EXPECT_EQ(first->task, taskvaluablezone);
    EXPECT_EQ(second->task, taskvaluablezone);
    // Cells map to zones by dividing by 5 and adding 1: rows 20 to 24 give 5, columns 10 to 14
    // give 3 and columns 20 to 24 give 5.
    EXPECT_EQ(endof(*first).first / 5 + 1, 5);
    EXPECT_EQ(endof(*first).second / 5 + 1, 3);
    EXPECT_EQ(endof(*second).second / 5 + 1, 5);
    // Both zones are worth the same, yet the second group goes to the far one: a zone given to a
    // group changes from 20 to 9 and is no longer a target.
    EXPECT_EQ(near.zonecode, 9);
    EXPECT_EQ(far.zonecode, 9);
    EXPECT_TRUE(f.restored());
}

TEST(AiStrikes, ThreeFailedExplorationsALevelAtMost) {
    fixture f;
    unitgroup* g = f.army(0, 10, 10, 1);
    g->role = roleexplorer;
    // No zone of the fixture is unentered, so each call fails and adds one to the count of level
    // 1.
    for (int i = 0; i < 3; ++i) aiexplore(*f.ai, *f.gs, *g);
    EXPECT_EQ(f.ai->exploretries[1], 3);
    const int32_t seed = randomseed;
    aiexplore(*f.ai, *f.gs, *g);
    // An unchanged seed proves that the fourth call gives up before drawing a number. The
    // generator is shared, so an extra draw would shift all later random results.
    EXPECT_EQ(randomseed, seed);
    EXPECT_EQ(f.ai->exploretries[1], 3);
    EXPECT_TRUE(f.restored());
}

TEST(AiStrikes, ExplorerFindsTheUnenteredZone) {
    fixture f;
    unitgroup* g = f.army(0, 10, 10, 1);
    g->role = roleexplorer;
    aizone& z = f.ai->zones[1][3][4];  // rows 10-14, columns 15-19
    z.landletter = z.armyletter = 'n';
    // The search picks at random and may miss the zone, so it gets the three tries a level allows.
    for (int tries = 0; tries < 3 && !g->orderstring; ++tries) aiexplore(*f.ai, *f.gs, *g);
    ASSERT_GT(g->orderlength, 0);
    EXPECT_EQ(g->task, taskexplore);
    EXPECT_TRUE(f.restored());
}

// An explorer's wide search counts at most 40 unentered zones on a level:
// after the 41st it draws no more numbers there.
TEST(AiStrikes, WideExplorationStopsDrawingAfterFortyZones) {
    fixture f;
    for (int r = 36; r <= 38; ++r)
        for (int c = 36; c <= 38; ++c) setterrain(*f.gs, 2, r, c, terrainfloor);
    makepaths(*f.gs);
    unitgroup* g = group(*f.gs, 0, 2, 37, 37, 4, 14, 67);
    g->role = roleexplorer;
    g->task = taskidle;
    // The five top zone rows never entered, out of reach of the group.
    for (int zr = 1; zr <= 5; ++zr)
        for (int zc = 1; zc <= 15; ++zc) f.ai->zones[2][zr][zc].landletter = f.ai->zones[2][zr][zc].armyletter = 'n';
    // The 75 zones marked above are well over the 41 needed to reach the limit. The fixed seed
    // lets the same draws be repeated below.
    seedrandom(5);
    aiexplore(*f.ai, *f.gs, *g);
    ASSERT_EQ(g->orderstring, nullptr);
    const int32_t after = randomseed;
    // The same draws: the levels, the 25 zones near, the wide search's
    // levels, then one a zone until the 41st counted.
    seedrandom(5);
    randomint(3);
    for (int k = 0; k < 25; ++k) randomint(5);
    randomint(3);
    // A draw of 0 passes over a zone without counting it, so the number of draws depends on the
    // seed. The loop still runs at 40 and ends once the 41st zone is counted.
    for (int counted = 0; counted <= 40;)
        if (randomint(6) != 0) ++counted;
    EXPECT_EQ(after, randomseed);
    EXPECT_TRUE(f.restored());
}

// With a partner or without, a joint strike leaves the target's cell open
// (9998) in the path grid, whatever it held before.
TEST(AiStrikes, JointStrikeLeavesTheTargetOpen) {
    for (int units : {5, 6}) {
        fixture f;
        unitgroup* g = f.army(0, 10, 10, units);
        f.army(0, 12, 14, 5);
        group(*f.gs, 1, 1, 10, 14, 1);
        f.ai->reachmode = 1;
        aigroupreach(*f.ai, *g, g->moves);
        // Blocked only after the reach is laid out, so that g's reach is not affected and an open
        // cell afterwards must have been written by aijointstrike.
        f.gs->paths->cell(1, 10, 14) = pathblocked;
        EXPECT_EQ(aijointstrike(*f.ai, *f.gs, *g, 1, 10, 14), units == 5 ? 1 : 0);
        EXPECT_EQ(f.gs->paths->cell(1, 10, 14), pathopen) << units;
    }
}

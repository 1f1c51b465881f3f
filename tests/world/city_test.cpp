/*
 * Checks a city from founding through building, growth and research to its destruction, on a map
 * that starts as all floor. Cities that need a place on the map are made through found and live in
 * their owner's linked list. The building, growth and progress tests call their step directly on a
 * loose city, so they depend only on the fields they set and on defaults. The destruction tests
 * follow what hangs on the list: its ends and cursor, the groups, the claims and the selection.
 */
#include <gtest/gtest.h>

#include "worldtesting.h"

using namespace worldtest;

namespace {

struct cities : ::testing::Test {
    std::unique_ptr<gamestate> gs = makestate();
    void SetUp() override {
        makegameplayers(*gs, 3, 1);  // 0 computer, 1 and 2 human, 3 the extra side
        // With floor everywhere, special land in a test is only what the test puts there.
        forcells(*gs, [](int, int, int, mapcell& m) {
            m.terrain = terrainfloor;
            classifycell(m);
        });
        gs->curplayer = 1;
    }
    // foundcity takes the owner from curplayer, which stays at p afterwards; a test that then acts
    // for another player has to set it again.
    city* found(int p, int l, int r, int c) {
        gs->curplayer = static_cast<int16_t>(p);
        return foundcity(*gs, l, r, c);
    }
};

}  // namespace

TEST_F(cities, FirstCityOnFarmland) {
    gs->map[2][30][30].terrain = terrainmediumfood;
    city* c = found(1, 2, 30, 30);
    EXPECT_EQ(c->oldterrain, 1);
    EXPECT_FLOAT_EQ(c->population, 50.0f);
    EXPECT_STREQ(c->name, "City 1");
    EXPECT_EQ(gs->map[2][30][30].terrain, terraincity);
    EXPECT_EQ(gs->map[2][30][30].owner, 1);
    EXPECT_EQ(gs->map[2][30][30].display, 15);  // more than 40 citizens
    EXPECT_EQ(gs->savedviewlevel[1], 2);
    EXPECT_EQ(gs->savedviewrow[1], 25);
    city* second = found(1, 2, 40, 40);
    EXPECT_STREQ(second->name, "City 2");
    EXPECT_FLOAT_EQ(second->population, 1.0f);
    EXPECT_EQ(gs->citytail[1]->object.get(), second);
    EXPECT_EQ(countcities(*gs, 1), 2);
    destroycity(*gs, c, 1);
    EXPECT_EQ(gs->map[2][30][30].terrain, terrainfloor);  // open floor, not the farm
}

TEST_F(cities, SavedViewIsClampedAndGodModeGetsNineHundredNinetyNine) {
    gs->players[2].bronze = godstock;
    city* c = found(2, 0, 2, 72);
    EXPECT_FLOAT_EQ(c->population, 999.0f);
    // The view starts five rows above the city; 2 - 5 would be -3, so it is held at 0.
    EXPECT_EQ(gs->savedviewrow[2], 0);
    EXPECT_EQ(gs->savedviewcol[2], 65);
}

TEST_F(cities, ComputerProductivityFollowsItsCostLevel) {
    const struct {
        float cost;
        int productivity;
    } cases[] = {{0.0f, 1}, {2.0f, 2}, {3.0f, 3}, {4.0f, 4}, {5.0f, 6}, {6.0f, 8}};
    int col = 5;
    for (auto& k : cases) {
        gs->players[0].costlevel = k.cost;
        // The column moves by 8 each time, from 13 to 53, so that each city gets a cell of its
        // own.
        city* c = found(0, 1, 10, col += 8);
        EXPECT_EQ(c->productivity, k.productivity) << k.cost;
    }
}

TEST_F(cities, BuildStepWithSurplus) {
    city c;
    player& p = gs->players[1];
    c.population = 100.0f;
    c.productivity = 1;
    c.shareproduction = 1.0f;
    setcitybuild(c, 1, 13, 0, 0, 100);
    EXPECT_EQ(c.buildupkeep, 5);
    c.gathered = 90;
    p.askengineer = 0;
    int before = p.bronze;
    // 100 people x 2.6 make 260 points, and the 90 kept bring them to 350: three units at 100
    // leave 50 and take three people. Bronze is charged for one unit only.
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 2.6f), 201);
    EXPECT_EQ(c.gathered, 50);
    EXPECT_FLOAT_EQ(c.population, 97.0f);
    EXPECT_EQ(p.bronze, before - gs->itemtable[13].bronzecost);
}

TEST_F(cities, BuildStepExactlyTwiceTheCost) {
    city c;
    player& p = gs->players[1];
    c.population = 100.0f;
    c.productivity = 1;
    c.shareproduction = 1.0f;
    setcitybuild(c, 1, 11, 0, 0, 100);
    c.gathered = 100;
    p.askengineer = 0;
    // 100 kept and 100 new make 200. Exactly twice the cost still builds one unit and keeps the
    // other 100; building several in one step needs more than that.
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 1.0f), 1);
    EXPECT_EQ(c.gathered, 100);
}

// One city runs through all the steps, so population and gathered are set again where an earlier
// step matters. -1 is a missing metal, -2 too few people, -3 bronze that would cut into the
// reserve for an engineer.
TEST_F(cities, BuildStepRefusals) {
    city c;
    player& p = gs->players[1];
    c.productivity = 1;
    c.shareproduction = 1.0f;
    c.population = 100.0f;
    setcitybuild(c, 1, 23, 0, 0, 10);  // an iron weapon with no iron in stock
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 1.0f), -1);
    setcitybuild(c, 1, 11, 0, 0, 10);
    c.population = 3.0f;
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 10.0f), -2);
    c.population = 100.0f;
    p.bronze = 50;  // the engineer reserve would be touched
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 1.0f), -3);
    setcitybuild(c, 1, 22, 0, 0, 100);  // an engineer goes ahead and stops asking
    c.gathered = 0;
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 1.0f), 1);
    EXPECT_EQ(p.askengineer, 0);
    setcitybuild(c, 1, 11, 0, 0, 0);
    c.gathered = 0;
    // 97 points at one a head: the engineer has taken three of the 100 people.
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 1.0f), 97);  // nothing built: the points
}

TEST_F(cities, HugeProductionDoesNotWrap) {
    city c;
    player& p = gs->players[1];
    p.askengineer = 0;
    c.population = 5000.0f;
    c.productivity = 8;
    c.shareproduction = 1.0f;
    setcitybuild(c, 1, 8, 0, 0, 10);
    c.gathered = 30000;
    // 5000 x 8 x 3 = 120000 points and the 30000 kept are far beyond the 16 bits of the result, so
    // a wrapped sum could come out negative.
    int16_t r = buildcityunits(c, p, gs->itemtable.get(), 3.0f);
    EXPECT_GT(r, 1);
    EXPECT_LE(r, 32766);
    EXPECT_GE(c.gathered, 0);
    setcitybuild(c, 1, 8, 0, 0, 0);
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 3.0f), 32766);
}

// Summed in double and cut to an integer, the points would be 30100, one short of the cost, and
// the unit would not be due.
TEST_F(cities, GatheredPointsAreSummedInSinglePrecision) {
    city c;
    player& p = gs->players[1];
    p.askengineer = 0;
    c.population = 1.0f;
    c.productivity = 1;
    c.shareproduction = 1.0f;
    setcitybuild(c, 1, 8, 0, 0, 30101);
    c.gathered = 30000;
    // 30000 + 100.99999 is 30101 in single precision: the unit is due (and
    // refused only for want of people).
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 100.99999f), -2);
    EXPECT_EQ(c.gathered, 30101);
}

TEST_F(cities, ANegativeCostBuildsNothing) {
    city c;
    player& p = gs->players[1];
    p.askengineer = 0;
    c.population = 100.0f;
    c.productivity = 1;
    c.shareproduction = 1.0f;
    c.buildcost = -5;  // as a damaged saved game could hold
    c.gathered = 10;
    // A negative cost takes the same way out as a cost of 0: the 100 points come back and the city
    // stays as it was.
    EXPECT_EQ(buildcityunits(c, p, gs->itemtable.get(), 1.0f), 100);
    EXPECT_EQ(c.gathered, 10);
    EXPECT_FLOAT_EQ(c.population, 100.0f);
}

TEST_F(cities, Growth) {
    // The gain depends on race and size: race 1 grows 8% at 40 people but 7% at 100, and race 2
    // 6.3% at 100. Race 2 at 320 and race 1 at 1000 gain nothing.
    const struct {
        int race;
        float pop, after;
    } cases[] = {{1, 40.0f, 43.2f},   {1, 100.0f, 107.0f}, {2, 320.0f, 320.0f}, {2, 100.0f, 106.3f},
                 {1, 1000.0f, 1000.0f}, {5, 950.0f, 969.0f}, {0, 1200.0f, 1200.0f}};
    for (auto& k : cases) {
        city c;
        player p;
        p.race = static_cast<int16_t>(k.race);
        c.population = k.pop;
        growcity(c, p);
        EXPECT_NEAR(c.population, k.after, 0.01f) << k.race << " " << k.pop;
    }
}

TEST_F(cities, ProgressFeedsResearchUntilItIsDone) {
    city c;
    player& p = gs->players[1];
    c.population = 100.0f;
    c.shareresearch = 0.5f;
    c.sharelevel = 0.25f;
    cityprogress(c, 10.0f, p, 2.0f);
    int total = 0;
    for (int pts : p.researchrecord->points) total += pts;
    EXPECT_GT(total, 0);
    EXPECT_GT(c.levelpoints, 0);
}

TEST_F(cities, LevelHundredMovesItsShareIntoMagicOnce) {
    city c;
    player& p = gs->players[1];
    p.researchrecord->alldone = 1;
    c.citylevel = 100;
    // At level 100 this 0.3 joins the 0.2 for magic, and locklevel marks that the move is done.
    c.sharelevel = 0.3f;
    c.sharemagic = 0.2f;
    int magic = p.magicpoints;
    cityprogress(c, 50.0f, p, 2.0f);
    EXPECT_FLOAT_EQ(c.sharemagic, 0.5f);
    EXPECT_FLOAT_EQ(c.sharelevel, 0.0f);
    EXPECT_EQ(c.locklevel, 1);
    EXPECT_EQ(p.magicpoints, magic + 200);  // s = 100, times x again
    EXPECT_EQ(c.citylevel, 100);
}

TEST_F(cities, LevelRisesWithItsPoints) {
    city c;
    player& p = gs->players[1];
    p.researchrecord->alldone = 1;
    c.sharelevel = 0.0f;
    // No new points come in, so the stored 1000 alone carry the level up, many levels in one call.
    // It stops at 84 because 75^1.6 is about 1000.2, just above 1000.
    c.levelpoints = 1000;
    cityprogress(c, 0.0f, p, 1.0f);
    // (level - 9)^1.6 <= 1000 up to level 9 + 74 = 83.
    EXPECT_EQ(c.citylevel, 84);
}

TEST_F(cities, ClaimAndFarm) {
    city* c = found(1, 1, 20, 20);
    c->population = 25.0f;
    gs->map[1][18][18].terrain = terrainrichfood;
    gs->map[1][22][22].terrain = terrainpoorfood;
    gs->map[1][21][21].owner = 2;  // another player's claim stays
    claimcityarea(*gs, *c, 1);
    EXPECT_EQ(gs->map[1][18][18].owner, 21);  // best land farmed first
    EXPECT_EQ(gs->map[1][21][21].owner, 2);
    int farmed = 0;
    forcells(*gs, [&](int, int, int, mapcell& m) { farmed += m.owner == 21; });
    EXPECT_EQ(farmed, 3);  // trunc(25 x 0.1) + 1
}

TEST_F(cities, ClaimingPassesAWorkedMineToTheWorkers) {
    city* c = found(1, 1, 20, 20);
    gs->curplayer = 1;
    unitgroup* g = creategroup(*gs, 1, 21, 20, designword(1, 0, 0, 0), 1);
    setorders(*g, "m", 1);
    // Player 2 holds the claim, but player 1's group has the mining order on that cell. The claim
    // passes to player 1 and the order is dropped.
    gs->map[1][21][20].claim = 2;
    claimcityarea(*gs, *c, 1);
    EXPECT_EQ(gs->map[1][21][20].claim, 1);
    EXPECT_EQ(g->orderlength, 0);
}

TEST_F(cities, DestroyingTheLastCityRemovesThePlayersGroupsOnly) {
    city* c = found(1, 3, 30, 30);
    gs->curplayer = 1;
    unitgroup* mine = creategroup(*gs, 3, 30, 31, designword(1, 0, 0, 0), 1);
    creategroup(*gs, 4, 10, 10, designword(1, 0, 0, 0), 1);
    // Groups belong to curplayer. This one shares its cell with mine, so the removal has to pick
    // by owner. curplayer is still 2 when the city falls; the loser is the one named in the call.
    gs->curplayer = 2;
    creategroup(*gs, 3, 30, 31, designword(2, 0, 0, 0), 1);
    gs->selgroup = mine;
    gs->selcity = c;
    gs->map[3][31][31].owner = 1;
    gs->map[3][31][31].claim = 1;
    gs->players[1].minesworked = 1;
    destroycity(*gs, c, 1);
    EXPECT_EQ(gs->cityhead[1], nullptr);
    EXPECT_EQ(gs->citytail[1], nullptr);
    EXPECT_EQ(gs->grouphead[1], nullptr);
    EXPECT_EQ(gs->players[1].alive, 0);
    EXPECT_EQ(gs->players[1].toldeliminated, 1);
    EXPECT_EQ(gs->players[1].minesworked, 0);
    EXPECT_EQ(gs->map[3][31][31].claim, 0);
    EXPECT_EQ(gs->selgroup, nullptr);
    EXPECT_EQ(gs->selcity, nullptr);
    ASSERT_TRUE(cellhasgroups(gs->map[3][30][31]));
    EXPECT_EQ(gs->map[3][30][31].grouplist->group->owner, 2);
    EXPECT_EQ(gs->map[3][30][31].grouplist->next, nullptr);
    EXPECT_FALSE(cellhasgroups(gs->map[4][10][10]));
}

TEST_F(cities, DestroyingAComputersLastCityMakesItHuman) {
    city* c = found(0, 2, 50, 50);
    destroycity(*gs, c, 0);
    EXPECT_EQ(gs->players[0].human, 1);
    EXPECT_EQ(gs->players[0].alive, 0);
    // Unlike the human's loss above, this flag stays 0 although the player now counts as human.
    EXPECT_EQ(gs->players[0].toldeliminated, 0);
}

TEST_F(cities, DestroyingAMiddleCityKeepsTheList) {
    city* a = found(1, 0, 10, 10);
    city* b = found(1, 0, 10, 30);
    city* c = found(1, 0, 10, 50);
    destroycity(*gs, b, 1);
    EXPECT_EQ(gs->cityhead[1]->object.get(), a);
    EXPECT_EQ(gs->citytail[1]->object.get(), c);
    // With the middle node gone the cursor must rest on a city that still exists.
    EXPECT_EQ(gs->citycursor[1]->object.get(), a);
    destroycity(*gs, c, 1);
    EXPECT_EQ(gs->citytail[1]->object.get(), a);
    EXPECT_EQ(gs->players[1].alive, 1);
}

TEST_F(cities, ComputerWithResearchDoneMovesItsResearchShare) {
    player& p = gs->players[0];
    p.researchrecord->alldone = 1;
    city c;
    setcityshares(c, p);
    EXPECT_FLOAT_EQ(c.sharemagic, 0.5f);
    // The city keeps 0.25 for research; the move shows in the player's own shares, where research
    // falls to 0.
    EXPECT_FLOAT_EQ(c.shareresearch, 0.25f);
    EXPECT_FLOAT_EQ(p.shareresearch, 0.0f);
    EXPECT_FLOAT_EQ(p.sharemagic, 0.5f);
}

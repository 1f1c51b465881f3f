/*
 * Checks the sums behind a player's turn: workers against upkeep and mines, food and metal
 * gathered, units disbanded and mines given up when people are short. Most tests build a small
 * game, put cities, groups or mines on the map, set curplayer and run one rule on it. The rules
 * read the number of worked mines from the player rather than counting the map, so a test that
 * places a mine must keep that number in step with the claims.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/citysize.h"
#include "rules/endturnchecks.h"
#include "rules/harvest.h"
#include "rules/workforce.h"
#include "rulestesting.h"

using namespace rulestest;

TEST(economy, mineshareoffivemineswithpopulationthreehundred) {
    // Five mines take 35 workers each, 175 in all, out of 300 * 3 = 900.
    EXPECT_NEAR(mineleft(300.0f, 5), 1.0f - 175.0f / 900.0f, 1e-6);
    EXPECT_NEAR(mineleft(300.0f, 5), 0.8056f, 1e-4);
}

TEST(economy, citysizepicturesbypopulation) {
    // The pairs sit on both sides of each step: the picture changes at 49, 151, 250 and 501
    // people.
    const struct {
        float people;
        int16_t picture;
    } rows[] = {{1.0f, 14}, {48.99f, 14}, {49.0f, 15}, {150.9f, 15}, {151.0f, 16},
                {249.9f, 16}, {250.0f, 17}, {500.9f, 17}, {501.0f, 18}};
    for (auto& r : rows) EXPECT_EQ(citysizepicture(r.people), r.picture) << r.people;
}

TEST(economy, workforcesharesfromupkeepandmines) {
    auto gs = makegame(2);
    city& c = cityat(*gs, 0, 0, 10, 10, 300.0f);
    // 300 people at productivity 3 give the 900 workers that both shares are measured against.
    c.productivity = 3;
    groupat(*gs, 0, 0, 12, 12, 1, 8, 3, 30);  // upkeep 90
    gs->players[0].minesworked = 5;
    gs->curplayer = 0;
    computeworkforce(*gs);
    EXPECT_NEAR(gs->labourleft, 1.0f - 90.0f / 900.0f, 1e-6);
    EXPECT_NEAR(gs->mineleft, 0.8056f, 1e-4);
}

TEST(economy, withoutacitylabourisnoneandminesharestays) {
    auto gs = makegame(2);
    gs->curplayer = 1;
    // A value computeworkforce would not arrive at by itself, to show that it leaves the mine
    // share alone when there is no city.
    gs->mineleft = 0.5f;
    computeworkforce(*gs);
    EXPECT_EQ(gs->labourleft, 0.0f);
    EXPECT_EQ(gs->mineleft, 0.5f);
}

TEST(economy, foodyieldsbycavelivinglevel) {
    // Level 0 still yields 1, not nothing.
    EXPECT_EQ(cityfood(0), 1);
    EXPECT_EQ(cityfood(3), 30);
    EXPECT_EQ(cityfood(5), 75);
    EXPECT_EQ(farmfood(terrainfloor, 4), 6);
    EXPECT_EQ(farmfood(terrainpoorfood, 2), 10);
    EXPECT_EQ(farmfood(terrainmediumfood, 5), 40);
    EXPECT_EQ(farmfood(terrainrichfood, 3), 30);
    // The same 30 and 90 that the mines of terrain 914 and 922 pay in the tests below.
    EXPECT_EQ(mineoutput(0), 30);
    EXPECT_EQ(mineoutput(2), 90);
}

namespace {

// A worked mine of P's on the cell (rich mithril unless given).
mapcell& mineat(gamestate& gs, int p, int row, int col, int16_t metal, int16_t terrain = 922) {
    mapcell& m = gs.map[0][row][col];
    m.terrain = terrain;
    m.metal = metal;
    m.owner = uint8_t(p);
    // Claim 1 needs no group on the cell, unlike claim 2, which is given up when its group is
    // missing.
    m.claim = 1;
    // Raised together with the claim, since closing or giving up the mine takes one off again.
    ++gs.players[p].minesworked;
    return m;
}

}  // namespace

TEST(economy, arichminepaysninetyuntilitrunsoutandturnstofloor) {
    auto gs = makegame(2, 2);  // computers: no message box
    gs->curplayer = 0;
    mapcell& m = mineat(*gs, 0, 40, 40, 100);
    // Built after the mine is placed, so that holds can later tell whether the gathering kept the
    // bit rows up to date.
    gs->terrainbits.build(gs->map.get());
    const int32_t before = gs->players[0].mithril;
    gatherfoodandmetal(*gs);
    EXPECT_EQ(gs->players[0].mithril, before + 90);
    EXPECT_EQ(m.metal, 10);
    EXPECT_EQ(m.terrain, 922);
    gatherfoodandmetal(*gs);
    // Only the 10 that were left are paid the second time, not a full 90.
    EXPECT_EQ(gs->players[0].mithril, before + 100);
    EXPECT_EQ(m.terrain, terrainfloor);
    EXPECT_TRUE(gs->terrainbits.holds(gs->map.get()));
    EXPECT_EQ(m.claim, 0);
    EXPECT_EQ(gs->players[0].minesworked, 0);
}

TEST(economy, aminewithexactlyitsoutputleftclosesatonce) {
    auto gs = makegame(2, 2);
    gs->curplayer = 0;
    // 90 - 90 leaves nothing, so this mine closes in the same gathering, while 31 - 30 leaves 1
    // and keeps the poor one open.
    mapcell& m = mineat(*gs, 0, 40, 40, 90);
    mapcell& poor = mineat(*gs, 0, 41, 41, 31, 914);
    gatherfoodandmetal(*gs);
    EXPECT_EQ(m.terrain, terrainfloor);
    EXPECT_EQ(poor.metal, 1);
    EXPECT_EQ(gs->players[0].bronze, 250 + 30);
    EXPECT_EQ(gs->players[0].minesworked, 1);
}

TEST(economy, agroupsminewithoutitsgroupisgivenup) {
    auto gs = makegame(2, 2);
    gs->curplayer = 0;
    mapcell& m = mineat(*gs, 0, 40, 40, 900);
    // A group's claim with no group on the cell: the mine is released before it pays, so its metal
    // stays at 900.
    m.claim = 2;
    gatherfoodandmetal(*gs);
    EXPECT_EQ(m.claim, 0);
    EXPECT_EQ(m.owner, noowner);
    EXPECT_EQ(m.metal, 900);
    EXPECT_EQ(gs->players[0].minesworked, 0);
}

TEST(economy, farmedcellsfeedtheplayerandcomeback) {
    auto gs = makegame(2, 2);
    gs->curplayer = 0;
    gs->map[0][5][5].terrain = terrainrichfood;
    // Owner 20 marks a cell farmed for player 0. Gathering turns it back to plain 0, but only
    // where the terrain gives food; the rock cell keeps its mark.
    gs->map[0][5][5].owner = 20;
    gs->map[0][6][6].terrain = terrainrock;
    gs->map[0][6][6].owner = 20;
    gs->players[0].food = 0;
    gatherfoodandmetal(*gs);
    EXPECT_EQ(gs->players[0].food, 30);
    EXPECT_EQ(gs->map[0][5][5].owner, 0);
    EXPECT_EQ(gs->map[0][6][6].owner, 20);
}

TEST(economy, disbandingpaysbackthreequartersofthemetalandadwarfless) {
    for (auto [race, back] : {std::pair{7, 22}, {1, 30}}) {
        auto gs = makegame(2, 2);
        itemstat* items = gs->itemtable.get();
        // With all other costs at zero, only the two items the unit carries can pay anything back.
        for (int i = 0; i < itemcount; ++i) items[i].bronzecost = items[i].ironcost = items[i].mithrilcost = 0;
        items[8].bronzecost = 25;
        items[71].bronzecost = 15;
        gs->players[0].race = int16_t(race);
        gs->players[0].bronze = 0;
        city& c = cityat(*gs, 0, 0, 10, 10, 10.0f);
        c.productivity = 1;
        // 15 of upkeep against 10 workers puts the labour share at 1 - 15 / 10 = -0.5, so the
        // group has to go.
        unitgroup& g = groupat(*gs, 0, 0, 20, 20, 1, 8, 1, 15);  // upkeep 15 > 10 people
        g.firstmember->item2 = 71;
        gs->curplayer = 0;
        disbandunits(*gs);
        // The two costs are added before the cut: three quarters of 25 + 15 is 30, while rounding
        // 18.75 and 11.25 down one by one would give 29. Race 7 gets only 22.
        EXPECT_EQ(gs->players[0].bronze, back) << race;
        EXPECT_FALSE(gs->grouphead[0]);
        EXPECT_FALSE(gs->map[0][20][20].grouplist);
        EXPECT_GE(gs->labourleft, 0.0f);
    }
}

TEST(economy, theclosingcheckendswhenthecountedminesarenowhere) {
    auto gs = makegame(2);
    gs->curplayer = 1;
    cityat(*gs, 1, 0, 10, 10, 30.0f);
    // Four mines would need 140 of the city's 90 workers, so the balance stays negative, yet a
    // scan finds no mine to ask about. The check must stop there instead of scanning for ever.
    gs->players[1].minesworked = 4;  // more than the map holds: none at all
    endturnchecks(*gs, 1);
    EXPECT_EQ(gs->players[1].minesworked, 4);
}

// While the people cannot work every mine, each claimed mine of a scan is
// asked about in turn; the balance is looked at after the whole scan.
TEST(economy, theclosingcheckasksofeveryminebeforelookingatthebalance) {
    // Static, because the hook below captures nothing.
    static std::string answers;
    static size_t asked;
    const struct {
        const char* answers;  // yes or no, mine after mine
        size_t asked;
        int16_t left;
        bool firstkept;
    } rows[] = {
        {"yyy", 3, 0, false},
        {"nyy", 3, 1, true},
    };
    for (const auto& row : rows) {
        auto gs = makegame(2);
        gs->curplayer = 1;
        cityat(*gs, 1, 0, 10, 10, 30.0f);  // a mine takes 35 of 90 workers
        mineat(*gs, 1, 40, 40, 300, 914);
        mineat(*gs, 1, 41, 41, 300, 914);
        mineat(*gs, 1, 42, 42, 300, 914);
        answers = row.answers;
        asked = 0;
        // Made before the hook is replaced, and anew for each row.
        hookguard guard;
        // Only question 1 uses up an answer; any other is refused without being counted. The
        // remainder starts the answers over if more are asked for.
        rulesseams.askquestion = [](gamestate&, int n) { return n == 1 && answers[asked++ % answers.size()] == 'y'; };
        gs->viewcol = 3, gs->viewrow = 4;
        endturnchecks(*gs, 1);
        // The check also stores the player's view position under his own number.
        EXPECT_EQ(gs->savedviewcol[1], 3);
        EXPECT_EQ(gs->savedviewrow[1], 4);
        EXPECT_EQ(asked, row.asked) << row.answers;
        EXPECT_EQ(gs->players[1].minesworked, row.left) << row.answers;
        EXPECT_EQ(gs->map[0][40][40].claim != 0, row.firstkept) << row.answers;
        EXPECT_GE(gs->labourleft + gs->mineleft - 1.0f, 0.0f);
    }
}

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "combat/battlehooks.h"
#include "platform/machine/machine.h"
#include "platform/keyboard.h"
#include "rules/dig.h"
#include "rules/mapkeys.h"
#include "rules/orders.h"
#include "rules/rulesseams.h"
#include "rules/rulestesting.h"

using rulestest::carve;
using rulestest::ordersof;
using rulestest::place;

namespace {

struct orderfixture : ::testing::Test {
    rulestest::hookguard hooks;
    std::unique_ptr<gamestate> gs = rulestest::rockgame();

    void SetUp() override {
        carve(*gs, 0, 0, 0, 30, 30);
        // A key answers each warning box the refusals show.
        resetkeyboardfortest();
        installkeyboard();
    }
    void TearDown() override {
        removekeyboard();
        resetkeyboardfortest();
    }

    // Gives the group the orders and runs one call for its player.
    void walk(unitgroup& g, const char* orders = nullptr) {
        if (orders) setorders(g, orders, int(std::strlen(orders)));
        gs->curplayer = g.owner;
        gs->selgroup = &g;
        gs->sellevel = g.level, gs->selrow = g.row, gs->selcol = g.col;
        runorders(*gs);
    }
    unitgroup* group(int p, int row, int col, int units = 1, int item1 = 0) {
        unitgroup* g = place(*gs, p, 0, row, col, 1, item1);
        for (int k = 1; k < units; ++k) {
            auto m = std::make_unique<groupmember>();
            m->body = 1, m->item1 = uint8_t(item1), m->moves = g->moves, m->hp = g->firstmember->hp;
            appendmember(*g, std::move(m));
        }
        return g;
    }
};

}  // namespace

TEST_F(orderfixture, agroupwalksitsstepsandspendsamoveeach) {
    unitgroup* g = group(0, 10, 10);
    g->moves = 3;
    for (auto* m = g->firstmember.get(); m; m = m->next.get()) m->moves = 3;
    walk(*g, "666");
    EXPECT_EQ(g->col, 13);
    EXPECT_EQ(g->moves, 0);
    EXPECT_EQ(g->orderlength, 0);  // every letter done
    EXPECT_EQ(gs->selgroup, g);
    EXPECT_EQ(gs->map[0][10][13].grouplist->group, g);
    EXPECT_FALSE(cellhasgroups(gs->map[0][10][10]));
    EXPECT_EQ(gs->map[0][10][14].known[0], 'c');  // it saw ahead
}

TEST_F(orderfixture, stepsbeyondthemovesstayforthenextcall) {
    unitgroup* g = group(0, 10, 10);
    g->moves = 1;
    walk(*g, "88");
    EXPECT_EQ(g->row, 9);
    EXPECT_EQ(ordersof(*g), "s8");
    EXPECT_EQ(gs->selgroup, nullptr);
    g->moves = 1;
    walk(*g);
    EXPECT_EQ(g->row, 8);
    EXPECT_EQ(g->orderlength, 0);
}

TEST_F(orderfixture, agroupwithoutmovesonlystartswork) {
    unitgroup* g = group(0, 10, 10);
    g->moves = 0;
    walk(*g, "8");
    EXPECT_EQ(g->row, 10);
    EXPECT_EQ(gs->selgroup, nullptr);
    walk(*g, "b");
    EXPECT_EQ(g->work, 4);  // started and counted once
    walk(*g);
    EXPECT_EQ(g->work, 4);  // no moves: no countdown
    gs->map[0][10][11].terrain = terrainrock;
    walk(*g, "x6");
    EXPECT_EQ(g->work, 4);  // busy already: a new order does not start
}

TEST_F(orderfixture, afullowncellrefusesanendingmovebutnotapassingone) {
    unitgroup* g = group(0, 10, 10, 2);
    g->moves = 3;
    group(0, 10, 11, 9);
    machine::tapkey(0x1E);  // answers the warning box
    walk(*g, "6");
    EXPECT_EQ(g->col, 10);
    EXPECT_EQ(g->orderlength, 0);
    EXPECT_EQ(g->work, 'c');
    EXPECT_EQ(gs->selgroup, g);  // still selected
    walk(*g, "66");
    EXPECT_EQ(g->col, 12);
    // A digging unit counts 10: it cannot end beside any unit of its own.
    unitgroup* digger = group(0, 20, 10, 1, 42);
    digger->moves = 2;
    group(0, 20, 11);
    machine::tapkey(0x1E);
    walk(*digger, "6");
    EXPECT_EQ(digger->col, 10);
}

TEST_F(orderfixture, adigcountsdownthendigsandstepsin) {
    unitgroup* g = group(0, 10, 10);
    gs->map[0][10][11].terrain = terrainrock;
    g->moves = 2;
    setorders(*g, "x6", 2);
    std::vector<int> left;
    for (int call = 0; call < 4; ++call) {
        walk(*g);
        left.push_back(g->work);
    }
    EXPECT_EQ(left, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(g->moves, 2);
    walk(*g);
    EXPECT_EQ(g->col, 11);
    EXPECT_EQ(g->moves, 1);
    EXPECT_EQ(g->work, 'c');
    EXPECT_EQ(gs->map[0][10][11].terrain, terrainfloor);
}

TEST_F(orderfixture, digcallsfollowcavelivingandthetool) {
    const struct {
        char d;
        int level, item, calls;
    } rows[] = {{'6', 0, 0, 5}, {'6', 1, 0, 4}, {'6', 5, 62, 2}, {'d', 0, 0, 12}, {'d', 0, 22, 13}, {'d', 5, 62, 8}};
    for (const auto& r : rows) EXPECT_EQ(digcalls(r.d, r.level, r.item), r.calls) << r.d << r.level << r.item;
}

TEST_F(orderfixture, theviewscrollskeepstwocellsaround) {
    gs->viewcol = 20, gs->viewrow = 20;
    int dx = 0, dy = 0;
    stepscroll(*gs, 29, 25, dx, dy);
    EXPECT_EQ(dx, 2);
    stepscroll(*gs, 20, 25, dx, dy);
    EXPECT_EQ(dx, -2);
    stepscroll(*gs, 25, 27, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    stepscroll(*gs, 25, 28, dx, dy);
    EXPECT_EQ(dy, 1);
}

TEST_F(orderfixture, acityisfoundedonthefifthcall) {
    unitgroup* g = group(0, 10, 10);
    g->moves = 1;
    setorders(*g, "b", 1);
    std::vector<int> left;
    for (int call = 0; call < 4; ++call) {
        walk(*g);
        left.push_back(g->work);
    }
    EXPECT_EQ(left, (std::vector<int>{4, 3, 2, 1}));
    walk(*g);
    EXPECT_EQ(gs->map[0][10][10].terrain, terraincity);
    EXPECT_EQ(countcities(*gs, 0), 1);
    EXPECT_EQ(g->work, 'c');
    EXPECT_EQ(g->orderlength, 0);
    EXPECT_EQ(gs->selgroup, g);
}

TEST_F(orderfixture, foundingisrefusednearacityandinacityarea) {
    rulestest::cityat(*gs, 1, 0, 10, 14);
    // King distance 4 from the city, but inside a city's area: refused.
    unitgroup* g = group(0, 10, 10);
    g->moves = 1;
    gs->map[0][10][10].owner = 1;
    machine::tapkey(0x1E);
    walk(*g, "b");
    EXPECT_EQ(g->work, 'c');
    EXPECT_EQ(g->orderlength, 0);
    EXPECT_EQ(gs->selgroup, nullptr);
    // Outside the area, four away from the city: allowed.
    gs->map[0][10][10].owner = noowner;
    walk(*g, "b");
    EXPECT_EQ(g->work, 4);
    // Three away: refused.
    unitgroup* h = group(0, 13, 11);
    h->moves = 1;
    gs->map[0][13][11].owner = noowner;
    machine::tapkey(0x1E);
    walk(*h, "b");
    EXPECT_EQ(h->work, 'c');
}

TEST_F(orderfixture, mapkeysstepaselectedgroupandscrollotherwise) {
    unitgroup* g = group(0, 0, 10);
    g->moves = 2;
    gs->selgroup = g;
    gs->sellevel = 0, gs->selrow = 0, gs->selcol = 10;
    mapcommand(*gs, '8');  // off the map: nothing
    EXPECT_EQ(g->row, 0);
    EXPECT_EQ(gs->selgroup, g);
    mapcommand(*gs, '2');
    EXPECT_EQ(g->row, 1);
    gs->map[0][1][11].terrain = terrainrock;
    mapcommand(*gs, '6');  // rock: nothing, no message
    EXPECT_EQ(g->col, 10);
    mapcommand(*gs, 'u');  // not on a hole
    EXPECT_EQ(gs->viewlevel, 0);
    g->moves = 0;
    mapcommand(*gs, '2');
    EXPECT_EQ(gs->selgroup, nullptr);
    gs->viewcol = gs->viewrow = 10;
    mapcommand(*gs, '3');
    EXPECT_EQ(gs->viewcol, 11);
    EXPECT_EQ(gs->viewrow, 11);
    mapcommand(*gs, 'u');
    EXPECT_EQ(gs->viewlevel, 0);
    mapcommand(*gs, '+');
    EXPECT_EQ(gs->viewlevel, 1);
}

TEST_F(orderfixture, ashortplotteddigorder) {
    unitgroup g;
    g.level = 0;
    EXPECT_EQ(plotdigorder(g, *gs, 10, 10, 7, 14), 0);  // the first cell is floor here
    EXPECT_EQ(ordersof(g), "x9x9x9x6");
    EXPECT_EQ(g.orderstring[8], 'e');
    gs->map[0][9][11].terrain = terrainrock;
    EXPECT_EQ(plotdigorder(g, *gs, 10, 10, 7, 14), 1);
    EXPECT_EQ(plotdigorder(g, *gs, 10, 10, 7, 80), 0);
    EXPECT_EQ(ordersof(g), "x9x9x9x6");  // left alone
}

TEST_F(orderfixture, aplottedtunneldigsonecellafteranotheroverthecalls) {
    unitgroup* g = group(0, 10, 10, 1, 22);
    carve(*gs, 0, 9, 11, 11, 20, terrainrock);
    plotdigorder(*g, *gs, 10, 10, 10, 16);
    g->work = 'c';
    for (int call = 0; call < 60 && g->orderlength > 0; ++call) {
        g->moves = 2;
        walk(*g);
    }
    EXPECT_EQ(g->col, 16);
    for (int c = 11; c <= 16; ++c) EXPECT_EQ(gs->map[0][10][c].terrain, terrainfloor) << c;
    EXPECT_EQ(g->orderlength, 0);
}

TEST_F(orderfixture, aplottedtunnelthatstartsonopengroundstopsahumansgroup) {
    // A click on stone beyond open floor: the first cell is open, so the
    // order is refused at once and the group stays, its orders freed.
    unitgroup* g = group(0, 10, 10, 1, 22);
    carve(*gs, 0, 10, 12, 10, 20, terrainrock);
    EXPECT_EQ(plotdigorder(*g, *gs, 10, 10, 10, 16), 0);
    g->work = 'c';
    g->moves = 2;
    machine::tapkey(0x1E);  // answers "Cannot dig open space"
    walk(*g);
    EXPECT_EQ(g->col, 10);
    EXPECT_EQ(g->orderlength, 0);
    EXPECT_EQ(g->work, 'c');
    EXPECT_EQ(gs->map[0][10][12].terrain, terrainrock);
}

// A step through a hole takes the view to the new level for every player's
// group, a computer's as a human's, so that whoever watches sees the rest
// of the walk.
TEST_F(orderfixture, astepthroughaholetakestheviewalongforeveryplayer) {
    for (bool human : {true, false}) {
        gs = rulestest::rockgame();
        carve(*gs, 0, 0, 0, 30, 30);
        carve(*gs, 1, 0, 0, 30, 30);
        gs->map[0][10][10].terrain = terrainholedown;
        gs->map[1][10][10].terrain = terrainholeup;
        gs->players[0].human = human;
        unitgroup* g = group(0, 10, 10);
        g->moves = 3;
        for (auto* m = g->firstmember.get(); m; m = m->next.get()) m->moves = 3;
        gs->viewlevel = 0;
        walk(*g, "d6");
        EXPECT_EQ(g->level, 1) << human;
        EXPECT_EQ(g->col, 11) << human;
        EXPECT_EQ(gs->viewlevel, 1) << human;
    }
}

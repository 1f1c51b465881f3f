// The start of a turn: food, recovery, upkeep of magic-users, shipments
// and where arriving units stand. Computer players are used where a human
// would be shown a message box.
#include <gtest/gtest.h>

#include <vector>

#include "rules/cellunits.h"
#include "rules/shipments.h"
#include "rules/startofturn.h"
#include "rules/turnsteps.h"
#include "rules/workforce.h"
#include "rulestesting.h"

using namespace rulestest;

TEST(startofturn, ashortfalloffoodemptiesthestockandstarvesbythefactor) {
    auto gs = makegame(2, 2);
    gs->curplayer = 0;
    gs->players[0].food = 40;
    EXPECT_FLOAT_EQ(eatfood(*gs, 1, 100), 0.35f);
    EXPECT_EQ(gs->players[0].food, 0);
    EXPECT_EQ(gs->citysizeflag, 1);
    gs->players[0].food = 400;
    EXPECT_EQ(eatfood(*gs, 4, 100), 1.0f);
    EXPECT_EQ(gs->players[0].food, 0);
}

TEST(startofturn, starvingcitieskeepatleastonecitizen) {
    auto gs = makegame(2, 2);
    gs->curplayer = 0;
    city& a = cityat(*gs, 0, 0, 10, 10, 50.0f);
    city& b = cityat(*gs, 0, 0, 30, 30, 2.0f);
    secondcitypass(*gs, 0.35f);
    EXPECT_FLOAT_EQ(a.population, 50.0f * 0.35f);
    EXPECT_EQ(b.population, 1.0f);
}

TEST(startofturn, bergsneithergathernoreatfood) {
    auto gs = makegame(3, 3);  // player 2 is a berg
    gs->curplayer = 2;
    cityat(*gs, 2, 0, 10, 10, 40.0f);
    gs->players[2].food = 500;
    startofturn(*gs);
    EXPECT_EQ(gs->players[2].food, 0);
    EXPECT_EQ(eatfood(*gs, 3, 1000), 1.0f);
}

TEST(startofturn, hitpointsrecoverhalfthemostuptothemost) {
    auto gs = makegame(2, 2);
    itemstat* items = gs->itemtable.get();
    items[1].hp = 30;
    groupmember m;
    m.body = 1;
    EXPECT_EQ(maxhitpoints(*gs, m), 30);
    for (auto [from, to] : {std::pair{10, 25}, {28, 30}, {30, 30}}) {
        unitgroup& g = groupat(*gs, 0, 0, 20, 20, 1, 0);
        g.firstmember->hp = int16_t(from);
        gs->curplayer = 0;
        recovergroups(*gs, 0);
        EXPECT_EQ(g.firstmember->hp, to) << from;
    }
}

TEST(startofturn, areplacingweaponshitpointsstandaloneovermount) {
    auto gs = makegame(2, 2);
    itemstat* items = gs->itemtable.get();
    items[1].hp = 10;
    items[8].hp = 4, items[8].hpadd = 1;
    items[9].hp = 25, items[9].hpadd = 0;
    items[70].hp = 6;
    groupmember m;
    m.body = 1, m.item3 = 70, m.item2 = 71;
    m.item1 = 8;
    EXPECT_EQ(maxhitpoints(*gs, m), 20);  // body + mount, the weapon adds
    m.item1 = 9;
    EXPECT_EQ(maxhitpoints(*gs, m), 25);  // the sum is replaced
}

TEST(startofturn, movescomefromthebodyandtheslotsandthegrouptakestheleast) {
    auto gs = makegame(2, 2);
    itemstat* items = gs->itemtable.get();
    items[1].moves = 5;
    items[8].moves = 2, items[8].movesadd = 1;
    items[9].moves = 3, items[9].movesadd = 0;
    unitgroup& g = groupat(*gs, 0, 0, 20, 20, 1, 8, 2);
    g.firstmember->next->item1 = 9;
    gs->curplayer = 0;
    recovergroups(*gs, 0);
    EXPECT_EQ(g.firstmember->moves, 7);
    EXPECT_EQ(g.firstmember->next->moves, 3);
    EXPECT_EQ(g.moves, 3);
}

TEST(startofturn, magicusersupkeepgrowswiththemagiclevel) {
    auto gs = makegame(2, 2);
    ASSERT_EQ(gs->itemtable[20].itemclass, 12);
    unitgroup& g = groupat(*gs, 0, 0, 20, 20, 1, 20);
    gs->curplayer = 0;
    const int16_t want[6] = {6, 12, 18, 25, 31, 37};
    for (int level = 0; level <= 5; ++level) {
        gs->players[0].researchrecord->levels[areaearthmagic] = int16_t(level);
        magicupkeep(*gs);
        EXPECT_EQ(g.firstmember->upkeep, want[level]) << level;
    }
}

TEST(startofturn, ashipmentarrivesatthethirdstartafteritwassent) {
    auto gs = makegame(2, 2);
    gs->curplayer = 0;
    city& from = cityat(*gs, 0, 0, 10, 10);
    city& to = cityat(*gs, 0, 0, 30, 30, 20.0f);
    addpopshipment(*gs, 0, from.row, from.col, 0, to.row, to.col, 7);
    addpopshipment(*gs, 0, from.row, from.col, 0, to.row, to.col, 5);
    gs->popshiphead[0]->next->object->turnsleft = 1;  // the last one arrives first
    deliverpopshipments(*gs);
    EXPECT_FLOAT_EQ(to.population, 25.0f);
    ASSERT_TRUE(gs->popshiphead[0]);
    EXPECT_EQ(gs->popshiphead[0]->object->turnsleft, 2);
    EXPECT_EQ(gs->popshiptail[0], gs->popshiphead[0].get());
    EXPECT_FALSE(gs->popshiphead[0]->next);
    deliverpopshipments(*gs);
    deliverpopshipments(*gs);
    EXPECT_FLOAT_EQ(to.population, 32.0f);
    EXPECT_FALSE(gs->popshiphead[0]);
    EXPECT_EQ(gs->popshiptail[0], nullptr);
}

TEST(startofturn, ashipmenttoalostcityvanishes) {
    auto gs = makegame(2, 2);
    gs->curplayer = 0;
    city& to = cityat(*gs, 0, 0, 30, 30);
    addunitshipment(*gs, 0, 10, 10, 0, to.row, to.col, 1, 8, 0, 0, 1);
    gs->map[0][30][30].owner = 1;  // taken in the meantime
    for (int k = 0; k < 3; ++k) deliverunitshipments(*gs);
    EXPECT_FALSE(gs->unitshiphead[0]);
    EXPECT_EQ(countcellunits(*gs, 0, 30, 30), 0);
}

TEST(startofturn, anarrivingunitfindingitsdestinationfullgoesupperleftfirst) {
    auto gs = makegame(2, 2);
    gs->curplayer = 0;
    cityat(*gs, 0, 0, 30, 30);
    groupat(*gs, 0, 0, 30, 30, 1, 8, 10);
    addunitshipment(*gs, 0, 10, 10, 0, 30, 30, 1, 8, 0, 0, 1);
    gs->unitshiphead[0]->object->turnsleft = 1;
    deliverunitshipments(*gs);
    EXPECT_EQ(countcellunits(*gs, 0, 29, 29), 1);
    ASSERT_TRUE(gs->map[0][29][29].grouplist);
    EXPECT_EQ(gs->map[0][29][29].grouplist->group->role, 10001);
    // A digging unit never joins a cell holding units.
    groupat(*gs, 0, 0, 29, 30, 1, 8);
    groupmember digger;
    digger.body = 1, digger.item1 = 42;
    unitgroup* g = placeunit(*gs, 0, 30, 30, digger, nullptr);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->row, 29);
    EXPECT_EQ(g->col, 31);
}

// The origin comes back from the saved view for every player, the saved
// level only for a human, whose view changes level to it: a computer's turn
// leaves the level where his walks took the view.
TEST(startofturn, aturnleavesnoselectionandtheoriginatthesavedplace) {
    static std::vector<int> levels;
    for (bool human : {false, true}) {
        auto gs = makegame(2, human ? 1 : 2);
        hookguard guard;
        levels.clear();
        rulesseams.setviewlevel = [](gamestate& g, int level) {
            levels.push_back(level);
            g.viewlevel = int16_t(level);
        };
        gs->curplayer = 1;
        cityat(*gs, 1, 2, 40, 40);
        gs->savedviewcol[1] = 35, gs->savedviewrow[1] = 36, gs->savedviewlevel[1] = 2;
        gs->viewcol = gs->viewrow = 0;
        gs->viewlevel = 3;
        startofturn(*gs);
        EXPECT_EQ(gs->selgroup, nullptr) << human;
        EXPECT_EQ(gs->viewcol, 35) << human;
        EXPECT_EQ(gs->viewrow, 36) << human;
        EXPECT_EQ(gs->viewlevel, human ? 2 : 3) << human;
        if (human) {
            ASSERT_FALSE(levels.empty());
            EXPECT_EQ(levels.back(), 2);
        } else {
            EXPECT_TRUE(levels.empty());
        }
    }
}

// The group pass numbers each group by its place in the list: a group freed
// before its turn (here by the computer's decisions for the first) keeps
// its place, and the group after it is numbered 2.
TEST(startofturn, groupsarenumberedbytheirplaceinthelist) {
    auto gs = makegame(2, 2);
    hookguard guard;
    cityat(*gs, 0, 0, 40, 40);
    unitgroup& a = groupat(*gs, 0, 0, 10, 10);
    groupat(*gs, 0, 0, 12, 12);
    unitgroup& c = groupat(*gs, 0, 0, 14, 14);
    a.id = c.id = 99;
    // A stand-in for the computer player's object: the hook below is all
    // that reads it.
    alignas(64) static unsigned char standin[64];
    gs->ai[0] = owned<aiplayer>(reinterpret_cast<aiplayer*>(standin), erasedelete{});
    rulesseams.aigroupturn = [](gamestate& g, int p, aiplayer&, unitgroup& group, int32_t) {
        unitgroup* second = g.grouphead[p]->next ? g.grouphead[p]->next->object.get() : nullptr;
        if (&group != g.grouphead[p]->object.get() || !second) return;
        cellremovethisgroup(g.map[second->level][second->row][second->col], second);
        deletegroup(g, second, p);
    };
    gs->curplayer = 0;
    recovergroups(*gs, 50);
    EXPECT_EQ(countgroups(*gs, 0), 2);
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(c.id, 2);
    gs->ai[0].release();
}

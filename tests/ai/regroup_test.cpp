// Regrouping the units of a cell into stacks, and relieving crowded cells.
#include <gtest/gtest.h>

#include "ai/regroup.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Each test puts single-unit groups of player 0 on a small floor patch around a city, runs the
// regrouping of one cell, and reads the stacks back from that cell's list. Roles and tasks go in
// through unit(), regroup() changes the game, and on() shows what is left. All of it works on the
// one game the fixture owns, and ai refers into that game, so gs has to stay declared before it.
// The huge total strength keeps a handful of units from counting as a strong army unless a test
// lowers it.
struct fixture {
    std::unique_ptr<gamestate> gs = makegame(2, 1);
    aiplayer& ai = *gs->ai[0];
    city* c = nullptr;
    fixture() {
        for (int r = 8; r <= 12; ++r)
            for (int k = 8; k <= 12; ++k) setterrain(*gs, 1, r, k, 1);
        gs->curplayer = 0;
        c = foundcity(*gs, 1, 10, 10);
        ai.totalstrength = 1000000;
    }
    unitgroup* unit(int role, int task, int item1 = 14, int r = 10, int k = 10) {
        unitgroup* g = group(*gs, 0, 1, r, k, 1, item1);
        g->role = role;
        g->task = task;
        return g;
    }
    // The city is passed apart from the cell, so a null city with other coordinates regroups a
    // cell in the open.
    void regroup(city* at, int r = 10, int k = 10) {
        airegroup(ai, *gs, at, 1, r, k);
        aitakegrouplist(ai, *gs);
    }
    // Merging leaves fewer groups than before, so tests call this again after every regroup
    // instead of keeping the old list.
    std::vector<unitgroup*> on(int r, int k) {
        std::vector<unitgroup*> v;
        for (cellnode* n = gs->map[1][r][k].grouplist.get(); n; n = n->next.get()) v.push_back(n->group);
        return v;
    }
};

}  // namespace

TEST(AiRegroup, OneNewUnitWaits) {
    fixture f;
    unitgroup* g = f.unit(rolefield, tasknew);
    f.regroup(f.c);
    ASSERT_EQ(f.on(10, 10).size(), 1u);
    EXPECT_EQ(f.on(10, 10)[0], g);
    EXPECT_EQ(g->task, tasknew);
}

TEST(AiRegroup, OneStackPerRoleStrongestFirst) {
    fixture f;
    f.unit(rolefield, tasknew, 8);
    f.unit(rolegarrison, tasknew, 14);
    f.unit(rolefield, tasknew, 26);
    f.regroup(f.c);
    auto groups = f.on(10, 10);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(countmembers(*groups[0]) + countmembers(*groups[1]), 3);
    for (unitgroup* g : groups) EXPECT_EQ(g->aihandled, 1);
    EXPECT_EQ(countgroups(*f.gs, 0), 2);
    // The player's own group list must end with the cell's last stack, so both lists agree after
    // the merge.
    EXPECT_EQ(f.gs->grouptail[0]->object.get(), groups[1]);
    // Members of one stack strongest first.
    const itemstat* it = f.gs->itemtable.get();
    for (unitgroup* g : groups)
        for (groupmember* m = g->firstmember.get(); m && m->next; m = m->next.get())
            EXPECT_GE(it[m->item1].attack, it[m->next->item1].attack);
}

TEST(AiRegroup, TenMusteredUnitsMarch) {
    fixture f;
    f.ai.mustering = 1;
    // Stands far from the city: it must not count towards the ten, yet it must lose its muster
    // role when the muster ends.
    unitgroup* other = f.unit(rolemuster, taskidle, 14, 20, 20);
    setterrain(*f.gs, 1, 20, 20, 1);
    for (int i = 0; i < 9; ++i) f.unit(rolemuster, tasknew);
    f.regroup(f.c);
    EXPECT_EQ(f.ai.mustering, 1);
    ASSERT_EQ(f.on(10, 10).size(), 1u);
    EXPECT_EQ(countmembers(*f.on(10, 10)[0]), 9);
    // Made new again so that the nine enter the second regroup like fresh arrivals; one more unit
    // then makes ten.
    f.on(10, 10)[0]->task = tasknew;
    f.unit(rolemuster, tasknew);
    f.regroup(f.c);
    EXPECT_EQ(f.ai.mustering, 0);
    // The march began and, with no target city left, ended at once.
    EXPECT_EQ(f.ai.marching, 0);
    EXPECT_EQ(f.on(10, 10)[0]->task, taskidle);
    EXPECT_EQ(f.on(10, 10)[0]->role, rolefield);
    EXPECT_EQ(other->role, rolefield);
}

TEST(AiRegroup, ArmiesAreReleasedBySizeOrStrength) {
    for (int32_t total : {1000000, 100}) {
        fixture f;
        f.ai.totalstrength = total;
        f.c->aibuild = int16_t(roleattack);
        f.c->buildcost = 50;
        for (int i = 0; i < 5; ++i) f.unit(roleattack, tasknew);
        f.regroup(f.c);
        // Five units wait against a total of 1000000 but go against 100, and only their release
        // clears the city's build cost of 50.
        const bool strong = total == 100;
        EXPECT_EQ(f.on(10, 10)[0]->task, strong ? taskidle : tasknew) << total;
        EXPECT_EQ(f.c->buildcost, strong ? 0 : 50);
    }
    fixture f;
    // Ten go by number alone, since the fixture's total of 1000000 still stands.
    for (int i = 0; i < 10; ++i) f.unit(roleattack, tasknew);
    f.regroup(f.c);
    EXPECT_EQ(f.on(10, 10)[0]->task, taskidle);
}

TEST(AiRegroup, FieldStacksTakeUpAJointStrike) {
    fixture f;
    f.unit(rolefield, 300000, 26, 12, 12);
    f.unit(rolegarrison, 0, 8, 12, 12);
    f.regroup(nullptr, 12, 12);
    auto groups = f.on(12, 12);
    ASSERT_EQ(groups.size(), 1u);  // out of a city every role but workers' is a field army
    EXPECT_EQ(groups[0]->role, rolefield);
    ASSERT_EQ(groups[0]->orderlength, 1);
    EXPECT_EQ(groups[0]->orderstring[0], '3');

    fixture g;
    g.unit(roleworker, taskfoundhere, 26, 12, 12);
    g.unit(roleworker, 0, 8, 12, 12);
    g.regroup(nullptr, 12, 12);
    EXPECT_EQ(g.on(12, 12)[0]->task, taskidle);
}

TEST(AiRegroup, GarrisonFallingBehindTakesTheField) {
    fixture f;
    f.gs->players[0].researchrecord->levels[areaweapons] = 5;
    const itemstat* it = f.gs->itemtable.get();
    // How far one unit lags behind weapons level 5, less what its item and body make up for.
    const int each = 5 - it[8].researchlevel - it[1].aivalue1;
    ASSERT_GT(each, 0);
    std::vector<unitgroup*> gs;
    for (int i = 0; i < 4; ++i) gs.push_back(f.unit(rolegarrison, taskidle, 8));
    f.gs->map[1][10][10].grouplist->group->orderlength = 0;
    // Garrisons have no new task: the cell is not merged, only reviewed.
    f.regroup(f.c);
    int s = 0;
    for (unitgroup* g : f.on(10, 10)) {
        // The lag adds up in list order, and the unit that carries it past 10 already changes
        // role. With a lag of 3 the sums are 3, 6, 9 and 12, so only the fourth would go.
        s += each;
        EXPECT_EQ(g->role, s > 10 ? rolefield : rolegarrison) << s;
    }
}

TEST(AiRegroup, ExplorersTogetherBecomeFieldArmies) {
    fixture f;
    unitgroup* a = f.unit(roleexplorer, taskidle);
    unitgroup* b = f.unit(roleexplorer, taskidle);
    airelievecell(f.ai, *f.gs, 1, 10, 10);
    EXPECT_EQ(a->role, rolefield);
    EXPECT_EQ(b->role, rolefield);
}

TEST(AiRegroup, ALoneGarrisonOfTenStays) {
    fixture f;
    unitgroup* g = f.unit(rolegarrison, taskidle);
    // The group starts with one member, so nine more make ten.
    for (int i = 1; i < 10; ++i) {
        auto m = std::make_unique<groupmember>();
        m->body = 1, m->item1 = 14;
        appendmember(*g, std::move(m));
    }
    airelievecell(f.ai, *f.gs, 1, 10, 10);
    EXPECT_FALSE(g->orderstring);
}

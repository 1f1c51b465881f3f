// The units views' values worked out from the items, their texts, the
// listing of a cell and the disbanding of toggled units.
#include <gtest/gtest.h>

#include "gamedialogs/unitviews.h"
#include "groupfixture.h"

using grouptest::makegame;
using grouptest::makeunits;

namespace {

viewrow rowfor(gamestate& gs, int body, int main, int armour, int mount, int d) {
    const uint8_t look[4] = {uint8_t(body), uint8_t(main), uint8_t(armour), uint8_t(mount)};
    return workoutrow(look, 7, 2, gs.itemtable.get(), d);
}

}  // namespace

TEST(UnitViews, WizardsFollowTheMagicLevel) {
    auto gs = makegame();
    viewrow r = rowfor(*gs, 1, 20, 0, 0, 3);
    EXPECT_EQ(r.itemclass, 12);
    EXPECT_EQ(r.defence, 5);
    EXPECT_EQ(r.second, 6);
    EXPECT_EQ(r.third, 7);
    EXPECT_EQ(r.crew, "Wizard");  // a crew item's name
    EXPECT_EQ(r.mainitem, noitem);
    // Armour then adds.
    const itemstat& leather = gs->itemtable[67];
    EXPECT_EQ(rowfor(*gs, 1, 20, 67, 0, 3).defence, 5 + leather.defence);
}

TEST(UnitViews, PlainUnitsHaveNoRangeAndShowTheirAttack) {
    auto gs = makegame();
    const itemstat* it = gs->itemtable.get();
    viewrow r = rowfor(*gs, 1, 13, 0, 0, 0);  // a human swordsman
    EXPECT_EQ(r.attack, it[1].attack + it[13].attack);
    EXPECT_EQ(r.second, 0);
    EXPECT_EQ(r.third, 0);
    EXPECT_EQ(r.mainitem, "Sword");
    const auto t = rowtexts(r, true);
    EXPECT_EQ(t[7], "NA");
    EXPECT_EQ(t[8], std::to_string(r.attack));
    EXPECT_EQ(t[4], "7/" + std::to_string(r.maxhp));
    EXPECT_EQ(t[5], "2/" + std::to_string(r.moves));
    EXPECT_EQ(t[1], "");  // no armour: the label is left as stamped
    // The enemy view shows single numbers.
    const auto e = rowtexts(r, false);
    EXPECT_EQ(e[4], std::to_string(r.maxhp));
    EXPECT_EQ(e[5], std::to_string(r.moves));
    EXPECT_GE(r.first, 1);
}

TEST(UnitViews, ThirdValueWithItsRate) {
    viewrow r;
    r.mainitem = r.armour = r.mount = r.crew = noitem;
    r.third = 8, r.rate = 3, r.second = 4;
    EXPECT_EQ(rowtexts(r, false)[8], "8:3");
    r.rate = 1;
    EXPECT_EQ(rowtexts(r, false)[8], "8");
    r.third = 0, r.attack = 5;
    EXPECT_EQ(rowtexts(r, false)[8], "5");
    r.second = 0;
    EXPECT_EQ(rowtexts(r, false)[7], "NA");
}

TEST(UnitViews, DisbandingGivesBackThreeQuartersOfTheItems) {
    auto gs = makegame();
    const int32_t bronze = gs->players[0].bronze;
    // A spear (8 bronze) and leather armour (2): 10 bronze, 7 back.
    unitgroup* a = makeunits(*gs, 0, 4, 4, {designword(1, 12, 67, 0), designword(1, 0, 0, 0)});
    a->firstmember->next->moves = 1;
    gs->stackviewlevel = 0, gs->stackviewrow = 4, gs->stackviewcol = 4;
    ownview v;
    makeownview(v);
    v.gs = gs.get();
    listownview(v);
    ASSERT_EQ(v.unitcount, 2);
    v.toggles[0] = 1;
    disbandselected(v);
    EXPECT_EQ(v.disbanded, 1);
    EXPECT_EQ(gs->players[0].bronze, bronze + 7);
    EXPECT_EQ(countmembers(*a), 1);
    EXPECT_EQ(a->moves, 1);
    // Nothing toggled: nothing disbanded.
    listownview(v);
    v.toggles[0] = 0;
    disbandselected(v);
    EXPECT_EQ(v.disbanded, 0);
    EXPECT_EQ(countmembers(*a), 1);
    // The last unit: the group stays, empty, for the caller to remove.
    listownview(v);
    v.toggles[0] = 1;
    disbandselected(v);
    EXPECT_EQ(countmembers(*a), 0);
    freeownview(v);
}

TEST(UnitViews, EnemyViewSkipsInvisibleGroupsAndUsesTheOwnersLevel) {
    auto gs = makegame();
    gs->curplayer = 1;
    unitgroup* hidden = makeunits(*gs, 0, 6, 6, {designword(0, 0, 0, 0)});
    unitgroup* seen = makeunits(*gs, 0, 6, 6, {designword(0, 13, 0, 0), designword(0, 0, 0, 0)}, 200);
    hidden->visibility = 'i';
    gs->players[1].researchrecord->levels[areamonsters] = 4;
    gs->curplayer = 0;
    gs->stackviewlevel = 0, gs->stackviewrow = 6, gs->stackviewcol = 6;
    enemyview v;
    makeenemyview(v);
    v.gs = gs.get();
    int race = -1, d = -1;
    auto units = listenemyview(v, race, d);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], seen->firstmember.get());
    EXPECT_EQ(d, 4);
    EXPECT_EQ(race, gs->players[1].race);
    // An empty cell: no units, race 0, level 0.
    gs->stackviewrow = 50;
    units = listenemyview(v, race, d);
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(race, 0);
    EXPECT_EQ(d, 0);
    freeenemyview(v);
}

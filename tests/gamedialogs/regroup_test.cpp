// Regrouping a cell through the units panel: merges, splits, single units
// moved out and in, picking another group, and the closing commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gamedialogs/stackpanel.h"
#include "groupfixture.h"

using grouptest::makegame;
using grouptest::makeunits;

namespace {

// Regroups the units of one map cell through the units panel and checks that none is lost or
// doubled. A panelgame owns the game and the panel; a test puts groups into a cell, sets selgroup,
// calls regroupstack with a command and reads the new selection from panel.resultgroup. Groups
// hang in two lists, the cell's and the player's, and both must agree afterwards. The hit points
// given by makeunits serve as tags that follow a unit from group to group. Because groups may be
// rebuilt, the tests list the cell again after a regrouping.
struct panelgame {
    std::unique_ptr<gamestate> gs = makegame();
    stackpanel panel;
    panelgame() {
        makestackpanel(panel);
        // The panel only refers to the game's item table, so gs must outlive it; declaring gs
        // before panel ensures that.
        panel.itemtableref = &gs->itemtable;
    }
    ~panelgame() { freestackpanel(panel); }
    mapcell& cell(int l, int r, int c) { return cellat(*gs, l, r, c); }
};

// Returns borrowed pointers in the cell's list order. They may dangle once a regrouping has
// replaced the groups, so take a new list after each call.
std::vector<unitgroup*> cellgroups(mapcell& c) {
    std::vector<unitgroup*> out;
    for (cellnode* n = c.grouplist.get(); n; n = n->next.get()) out.push_back(n->group);
    return out;
}

// A multiset keeps duplicates, so a unit linked into two groups shows as a difference just as a
// lost one does.
std::multiset<int> tags(mapcell& c) {
    std::multiset<int> out;
    for (unitgroup* g : cellgroups(c))
        for (groupmember* m = g->firstmember.get(); m; m = m->next.get()) out.insert(m->hp);
    return out;
}

// Counts the player's own list rather than the cell's; a group removed from one but left in the
// other is caught by comparing the two.
int listlength(const gamestate& gs, int p) {
    int n = 0;
    for (const groupnode* g = gs.grouphead[p].get(); g; g = g->next.get()) ++n;
    return n;
}

// Works out strength at level 0 from the same four look bytes the panel uses, so the order can be
// checked without repeating the formula.
int strengthof(panelgame& t, const groupmember& m) {
    regroupentry e;
    e.look[0] = m.body, e.look[1] = m.item1, e.look[2] = m.item2, e.look[3] = m.item3;
    return unitstrength(e, t.gs->itemtable.get(), 0);
}

}  // namespace

// Command 2 gives every unit in the cell a group of its own, those of unselected groups included:
// three units and one make four groups. The new groups carry no orders and stand in falling
// strength.
TEST(Regroup, SplitKeepsEveryUnitOnceStrongestFirst) {
    panelgame t;
    // A berg spearman, a bare troll, a human swordsman; another group: a dwarf.
    unitgroup* a = makeunits(*t.gs, 1, 10, 10, {designword(2, 12, 0, 0), designword(0, 0, 0, 0), designword(1, 13, 0, 0)});
    makeunits(*t.gs, 1, 10, 10, {designword(7, 0, 0, 0)}, 200);
    // Orders are set beforehand so that an order length of 0 after the split means they were
    // dropped.
    setorders(*a, "66", 2);
    t.gs->selgroup = a;
    const std::multiset<int> before = tags(t.cell(1, 10, 10));
    EXPECT_EQ(regroupstack(t.panel, *t.gs, 2), 1);
    mapcell& c = t.cell(1, 10, 10);
    std::vector<unitgroup*> gs = cellgroups(c);
    // ASSERT stops the test here, since the code below relies on the groups being there.
    ASSERT_EQ(gs.size(), 4u);
    EXPECT_EQ(tags(c), before);
    for (size_t i = 0; i < gs.size(); ++i) {
        EXPECT_EQ(countmembers(*gs[i]), 1);
        EXPECT_EQ(gs[i]->orderlength, 0);
        EXPECT_EQ(gs[i]->visibility, 'v');
        if (i) {
            // Equal strengths are allowed, so the order among ties is left open.
            EXPECT_GE(strengthof(t, *gs[i - 1]->firstmember), strengthof(t, *gs[i]->firstmember));
        }
    }
    // The old first unit keeps the selection.
    ASSERT_NE(t.panel.resultgroup, nullptr);
    // The selection follows the unit, not the position: tag 100 was first in the selected group
    // and stays selected wherever sorting puts its new group.
    EXPECT_EQ(t.panel.resultgroup->firstmember->hp, 100);
    EXPECT_EQ(c.listcursor->group, t.panel.resultgroup);
    EXPECT_EQ(listlength(*t.gs, 0), 4);
}

TEST(Regroup, MergeMakesOneVisibleGroupWithTheLeastMoves) {
    panelgame t;
    unitgroup* a = makeunits(*t.gs, 0, 5, 5, {designword(1, 12, 0, 0), designword(1, 0, 0, 0)});
    unitgroup* b = makeunits(*t.gs, 0, 5, 5, {designword(2, 0, 0, 0)}, 200);
    // Moves become 7, 5 (from makeunits) and 2, so the merged group must get the least, 2. That
    // unit comes from the other group, which shows that both are looked at.
    a->firstmember->moves = 7;
    b->firstmember->moves = 2;
    b->visibility = 'i';
    setorders(*a, "44", 2);
    // The hidden group is the selected one, yet the merged group ends up visible.
    t.gs->selgroup = b;
    EXPECT_EQ(regroupstack(t.panel, *t.gs, 1), 1);
    std::vector<unitgroup*> gs = cellgroups(t.cell(0, 5, 5));
    ASSERT_EQ(gs.size(), 1u);
    EXPECT_EQ(countmembers(*gs[0]), 3);
    EXPECT_EQ(gs[0]->moves, 2);
    EXPECT_EQ(gs[0]->orderstring, nullptr);
    EXPECT_EQ(gs[0]->visibility, 'v');
    EXPECT_EQ(t.panel.resultgroup, gs[0]);
    EXPECT_EQ(listlength(*t.gs, 0), 1);
}

// Slots are counted through the cell's groups in turn, and a command is the slot plus one. With
// two units in the first group, command 3 is the other group's unit. Command 0 for regroupstack
// makes it act on the panel's own click.
TEST(Regroup, SlotClicksMoveSingleUnitsOutAndIn) {
    panelgame t;
    unitgroup* a = makeunits(*t.gs, 0, 3, 3, {designword(1, 13, 0, 0), designword(1, 12, 0, 0)});
    makeunits(*t.gs, 0, 3, 3, {designword(0, 0, 0, 0)}, 200);
    t.gs->selgroup = a;
    // Slot 2 holds the other group's unit: it joins the selected group.
    t.panel.base.eventkind = eventpicture;
    t.panel.base.command = 3;
    EXPECT_EQ(regroupstack(t.panel, *t.gs, 0), 1);
    std::vector<unitgroup*> gs = cellgroups(t.cell(0, 3, 3));
    ASSERT_EQ(gs.size(), 1u);
    EXPECT_EQ(countmembers(*gs[0]), 3);
    // Then two units clicked out one after the other end in two groups.
    t.gs->selgroup = t.panel.resultgroup;
    // Clicking a unit of the selected group takes it out, so three units become 2 + 1 and then 1 +
    // 1 + 1. selgroup must be set from resultgroup between the clicks, or the second would work
    // from the old selection.
    t.panel.base.eventkind = eventpicture, t.panel.base.command = 1;
    regroupstack(t.panel, *t.gs, 0);
    t.gs->selgroup = t.panel.resultgroup;
    t.panel.base.eventkind = eventpicture, t.panel.base.command = 1;
    regroupstack(t.panel, *t.gs, 0);
    gs = cellgroups(t.cell(0, 3, 3));
    ASSERT_EQ(gs.size(), 3u);
    for (unitgroup* g : gs) EXPECT_EQ(countmembers(*g), 1);
    EXPECT_EQ(tags(t.cell(0, 3, 3)), (std::multiset<int>{100, 101, 200}));
}

// A return of 1 keeps the panel going and 99 closes it. With a lone unit, merge and split return 1
// but leave the same group object and its orders in place.
TEST(Regroup, OneUnitChangesNothingButClosingCommandsClose) {
    panelgame t;
    unitgroup* a = makeunits(*t.gs, 0, 1, 1, {designword(1, 0, 0, 0)});
    setorders(*a, "6", 1);
    t.gs->selgroup = a;
    EXPECT_EQ(regroupstack(t.panel, *t.gs, 1), 1);
    EXPECT_EQ(regroupstack(t.panel, *t.gs, 2), 1);
    EXPECT_EQ(cellgroups(t.cell(0, 1, 1)).front(), a);
    EXPECT_EQ(a->orderlength, 1);
    // 'j' clears the orders only; 'k' also marks the group to be skipped.
    EXPECT_EQ(regroupstack(t.panel, *t.gs, 3), 99);
    EXPECT_EQ(a->orderstring, nullptr);
    EXPECT_EQ(a->digflag, 0);
    // The command before cleared the orders, so they are set again to show that command 4 clears
    // them too.
    setorders(*a, "6", 1);
    EXPECT_EQ(regroupstack(t.panel, *t.gs, 4), 99);
    EXPECT_EQ(a->digflag, 1);
    EXPECT_EQ(a->orderstring, nullptr);
    EXPECT_EQ(regroupstack(t.panel, *t.gs, 5), 99);
    EXPECT_EQ(t.panel.resultgroup, a);
}

// pickstackslot uses the same slot numbers but moves no unit: command 3 makes b the selection and
// the cell's cursor, and a still has its two units.
TEST(Regroup, RightClickSelectsTheUnitsGroup) {
    panelgame t;
    unitgroup* a = makeunits(*t.gs, 0, 2, 2, {designword(1, 0, 0, 0), designword(1, 0, 0, 0)});
    unitgroup* b = makeunits(*t.gs, 0, 2, 2, {designword(2, 0, 0, 0)}, 200);
    t.gs->selgroup = a;
    t.panel.base.command = 2;  // a's own second unit
    pickstackslot(t.panel, *t.gs);
    EXPECT_EQ(t.panel.resultgroup, a);
    t.panel.base.command = 3;
    pickstackslot(t.panel, *t.gs);
    EXPECT_EQ(t.panel.resultgroup, b);
    EXPECT_EQ(t.cell(0, 2, 2).listcursor->group, b);
    EXPECT_EQ(countmembers(*a), 2);
}

TEST(Regroup, StrengthOfUnits) {
    panelgame t;
    regroupentry wizard;
    wizard.look[0] = 1, wizard.look[1] = 20;  // class 12
    // For this class the level alone sets the strength; 13 at level 3 and 1 at level 0 fit 1 + 4 *
    // level.
    EXPECT_EQ(unitstrength(wizard, t.gs->itemtable.get(), 3), 13);
    EXPECT_EQ(unitstrength(wizard, t.gs->itemtable.get(), 0), 1);
    const itemstat* it = t.gs->itemtable.get();
    regroupentry spear;
    spear.look[0] = 2, spear.look[1] = 12;
    // For other units body and weapon are added up, but the weapon's defence isn't part of the
    // expected sum.
    EXPECT_EQ(unitstrength(spear, it, 0), it[2].attack + it[2].rangedattack + it[2].defence + it[12].attack +
                                               it[12].rangedattack);
}

// The results are the command numbers regroupstack takes, such as 1 for merging and 2 for
// splitting; 0 means the key has no command.
TEST(Regroup, StackKeys) {
    const std::pair<uint8_t, int> cases[] = {{' ', 1}, {'h', 2}, {'H', 2}, {'j', 3}, {'J', 3},
                                             {'k', 4}, {'K', 4}, {27, 5}, {'x', 0}};
    for (auto [key, want] : cases) EXPECT_EQ(stackcommandforkey(key), want) << key;
}

// Images are numbered in reading order: five buttons with two each take 1 to 10, ten pictures with
// three each take 11 to 40, and the eleven labels start at 41. That makes 51, and entry 0 before
// them brings items to 52.
TEST(UnitsPanelLayout, OwnReaderNumbersButtonsBeforePictures) {
    stackpanel p;
    makestackpanel(p);
    initstackpanel(p, "dlgs\\lit.fdg", nullptr, nullptr);
    loadstackpanel(p);
    const dialog& d = p.base;
    ASSERT_EQ(d.buttons.size(), 5u);
    ASSERT_EQ(d.pictures.size(), 10u);
    ASSERT_EQ(d.labels.size(), 11u);
    EXPECT_EQ(d.items.size(), 52u);
    EXPECT_EQ(d.buttons[0].normalimage, 1);
    EXPECT_EQ(d.buttons[4].pressedimage, 10);
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(d.pictures[size_t(s)].id, s + 1);
        EXPECT_EQ(d.pictures[size_t(s)].placeimage, 11 + 3 * s);
        EXPECT_EQ(d.pictures[size_t(s)].pressedimage, 13 + 3 * s);
    }
    EXPECT_EQ(d.labels[0].backimage, 41);
    EXPECT_EQ(d.x, 0);
    // 382 + 98 = 480, so the panel ends at the bottom edge of a 480-line screen.
    EXPECT_EQ(d.y, 382);
    EXPECT_EQ(d.width, 472);
    EXPECT_EQ(d.height, 98);
    closedialog(p.base);
    freestackpanel(p);
}

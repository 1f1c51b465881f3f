/*
 * Drives the group code through a game state built by makestate: groups are made and deleted, and
 * the linked lists that hold them are read back. A group stands in two places at once, the list of
 * its player and the list of its map cell, so the tests take it off the cell first and then pass
 * it to deletegroup. New groups go to the player in curplayer, which the fixture sets to 1.
 * Further tests check the values worked out from a design word, the figures chosen for drawing,
 * the sorted list beside the linked one, and the members and orders of a single group.
 */
#include <gtest/gtest.h>

#include <vector>

#include "worldtesting.h"

using namespace worldtest;

namespace {

struct groups : ::testing::Test {
    std::unique_ptr<gamestate> gs = makestate();
    void SetUp() override {
        makegameplayers(*gs, 2, 1);  // player 0 computer, 1 human
        gs->curplayer = 1;
    }
    std::vector<int> ids(int p) {
        std::vector<int> v;
        for (groupnode* n = gs->grouphead[p].get(); n; n = n->next.get()) v.push_back(n->object->id);
        return v;
    }
    // Every group of every list stands in its cell's list, and every cell
    // entry is a group of its owner's list.
    void expectconsistent() {
        // Checks both directions with one search and two counts. Each listed group is looked up in
        // its cell, and equal totals then leave no room for a cell entry without a listed group
        // behind it. A group deleted from the player's list but left on its cell shows up as one
        // entry too many in oncells.
        int inlists = 0;
        for (int p = 0; p < playerslots; ++p)
            for (groupnode* n = gs->grouphead[p].get(); n; n = n->next.get()) {
                unitgroup* g = n->object.get();
                ++inlists;
                bool found = false;
                mapcell& m = gs->map[g->level][g->row][g->col];
                for (cellnode* c = m.grouplist.get(); c; c = c->next.get()) found = found || c->group == g;
                EXPECT_TRUE(found);
                EXPECT_EQ(g->owner, p);
            }
        int oncells = 0;
        forcells(*gs, [&](int, int, int, mapcell& m) {
            for (cellnode* c = m.grouplist.get(); c; c = c->next.get()) ++oncells;
        });
        EXPECT_EQ(inlists, oncells);
    }
};

}  // namespace

// A new id is one more than the tail's, not a running count. Ids 0, 1, 2 lose their tail 2, so the
// tail is 1 and the next group is 2 again.
TEST_F(groups, IdsCountOnAndRepeatAfterTheTailIsDeleted) {
    for (int i = 0; i < 3; ++i) creategroup(*gs, 1, 10, 10 + i, designword(1, 12, 0, 0), 1);
    EXPECT_EQ(ids(1), (std::vector<int>{0, 1, 2}));
    unitgroup* last = gs->grouptail[1]->object.get();
    // The cell goes first, because its nodes only point at groups while the player's list holds
    // the objects. In the other order the cell would be searched for a group already deleted.
    ASSERT_TRUE(cellremovethisgroup(gs->map[1][10][12], last));
    deletegroup(*gs, last, 1);
    unitgroup* again = creategroup(*gs, 1, 11, 11, designword(1, 0, 0, 0), 1);
    EXPECT_EQ(again->id, 2);
    expectconsistent();
}

TEST_F(groups, HumanAndComputerCodes) {
    unitgroup* h = creategroup(*gs, 0, 5, 5, designword(1, 0, 0, 0), 1);
    EXPECT_EQ(h->task, 0);
    // The codes depend on the current player: with human player 1 the task starts at 0, with
    // computer player 0 it starts at 10000 and the role at 10001. The first group h stays valid
    // while curplayer changes.
    gs->curplayer = 0;
    unitgroup* c = creategroup(*gs, 0, 6, 6, designword(0, 0, 0, 0), 1);
    EXPECT_EQ(c->task, 10000);
    EXPECT_EQ(c->role, 10001);
    EXPECT_EQ(c->owner, 0);
    EXPECT_EQ(h->facing, '4');
    EXPECT_EQ(h->work, 'c');
    EXPECT_EQ(h->visibility, 'v');
}

TEST_F(groups, MovesAndHitPointsFromTheItems) {
    const itemstat* it = gs->itemtable.get();
    // Body only.
    unitgroup* g = creategroup(*gs, 0, 1, 1, designword(3, 0, 0, 0), 1);
    // Only the low byte of a body's moves counts, hence the mask. The items' moves in the sums
    // below are added unmasked.
    EXPECT_EQ(g->moves, it[3].moves & 0xFF);
    EXPECT_EQ(g->firstmember->hp, it[3].hp);
    EXPECT_EQ(g->firstmember->moves, g->moves);
    // Armour's hit points never count; a mount's always add.
    g = creategroup(*gs, 0, 1, 2, designword(2, 13, 75, 64), 1);
    int moves = (it[2].moves & 0xFF) + it[13].moves + it[75].moves + it[64].moves;
    EXPECT_EQ(g->moves, moves);
    // Item 75 is missing from this sum although its moves are in the one above: it is the armour,
    // and 64 is the mount.
    EXPECT_EQ(g->firstmember->hp, it[2].hp + it[13].hp + it[64].hp);
    // A crew replaces the body's values.
    g = creategroup(*gs, 0, 1, 3, designword(1, 39, 0, 0), 1);
    EXPECT_EQ(g->moves, it[39].moves);
    EXPECT_EQ(g->firstmember->hp, it[39].hp);
}

// For bodies 85 and 11 the body's own moves are left out. With no items the group has 0 moves, and
// with item 63 it has exactly that item's, while the hit points still come from the body.
TEST_F(groups, CreatureBodiesMoveOnlyByTheirItems) {
    unitgroup* g = creategroup(*gs, 0, 2, 2, designword(85, 0, 0, 0), 1);
    EXPECT_EQ(g->moves, 0);
    EXPECT_EQ(g->firstmember->hp, gs->itemtable[85].hp);
    g = creategroup(*gs, 0, 2, 3, designword(11, 0, 0, 63), 1);
    EXPECT_EQ(g->moves, gs->itemtable[63].moves);
}

TEST_F(groups, DeletingTheOnlyGroupEmptiesTheList) {
    unitgroup* g = creategroup(*gs, 2, 3, 3, designword(1, 0, 0, 0), 1);
    cellremovethisgroup(gs->map[2][3][3], g);
    deletegroup(*gs, g, 1);
    EXPECT_EQ(gs->grouphead[1], nullptr);
    EXPECT_EQ(gs->grouptail[1], nullptr);
    EXPECT_EQ(gs->groupcursor[1], nullptr);
}

TEST_F(groups, DeletingHeadMiddleAndTailKeepsTheListSound) {
    std::vector<unitgroup*> g;
    for (int i = 0; i < 5; ++i) g.push_back(creategroup(*gs, 3, 20, 20, designword(1, 0, 0, 0), 1));
    // All five groups share one cell, so the cell entry has to be found by pointer and not by
    // position or cursor.
    auto drop = [&](unitgroup* x) {
        cellremovethisgroup(gs->map[3][20][20], x);
        deletegroup(*gs, x, 1);
    };
    drop(g[0]);  // head
    EXPECT_EQ(gs->groupcursor[1], gs->grouphead[1].get());
    drop(g[2]);  // middle: the cursor moves to the follower
    EXPECT_EQ(gs->groupcursor[1]->object.get(), g[3]);
    drop(g[4]);  // tail: the cursor's node becomes the tail
    EXPECT_EQ(gs->grouptail[1]->object.get(), g[3]);
    EXPECT_EQ(gs->groupcursor[1], gs->grouptail[1]);
    EXPECT_EQ(ids(1), (std::vector<int>{1, 3}));
    expectconsistent();
    // Ids 1 and 3 are left, so the new group gets 3 + 1 = 4, the id of the tail dropped before.
    unitgroup* n = creategroup(*gs, 3, 20, 20, designword(1, 0, 0, 0), 1);
    EXPECT_EQ(n->id, 4);
    EXPECT_EQ(gs->grouptail[1]->object.get(), n);
    expectconsistent();
}

// The listed figures fit steps of three from 301, with no place for a '5': '4' gives 310 and '6'
// gives 313, then '9' gives 322, 'd' 325 and 'u' 328. An unknown facing such as 'x' falls back to
// 301, the figure of '1'.
TEST_F(groups, EngineerFiguresByFacing) {
    unitgroup* g = creategroup(*gs, 0, 9, 9, designword(1, 42, 0, 0), 1);
    const struct {
        uint8_t facing;
        int figure;
    } cases[] = {{'6', 313}, {'u', 328}, {'d', 325}, {'1', 301}, {'4', 310}, {'9', 322}, {'x', 301}};
    for (auto& c : cases) {
        g->facing = c.facing;
        groupfigure f = groupfigurefor(*g, 0);
        EXPECT_EQ(f.item1, c.figure) << char(c.facing);
        EXPECT_EQ(f.item2, 200);
    }
}

TEST_F(groups, CrewDrawnAloneAndInvisibleFlag) {
    unitgroup* g = creategroup(*gs, 0, 9, 9, designword(1, 38, 0, 0), 1);
    groupfigure f = groupfigurefor(*g, 7);
    EXPECT_EQ(f.item1, 38);
    EXPECT_EQ(f.body, 200);
    // The caller's flags come back with the crew's bit added: 7 stays in the low bits and
    // 0x10000000 joins it.
    EXPECT_EQ(f.flags, 7u | 0x10000000u);
    g = creategroup(*gs, 0, 9, 9, designword(0, 13, 0, 0), 1);
    g->visibility = 'i';
    f = groupfigurefor(*g, 0);
    // Body 0 is a real body and stays 0, whereas an item slot of 0 comes out as 200, the same
    // value that replaces the body when a crew is drawn alone.
    EXPECT_EQ(f.body, 0);
    EXPECT_EQ(f.item1, 13);
    EXPECT_EQ(f.item2, 200);
    EXPECT_EQ(f.flags, 0x100u);
}

TEST_F(groups, TheSortedListFollowsGroupsMadeAndDeleted) {
    std::vector<unitgroup*> g;
    for (int i = 0; i < 3; ++i) g.push_back(creategroup(*gs, 3, 20, 20, designword(1, 0, 0, 0), 1));
    grouporder& listed = gs->grouporders[1];
    EXPECT_TRUE(listed.has(*gs, 1, g[1]));
    EXPECT_FALSE(gs->grouporders[0].has(*gs, 0, g[1]));  // another player's list
    cellremovethisgroup(gs->map[3][20][20], g[1]);
    deletegroup(*gs, g[1], 1);
    // Asked before the next group is made, since a new group could be given the address of the
    // deleted one and has would then rightly find it.
    EXPECT_FALSE(listed.has(*gs, 1, g[1]));
    EXPECT_TRUE(listed.has(*gs, 1, g[2]));
    unitgroup* n = creategroup(*gs, 3, 20, 20, designword(1, 0, 0, 0), 1);
    EXPECT_TRUE(listed.has(*gs, 1, n));
}

// Deleting finds the node before the group without walking the list: the
// list, its tail and its cursor end as the walk would leave them, through
// deletions from the middle, the tail and the head, new groups between
// them and a group that is not listed.
TEST_F(groups, DeletingKeepsTheListTailAndCursor) {
    std::vector<unitgroup*> g;
    for (int i = 0; i < 6; ++i) g.push_back(creategroup(*gs, 3, 20, 20 + i, designword(1, 0, 0, 0), 1));
    auto order = [&] {
        std::vector<unitgroup*> v;
        for (groupnode* k = gs->grouphead[1].get(); k; k = k->next.get()) v.push_back(k->object.get());
        return v;
    };
    auto drop = [&](unitgroup* x) {
        cellremovethisgroup(gs->map[x->level][x->row][x->col], x);
        deletegroup(*gs, x, 1);
    };
    drop(g[2]);
    EXPECT_EQ(gs->groupcursor[1]->object.get(), g[3]);  // the one after it
    drop(g[5]);
    EXPECT_EQ(gs->grouptail[1]->object.get(), g[4]);
    EXPECT_EQ(gs->groupcursor[1], gs->grouptail[1]);
    unitgroup* n = creategroup(*gs, 3, 21, 20, designword(1, 0, 0, 0), 1);
    drop(g[0]);
    EXPECT_EQ(gs->groupcursor[1]->object.get(), g[1]);
    drop(g[3]);
    EXPECT_EQ(order(), (std::vector<unitgroup*>{g[1], g[4], n}));
    EXPECT_EQ(gs->groupcursor[1]->object.get(), g[4]);
    // creategroup files the group under curplayer, so this one lands in list 0 and the deletion
    // from list 1 below cannot find it.
    gs->curplayer = 0;
    unitgroup* other = creategroup(*gs, 3, 22, 20, designword(1, 0, 0, 0), 1);
    deletegroup(*gs, other, 1);  // not in this list: it stays, the cursor goes to the tail
    EXPECT_EQ(order(), (std::vector<unitgroup*>{g[1], g[4], n}));
    EXPECT_EQ(gs->groupcursor[1], gs->grouptail[1]);
    // The failed deletion must leave the group alive in its own list, as well as leaving list 1
    // whole.
    EXPECT_TRUE(gs->grouporders[0].has(*gs, 0, other));
    for (unitgroup* x : {g[1], g[4], n}) EXPECT_TRUE(gs->grouporders[1].has(*gs, 1, x));
}

// appendmember takes over the member and returns a plain pointer, which serves as the key for
// removal. Removing m[3] must step lastmember back to m[2], and removing m[0] must move
// firstmember on to m[1]. The second try with m[0] may only compare addresses, as that member has
// left the group. When the last one goes, both ends must be null.
TEST(WorldGroupMembers, AppendAndRemoveKeepTheEnds) {
    unitgroup g;
    std::vector<groupmember*> m;
    for (int i = 0; i < 4; ++i) m.push_back(appendmember(g, std::make_unique<groupmember>()));
    EXPECT_EQ(countmembers(g), 4);
    EXPECT_TRUE(removemember(g, m[3]));
    EXPECT_EQ(g.lastmember, m[2]);
    EXPECT_TRUE(removemember(g, m[0]));
    EXPECT_EQ(g.firstmember.get(), m[1]);
    EXPECT_FALSE(removemember(g, m[0]));
    EXPECT_TRUE(removemember(g, m[1]));
    EXPECT_TRUE(removemember(g, m[2]));
    EXPECT_EQ(g.firstmember, nullptr);
    EXPECT_EQ(g.lastmember, nullptr);
}

TEST(WorldGroupMembers, OrdersKeepTheirLength) {
    unitgroup g;
    // The length is passed beside the text and kept with it. The stored copy must also end in a
    // zero byte, or the string comparison below would read on.
    setorders(g, "66x4b", 5);
    EXPECT_EQ(g.orderlength, 5);
    EXPECT_STREQ(g.orderstring.get(), "66x4b");
    clearorders(g);
    EXPECT_EQ(g.orderlength, 0);
    EXPECT_EQ(g.orderstring, nullptr);
}

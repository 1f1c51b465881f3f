/*
 * Checks how a terrain code is read and how a cell keeps its list of groups. One code yields the
 * metal amount, whether the cell is open or rock, and the word used for display. The list takes
 * new groups at the front and has a cursor that names the group cellremovegroup takes out, while
 * cellremovethisgroup looks for a given one. The cell's claim and owner are tied to that list,
 * because taking out the last group can release them.
 */
#include <gtest/gtest.h>

#include "world/mapcell.h"
#include "world/unitgroup.h"

// The last two digits decide the metal and the hundreds do not: 322 is read as 22 and gives 900,
// 417 as 17 and gives 300. The exception is 914, which gives 0 although 14 alone gives 300.
TEST(WorldMapCell, MetalByBaseCode) {
    const struct {
        int16_t code;
        int16_t metal;
    } cases[] = {{14, 300}, {15, 600}, {16, 900}, {17, 300}, {19, 900}, {20, 300}, {22, 900},
                 {215, 600}, {322, 900}, {417, 300}, {521, 600}, {1, 0}, {0, 0}, {25, 0},
                 {914, 0}, {200, 0}};
    for (auto& c : cases) {
        mapcell cell;
        cell.terrain = c.code;
        setmetalamount(cell);
        EXPECT_EQ(cell.metal, c.metal) << c.code;
        EXPECT_EQ(cell.terrain, c.code) << "the code is left as it was";
    }
}

TEST(WorldMapCell, OpenCodes) {
    EXPECT_TRUE(cellisopen(914));
    EXPECT_FALSE(cellisopen(14));
    EXPECT_TRUE(cellisopen(1));
    EXPECT_TRUE(cellisopen(12));
    EXPECT_TRUE(cellisopen(25));
    EXPECT_FALSE(cellisopen(0));
    EXPECT_FALSE(cellisopen(3));
    EXPECT_FALSE(cellisopen(215));
    EXPECT_TRUE(cellisrock(0));
    EXPECT_TRUE(cellisrock(5));
    EXPECT_TRUE(cellisrock(520));
    EXPECT_FALSE(cellisrock(1));
}

// The low byte is the tile and the higher bits are overlays: 322 gives tile 5 with 0x200, while 15
// without hundreds gives tile 7 with 0x1000. Codes with no case of their own, such as 99 and 8,
// end at 15.
TEST(WorldMapCell, DisplayWord) {
    EXPECT_EQ(terraindisplay(1), 100);             // floor: no tile
    EXPECT_EQ(terraindisplay(0), 19);              // rock
    EXPECT_EQ(terraindisplay(200), 19);            // a wall base without overlay
    EXPECT_EQ(terraindisplay(15), 7 | 0x1000);     // buried bronze
    EXPECT_EQ(terraindisplay(217), 9 | 0x100);     // a wall shape over poor iron
    EXPECT_EQ(terraindisplay(322), 5 | 0x200);
    EXPECT_EQ(terraindisplay(914), 10);            // an opened mine
    EXPECT_EQ(terraindisplay(25), 14);             // city
    EXPECT_EQ(terraindisplay(99), 15);
    EXPECT_EQ(terraindisplay(8), 15);
}

TEST(WorldMapCell, FreshCell) {
    mapcell cell;
    cell.owner = 3;
    cell.claim = 2;
    initmapcell(cell);
    EXPECT_EQ(cell.owner, noowner);
    EXPECT_EQ(cell.claim, 0);
    EXPECT_FALSE(cellhasgroups(cell));
}

struct cellfixture : ::testing::Test {
    mapcell cell;
    unitgroup a, b, c;
    void SetUp() override {
        initmapcell(cell);
        celladdgroup(cell, &a);
        celladdgroup(cell, &b);
        celladdgroup(cell, &c);  // list: c, b, a
    }
    std::vector<unitgroup*> list() {
        std::vector<unitgroup*> v;
        for (cellnode* n = cell.grouplist.get(); n; n = n->next.get()) v.push_back(n->group);
        return v;
    }
};

TEST_F(cellfixture, NewestFirstAndCursorOnIt) {
    EXPECT_EQ(list(), (std::vector<unitgroup*>{&c, &b, &a}));
    EXPECT_EQ(cellcurrentgroup(cell), &c);
}

TEST_F(cellfixture, RemovingFromTheMiddleLeavesTheCursorOnThePredecessor) {
    // cellremovegroup takes no group argument, so the cursor has to be set to choose the victim.
    // The first node has no predecessor, which is why the next test expects the cursor on the new
    // first one.
    cell.listcursor = cell.grouplist->next.get();  // b
    cellremovegroup(cell);
    EXPECT_EQ(list(), (std::vector<unitgroup*>{&c, &a}));
    EXPECT_EQ(cell.listcursor->group, &c);
}

TEST_F(cellfixture, RemovingTheFirstLeavesTheCursorOnTheNewFirst) {
    cell.listcursor = cell.grouplist.get();
    cellremovegroup(cell);
    EXPECT_EQ(list(), (std::vector<unitgroup*>{&b, &a}));
    EXPECT_EQ(cell.listcursor->group, &b);
}

// Emptying the cell resets a claim of 2 to 0 and the owner to noowner, but a claim of 1 outlives
// the last group with its owner.
TEST(WorldMapCell, LastGroupReleasesAWorkedMineButNotAWorkersClaim) {
    for (uint8_t claim : {uint8_t(1), uint8_t(2)}) {
        mapcell cell;
        unitgroup g;
        cell.claim = claim;
        cell.owner = 2;
        celladdgroup(cell, &g);
        cellremovegroup(cell);
        EXPECT_FALSE(cellhasgroups(cell));
        EXPECT_EQ(cell.listcursor, nullptr);
        if (claim == 2) {
            EXPECT_EQ(cell.claim, 0);
            EXPECT_EQ(cell.owner, noowner);
        } else {
            EXPECT_EQ(cell.claim, 1);
            EXPECT_EQ(cell.owner, 2);
        }
    }
}

TEST(WorldMapCell, AClaimStaysWhileOtherGroupsRemain) {
    mapcell cell;
    unitgroup g, h;
    cell.claim = 2;
    cell.owner = 1;
    celladdgroup(cell, &g);
    celladdgroup(cell, &h);
    // Takes out h, the newest, where the cursor stands. The claim of 2 holds because g is still
    // there and falls only when g leaves.
    cellremovegroup(cell);
    EXPECT_EQ(cell.claim, 2);
    EXPECT_TRUE(cellremovethisgroup(cell, &g));
    EXPECT_EQ(cell.claim, 0);
    EXPECT_FALSE(cellremovethisgroup(cell, &g));
}

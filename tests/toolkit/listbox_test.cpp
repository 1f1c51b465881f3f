// List boxes: the item table, hits, and the selection a drag leaves.
#include <gtest/gtest.h>

#include "platform/videofixture.h"
#include "toolkit/listbox.h"

namespace {

// Ten rows of 20 pixels, 200 wide, with the top left at (100, 50): the right edge is 100 + 200 =
// 300 and the bottom 50 + 10 x 20 = 250. The rows and edges expected below follow from these
// numbers.
listbox tenrows(mousestate* m = nullptr) {
    listbox l;
    setlistbox(l, m, 10, 100, 50, 20, 200);
    return l;
}

TEST(ListBoxItems, SetUpGivesAnEmptyActiveTable) {
    listbox l = tenrows();
    EXPECT_EQ(l.active, 1);
    EXPECT_EQ(l.itemtable.size(), 10u);
    EXPECT_EQ(l.right, 300);
    EXPECT_EQ(l.bottom, 250);
    EXPECT_EQ(l.fillcolour, 255);
    EXPECT_EQ(l.selection, 0);
}

TEST(ListBoxItems, APresentValueReplacesItsRowsText) {
    listbox l = tenrows();
    setlistitem(l, 1, "first");
    setlistitem(l, 2, "second");
    // Value 1 already has a row, so its text changes in place and no third row is used; that
    // leaves index 2 as the row found for the absent value 3.
    setlistitem(l, 1, "again");
    EXPECT_EQ(l.itemtable[0].text, "again");
    EXPECT_EQ(l.itemtable[1].text, "second");
    EXPECT_EQ(findlistitem(l, 3), 2);
    clearlisttexts(l);
    EXPECT_EQ(l.itemtable[0].hastext, 0);
    EXPECT_EQ(l.itemtable[0].value, 0);
    clearlistbox(l);
    EXPECT_EQ(l.active, 0);
}

TEST(ListBoxItems, AnEleventhValueEndsTheGame) {
    listbox l = tenrows();
    for (int v = 1; v <= 10; ++v) setlistitem(l, int16_t(v), "slot");
    // The table is full here, but value 10 has its row already; only a value that needs a new row
    // ends the program.
    setlistitem(l, 10, "still fine");
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            setlistitem(l, 11, "one too many");
        },
        testing::ExitedWithCode(1), "Error allocating listbox is full");
}

TEST(ListBoxHits, OnlyTheStrictInsideOfAnActiveList) {
    listbox l = tenrows();
    EXPECT_EQ(hitlistbox(l, 150, 60), 1);
    EXPECT_EQ(hitlistbox(l, 100, 60), 0);
    EXPECT_EQ(hitlistbox(l, 150, 250), 0);  // the last row's lower edge
    EXPECT_EQ(hitlistbox(l, 150, 249), 1);
    // Same rectangle as above with active left at its default, so the flag alone turns the hit
    // away.
    listbox idle;
    idle.left = 100, idle.top = 50, idle.right = 300, idle.bottom = 250;
    EXPECT_EQ(hitlistbox(idle, 150, 60), 0);
}

class ListBoxDrag : public testing::Test {
protected:
    void SetUp() override { videotest::startup(); }
};

TEST_F(ListBoxDrag, TheRowUnderThePointerGivesItsValue) {
    listbox l = tenrows();
    for (int v = 1; v <= 3; ++v) setlistitem(l, int16_t(v), "row");
    struct dragcase {
        int y;
        int row;
        int selection;
    };
    // The row is (y - 50) / 20 rounded down: 95 gives 45 / 20 = 2, which holds value 3. 130 gives
    // row 4, which has no item, so the selection is 0.
    for (const dragcase& c : {dragcase{55, 0, 1}, dragcase{95, 2, 3}, dragcase{71, 1, 2}, dragcase{130, 4, 0}}) {
        SCOPED_TRACE(c.y);
        draglistrow(l, c.y);
        EXPECT_EQ(l.currentrow, c.row);
        EXPECT_EQ(l.selection, c.selection);
    }
}

TEST_F(ListBoxDrag, ADragFollowsTheMouseRecordUntilTheButtonIsUp) {
    mousestate m;
    listbox l = tenrows(&m);
    for (int v = 1; v <= 10; ++v) setlistitem(l, int16_t(v), "row");
    // The live mouse holds no button: the drag reads one pass and stops.
    m.x = 150, m.y = 115, m.left = 1;
    draglistbox(l);
    // (115 - 50) / 20 is row 3, and the rows hold 1 to 10 in order, so the value is 4.
    EXPECT_EQ(l.selection, 4);
    EXPECT_EQ(m.left, 0);
}

TEST_F(ListBoxDrag, ThePlainLookFillsAndFramesTheList) {
    listbox l = tenrows();
    setlistitem(l, 1, "row");
    wipeproc(9);
    drawlistbox(l);
    EXPECT_EQ(activepage()[100 * 640 + 150], 255);  // fill
    EXPECT_EQ(activepage()[49 * 640 + 150], l.dark);  // the outer frame's top
    EXPECT_EQ(activepage()[251 * 640 + 150], l.light);
}

}  // namespace

namespace {

TEST(ListBoxImages, RowsNeedTwoImagesEachInTheSet) {
    std::vector<finitem> items(5);
    listbox l;
    l.set.fromset = 1;
    l.set.items = &items;
    l.firstimage = 1;
    // Two rows take 2 x 2 images from index 1, so the last just fits a set of five; three rows
    // would reach index 6.
    setlistbox(l, nullptr, 2, 0, 0, 10, 50);  // images 1 to 4
    EXPECT_EQ(l.rows, 2);
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            setlistbox(l, nullptr, 3, 0, 0, 10, 50);
        },
        testing::ExitedWithCode(0), "\nerror...not enough control images");
}

}  // namespace

/*
 * Checks that snapmouse copies the global mouse values into a mousestate: mouseisr stores a
 * report, readmouse turns it into those globals, and a snapshot taken before that read must not
 * show it.
 */
#include "platform/mousestate.h"

#include <gtest/gtest.h>

#include "platform/mouse.h"

namespace {

class MouseStateTest : public ::testing::Test {
protected:
    void SetUp() override { resetmousefortest(); }
    void TearDown() override { resetmousefortest(); }
};

TEST_F(MouseStateTest, TwoSnapsWithoutATrackAreEqual) {
    mousex = 100;
    mousey = 200;
    mouseleft = 1;
    mouseright = 0;
    mousestate m;
    makemousestate(m);
    snapmouse(m);
    mousestate again = m;
    // The driver moves, but nobody reads it: the snapshot stays the same.
    mouseisr(1, 2, 8 * 300, 8 * 10);
    snapmouse(again);
    EXPECT_EQ(again.x, m.x);
    EXPECT_EQ(again.y, m.y);
    EXPECT_EQ(again.left, m.left);
    EXPECT_EQ(again.right, m.right);
}

TEST_F(MouseStateTest, CopiesWhatTrackMouseRead) {
    mouseisr(1, 3, 8 * 636, 8 * 476);
    readmouse();
    mousestate m;
    snapmouse(m);
    EXPECT_EQ(m.x, 636);
    EXPECT_EQ(m.y, 476);
    EXPECT_EQ(m.left, 1);
    EXPECT_EQ(m.right, 1);
    EXPECT_EQ(livemousex(m), 636);
    EXPECT_EQ(livemousey(m), 476);
    EXPECT_EQ(livemouseleft(m), 1);
}

// A detour through an unsigned 16-bit value would turn -3 into 65533.
TEST_F(MouseStateTest, ValuesAreWidenedWithTheirSign) {
    mousex = -3;
    mousey = -1;
    mousestate m;
    snapmouse(m);
    EXPECT_EQ(m.x, -3);
    EXPECT_EQ(m.y, -1);
}

}  // namespace

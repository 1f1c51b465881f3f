// The main screen's zones, edge scrolling, buttons that act on release, and
// clicks on the map and the minimaps turned into selections and views.
#include "mapviewfixture.h"

#include "platform/keyboard.h"
#include "shell/inputzones.h"
#include "shell/mainview.h"
#include "shell/maploops.h"
#include "shell/mapunits.h"
#include "shell/mapviewseams.h"
#include "toolkit/buttons.h"

namespace {

using mapviewtest::fixture;

// A pointer place and the scroll step expected there, each part -1, 0 or 1.
struct edgecase {
    int x, y, dx, dy;
};
class edges : public ::testing::TestWithParam<edgecase> {};

TEST_P(edges, scrollstep) {
    const edgecase& e = GetParam();
    edgestep s = edgescrollat(e.x, e.y);
    EXPECT_EQ(s.dx, e.dx) << e.x << "," << e.y;
    EXPECT_EQ(s.dy, e.dy) << e.x << "," << e.y;
}

// Corners reach some way along both edges: at x 638 the step is diagonal at y 70 and purely
// sideways at 80. The same holds on the top edge, where x 600 still counts as the corner, but y 8
// is already too far from the edge to scroll.
INSTANTIATE_TEST_SUITE_P(points, edges,
                         ::testing::Values(edgecase{638, 70, 1, -1}, edgecase{638, 80, 1, 0}, edgecase{600, 3, 1, -1},
                                           edgecase{600, 8, 0, 0}, edgecase{638, 410, 1, 1}, edgecase{570, 477, 1, 1},
                                           edgecase{2, 70, -1, -1}, edgecase{70, 2, -1, -1}, edgecase{2, 410, -1, 1},
                                           edgecase{70, 477, -1, 1}, edgecase{2, 200, -1, 0}, edgecase{300, 2, 0, -1},
                                           edgecase{300, 477, 0, 1}, edgecase{320, 240, 0, 0}));

class zones : public fixture {};

// The flags are switched on one after another without clearing the earlier ones, so each result
// shows which wins at the same point: the city over the map, a stack view over the city, the enemy
// view over the plain stack view.
TEST_F(zones, pointsandflags) {
    EXPECT_EQ(hitzone(*gs, 11, 11), 100);
    EXPECT_EQ(hitzone(*gs, 10, 11), 0);
    EXPECT_EQ(hitzone(*gs, 500, 200), 300);
    EXPECT_EQ(hitzone(*gs, 500, 100), 400);
    EXPECT_EQ(hitzone(*gs, 500, 400), 500);
    EXPECT_EQ(hitzone(*gs, 100, 400), 700);
    gs->orderpanelshown = 1;
    // While the order panel is shown it takes the place of zone 700 here.
    EXPECT_EQ(hitzone(*gs, 100, 400), 200);
    EXPECT_EQ(hitzone(*gs, 472, 400), 0);
    gs->orderpanelshown = 0;
    gs->cityselected = 1;
    EXPECT_EQ(hitzone(*gs, 11, 11), 600);
    gs->stackviewwanted = 1;
    EXPECT_EQ(hitzone(*gs, 11, 11), 250);
    gs->enemyview = 1;
    EXPECT_EQ(hitzone(*gs, 11, 11), 275);
    clearstackview(*gs);
    EXPECT_EQ(gs->stackviewwanted, 0);
    EXPECT_EQ(gs->enemyview, 0);
}

TEST_F(zones, minimappointtoorigin) {
    EXPECT_EQ(minimaporigin(482, minimapx), 0);
    EXPECT_EQ(minimaporigin(600, minimapx), 55);
    EXPECT_EQ(minimaporigin(630, minimapx), 65);
}

// A press marks the button and returns 0; the id comes from the release, and only if the pointer
// is still on the button. b refers to the live button, so its pressed field can be watched between
// calls.
TEST_F(zones, buttonsactonrelease) {
    loadmainview(*gs, "dlgs\\mainv.fdg");
    drawmainpanel(*gs);
    const button& b = *mainbutton(*gs, 0);
    mouse.x = (b.x1 + b.x2) / 2, mouse.y = (b.y1 + b.y2) / 2, mouse.left = 1;
    EXPECT_EQ(viewinput(*gs, mouse), 0);
    EXPECT_EQ(b.pressed, 1);
    mouse.left = 0;
    EXPECT_EQ(viewinput(*gs, mouse), b.id);
    EXPECT_EQ(b.pressed, 0);
    // A release elsewhere gives nothing and lets the button up.
    mouse.left = 1;
    viewinput(*gs, mouse);
    mouse.x = 420, mouse.y = 420, mouse.left = 0;
    EXPECT_EQ(viewinput(*gs, mouse), 0);
    EXPECT_EQ(b.pressed, 0);
    // Buttons are looked up by id and the answer is the index in the bar, -1 for an unknown id.
    EXPECT_EQ(findbarbutton(*gs, b.id), 0);
    EXPECT_EQ(findbarbutton(*gs, 99), -1);
    freemainimages(*gs);
}

// At 638,70 both parts of the step apply, so the column goes from 30 to 31 and the row from 30 to
// 29 in one call. edgescroll is back at 0 when the call returns.
TEST_F(zones, pointerattheedgescrolls) {
    view(30, 30);
    mouse.x = 638, mouse.y = 70;
    viewinput(*gs, mouse);
    EXPECT_EQ(gs->viewcol, 31);
    EXPECT_EQ(gs->viewrow, 29);
    EXPECT_EQ(edgescroll, 0);
    mouse.x = 600, mouse.y = 8;
    viewinput(*gs, mouse);
    EXPECT_EQ(gs->viewcol, 31);
    EXPECT_EQ(gs->viewrow, 29);
}

TEST_F(zones, codesreturnedbybuttons) {
    mouse.x = 100, mouse.y = 400, mouse.left = 0;
    EXPECT_EQ(viewinput(*gs, mouse), 0);  // the bars only while pressed
    mouse.left = 1;
    EXPECT_EQ(viewinput(*gs, mouse), 700);
    mouse.x = 200, mouse.y = 200;
    EXPECT_EQ(viewinput(*gs, mouse), 100);
}

// The order keys, space and Esc are handed back only while a group is selected, the view letters
// without one. A direction such as '6' is not handed back even with a selection.
TEST_F(zones, keyshandedback) {
    for (uint8_t k : std::string("nscgmirftpvNIMRSFTPV")) EXPECT_TRUE(handsback(*gs, k)) << k;
    for (uint8_t k : std::string("hjk HJK\x1b")) EXPECT_FALSE(handsback(*gs, k)) << k;
    unitgroup g;
    gs->selgroup = &g;
    for (uint8_t k : std::string("hjk HJK\x1b")) EXPECT_TRUE(handsback(*gs, k)) << k;
    EXPECT_FALSE(handsback(*gs, '6'));
    // g lives on this function's stack, so the selection must not outlast it.
    gs->selgroup = nullptr;
}

// The path search is replaced by a hook that counts its calls and answers with found, so a test
// decides whether a cell can be reached and sees whether a click asked for a path at all.
class clicks : public fixture {
protected:
    static bool found;
    static int pathcalls;
    void SetUp() override {
        fixture::SetUp();
        loadfiguresprites();
        loadweaponoffsets();
        found = false;
        pathcalls = 0;
        mapviewseams = mapviewhooks{};
        mapviewseams.findpathto = [](gamestate&, unitgroup&, int, int, int) {
            ++pathcalls;
            return found;
        };
        view(0, 0);
    }
    void TearDown() override {
        mapviewseams = mapviewhooks{};
        freefiguresprites();
        fixture::TearDown();
    }
};
bool clicks::found = false;
int clicks::pathcalls = 0;

// The view starts at column 20, row 30, and the window at pixel 11,11. The second point lies 358
// pixels right and 36 down, which with cells of 36 pixels is nine columns and one row further: 29
// and 31.
TEST_F(clicks, windowpointtocell) {
    view(20, 30);
    int c = 0, r = 0;
    windowcell(*gs, 11, 11, c, r);
    EXPECT_EQ(c, 20);
    EXPECT_EQ(r, 30);
    windowcell(*gs, 369, 47, c, r);
    EXPECT_EQ(c, 29);
    EXPECT_EQ(r, 31);
}

TEST_F(clicks, leftclickselectsanowngroupandclickingitagainends) {
    unitgroup* g = creategroup(*gs, 0, 3, 4, designword(2, 8, 0, 0), 1);
    g->digflag = 1;
    gs->cityselected = 1;
    // Clicks take the column first while creategroup takes the row first, so 4,3 here is the cell
    // made as 3,4.
    EXPECT_EQ(leftclickcell(*gs, 4, 3), 0);
    EXPECT_EQ(gs->selgroup, g);
    EXPECT_EQ(g->digflag, 0);
    EXPECT_EQ(gs->cityselected, 0);
    EXPECT_EQ(gs->stackpanelfresh, 1);
    EXPECT_EQ(gs->selcol, 4);
    EXPECT_EQ(gs->selrow, 3);
    EXPECT_EQ(leftclickcell(*gs, 4, 3), 0);
    EXPECT_EQ(gs->selgroup, nullptr);
    // Clicking the selected group's own cell ends the selection without asking for a path.
    EXPECT_EQ(pathcalls, 0);
}

TEST_F(clicks, unreachablecellkeepstheselection) {
    unitgroup* g = creategroup(*gs, 0, 3, 4, designword(2, 8, 0, 0), 1);
    leftclickcell(*gs, 4, 3);
    g->work = 'x';
    // found is false, so the path is asked for once and refused. The group stays selected, but its
    // earlier work is replaced by 'c'.
    leftclickcell(*gs, 8, 8);
    EXPECT_EQ(pathcalls, 1);
    EXPECT_EQ(gs->selgroup, g);
    EXPECT_EQ(g->work, 'c');
}

TEST_F(clicks, foreigngroupsarenotselected) {
    // creategroup gives the group to the current player, so the turn is lent to player 1 while it
    // is made.
    gs->curplayer = 1;
    creategroup(*gs, 0, 3, 4, designword(5, 9, 0, 0), 1);
    gs->curplayer = 0;
    EXPECT_EQ(leftclickcell(*gs, 4, 3), 0);
    EXPECT_EQ(gs->selgroup, nullptr);
}

TEST_F(clicks, rightclickasksforstackviews) {
    creategroup(*gs, 0, 3, 4, designword(2, 8, 0, 0), 1);
    EXPECT_EQ(rightclickcell(*gs, 4, 3), ';');
    EXPECT_EQ(gs->stackviewwanted, 1);
    EXPECT_EQ(gs->enemyview, 0);
    EXPECT_EQ(gs->stackviewrow, 3);
    // Both flags are cleared between clicks, so the next checks show what the next click set.
    clearstackview(*gs);
    gs->curplayer = 1;
    creategroup(*gs, 0, 5, 5, designword(5, 9, 0, 0), 1);
    gs->curplayer = 0;
    EXPECT_EQ(rightclickcell(*gs, 5, 5), ';');
    EXPECT_EQ(gs->stackviewwanted, 1);
    EXPECT_EQ(gs->enemyview, 1);
    clearstackview(*gs);
    // A remembered cell tells nothing.
    gs->map[0][5][5].known[0] = 'm';
    // The click still returns ';' for a cell with a group on it, but asks for no view. An empty
    // cell returns 0.
    EXPECT_EQ(rightclickcell(*gs, 5, 5), ';');
    EXPECT_EQ(gs->stackviewwanted, 0);
    EXPECT_EQ(rightclickcell(*gs, 9, 9), 0);
}

TEST_F(clicks, clickonanowncityselectsit) {
    mapcell& cell = gs->map[0][7][7];
    cell.terrain = terraincity;
    cell.owner = 0;
    owned<city> made = makeowned<city>();
    initcity(*made);
    made->col = 7, made->row = 7, made->level = 0, made->owner = 0;
    // The pointer is taken before the city is moved into the list; the object itself stays where
    // it is, so it can be compared with selcity.
    city* c = made.get();
    appendnode(gs->cityhead[0], gs->citytail[0], gs->citycursor[0], std::move(made));
    EXPECT_EQ(leftclickcell(*gs, 7, 7), ';');
    EXPECT_EQ(gs->cityselected, 1);
    EXPECT_EQ(gs->selcity, c);
    gs->cityselected = 0;
    unitgroup* g = creategroup(*gs, 0, 3, 4, designword(2, 8, 0, 0), 1);
    leftclickcell(*gs, 4, 3);
    ASSERT_EQ(gs->selgroup, g);
    // With a group selected, a right click on the city drops the group and selects the city,
    // whereas a left click on another cell asks for a path.
    EXPECT_EQ(rightclickcell(*gs, 7, 7), ';');
    EXPECT_EQ(gs->selgroup, nullptr);
    EXPECT_EQ(gs->cityselected, 1);
}

// Digits move the view as on the number pad, so '7' takes one off both column and row. 'u' goes up
// to a lower level number and '+' down to a higher one.
TEST_F(clicks, viewkeyswithoutaselection) {
    view(10, 10, 2);
    viewkey(*gs, '6');
    EXPECT_EQ(gs->viewcol, 11);
    viewkey(*gs, '7');
    EXPECT_EQ(gs->viewcol, 10);
    EXPECT_EQ(gs->viewrow, 9);
    viewkey(*gs, 'u');
    EXPECT_EQ(gs->viewlevel, 1);
    viewkey(*gs, '+');
    EXPECT_EQ(gs->viewlevel, 2);
    view(10, 10, 0);
    // Level 0 is the top, so '-' leaves it unchanged.
    viewkey(*gs, '-');
    EXPECT_EQ(gs->viewlevel, 0);
}

}  // namespace

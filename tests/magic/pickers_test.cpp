// The validating pickers: every refusal with its message, and the
// picker's loop driven by the mouse and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "magic/pickers.h"
#include "magic/targetpicker.h"
#include "magicfixture.h"
#include "platform/machine/machine.h"

namespace {

using magictest::caster;
using magictest::computer;
using magictest::watcher;

// Asks the rules directly, without mouse, keys or loop. verdict turns the answer of pickrefusal
// into one string, so a table of cases can hold passes, silent refusals and messages side by side.
// The loop that acts on these answers is driven further down by pickloop.
class pickertest : public magictest::fixture {
protected:
    // The refusal of a rule at a cell: "pass", "silent" or the message.
    std::string verdict(pickkind kind, int arg, int arg2, int l, int r, int c) {
        const char* s = pickrefusal(*gs, pickrule{kind, arg, arg2}, l, r, c);
        // Null has to be tested before the string is read. An empty string is still a refusal,
        // just one without a message.
        if (!s) return "pass";
        if (!*s) return "silent";
        return s;
    }
};

TEST_F(pickertest, EveryRefusalInItsOrder) {
    // The cells each case sets up before it asks.
    struct row {
        // Printed when a case fails, since the line number is the same for the whole table.
        const char* what;
        pickkind kind;
        // What these mean depends on the kind. For opencell arg is the level wanted, with 100 for
        // any level; for holesite 1 digs up and 0 down; for friendlygroup arg is the largest size
        // allowed and arg2 asks for moves left.
        int arg, arg2;
        int l, r, c;
        // A plain function pointer, so the setups capture nothing and get the test passed in. They
        // reach it as a pickertest, which is why the fixture's cell, group and town are public:
        // protected members could not be called through that reference. Null keeps the fixture's
        // floor, seen by everyone.
        void (*setup)(pickertest&);
        const char* expected;
    };
    // Some cases break two rules at once to fix which is reported: a group on the wrong level gets
    // the message about the level, not the one about the occupied cell. The metal cases cover both
    // parts of the terrain number: 215 passes as unmined just as 15 does, 201 has a wall shape
    // without ore, and the 900s count as opened mines.
    const row rows[] = {
        {"any cell, never seen", pickkind::anycell, 0, 0, 0, 1, 1,
         [](pickertest& f) { f.cell(0, 1, 1).known[caster] = 'n'; }, "pass"},
        {"mapped, never seen", pickkind::mappedcell, 0, 0, 0, 1, 1,
         [](pickertest& f) { f.cell(0, 1, 1).known[caster] = 'n'; }, "Target must be mapped"},
        {"mapped, remembered", pickkind::mappedcell, 0, 0, 0, 1, 1,
         [](pickertest& f) { f.cell(0, 1, 1).known[caster] = 'm'; }, "pass"},
        {"open on level 2, cell on level 3 with a group", pickkind::opencell, 2, 0, 3, 4, 4,
         [](pickertest& f) { f.group(caster, 3, 4, 4); }, "Target must be on the same level"},
        {"open anywhere, occupied", pickkind::opencell, 100, 0, 3, 4, 4,
         [](pickertest& f) { f.group(watcher, 3, 4, 4); }, "Target occupied"},
        {"open anywhere, rock", pickkind::opencell, 100, 0, 3, 4, 4,
         [](pickertest& f) { f.cell(3, 4, 4).terrain = 0; }, "Target must be open"},
        {"open anywhere, rich food", pickkind::opencell, 100, 0, 3, 4, 4,
         [](pickertest& f) { f.cell(3, 4, 4).terrain = 13; }, "pass"},
        {"open anywhere, unmapped", pickkind::opencell, 100, 0, 3, 4, 4,
         [](pickertest& f) { f.cell(3, 4, 4).known[caster] = 'n'; }, "Target must be mapped"},
        {"hole site with resources", pickkind::holesite, 1, 0, 2, 4, 4,
         [](pickertest& f) { f.cell(2, 4, 4).terrain = 11; }, "Target cannot contain resources"},
        {"hole up on level 0", pickkind::holesite, 1, 0, 0, 4, 4, nullptr, "Cannot dig to the surface"},
        {"hole up under food", pickkind::holesite, 1, 0, 2, 4, 4,
         [](pickertest& f) { f.cell(1, 4, 4).terrain = 12; }, "Area above hole cannot have resources"},
        {"hole down on level 4", pickkind::holesite, 0, 0, 4, 4, 4, nullptr, "Cannot dig any deeper"},
        {"hole down over ore", pickkind::holesite, 0, 0, 2, 4, 4,
         [](pickertest& f) { f.cell(3, 4, 4).terrain = 15; }, "Area below hole cannot have resources"},
        {"hole down in a wall", pickkind::holesite, 0, 0, 2, 4, 4,
         [](pickertest& f) { f.cell(2, 4, 4).terrain = 5; }, "pass"},
        {"stone: wall 2", pickkind::stone, 0, 0, 0, 4, 4, [](pickertest& f) { f.cell(0, 4, 4).terrain = 2; }, "pass"},
        {"stone: wall 5", pickkind::stone, 0, 0, 0, 4, 4, [](pickertest& f) { f.cell(0, 4, 4).terrain = 5; }, "pass"},
        {"stone: floor", pickkind::stone, 0, 0, 0, 4, 4, nullptr, "Target must be stone"},
        {"stone: rock", pickkind::stone, 0, 0, 0, 4, 4, [](pickertest& f) { f.cell(0, 4, 4).terrain = 0; }, "pass"},
        {"poor or medium food: rich", pickkind::food, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 13; }, "Target must be poor or medium food"},
        {"poor or medium food: medium under an enemy", pickkind::food, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 12; f.group(watcher, 0, 4, 4); }, "pass"},
        {"food with forces: none", pickkind::food, 1, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 12; }, "Must have friendly forces on target"},
        {"food with forces: floor", pickkind::food, 1, 0, 0, 4, 4,
         [](pickertest& f) { f.group(caster, 0, 4, 4); }, "Target must be food"},
        {"food with forces: rich", pickkind::food, 1, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 13; f.group(caster, 0, 4, 4); }, "pass"},
        {"unmined metal: medium", pickkind::metal, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 15; }, "pass"},
        {"unmined metal: medium in a wall", pickkind::metal, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 215; }, "pass"},
        {"unmined metal: rich", pickkind::metal, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 16; }, "Must be poor or medium unmined deposit"},
        {"unmined metal: an opened mine", pickkind::metal, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 914; }, "Must be poor or medium unmined deposit"},
        {"unmined metal: a bare wall shape", pickkind::metal, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 201; }, "Must be poor or medium unmined deposit"},
        {"unmined metal: floor", pickkind::metal, 0, 0, 0, 4, 4, nullptr, "silent"},
        {"mined metal: nobody on it", pickkind::metal, 1, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 915; }, "Must have friendly unit occupying target"},
        {"mined metal: unopened", pickkind::metal, 1, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 15; f.group(caster, 0, 4, 4); }, "Target must be mined metal"},
        {"mined metal: opened", pickkind::metal, 1, 0, 0, 4, 4,
         [](pickertest& f) { f.cell(0, 4, 4).terrain = 915; f.group(caster, 0, 4, 4); }, "pass"},
        {"resource: floor", pickkind::resource, 0, 0, 0, 4, 4, nullptr, "Target must be a resource"},
        {"resource: food", pickkind::resource, 0, 0, 0, 4, 4, [](pickertest& f) { f.cell(0, 4, 4).terrain = 11; }, "pass"},
        {"resource: a mine", pickkind::resource, 0, 0, 0, 4, 4, [](pickertest& f) { f.cell(0, 4, 4).terrain = 916; }, "pass"},
        {"friendly group: none", pickkind::friendlygroup, 2, 1, 0, 4, 4, nullptr, "Target must be a friendly group"},
        {"friendly group: an enemy's", pickkind::friendlygroup, 2, 1, 0, 4, 4,
         [](pickertest& f) { f.group(watcher, 0, 4, 4); }, "Target must be a friendly group"},
        {"friendly group: no moves", pickkind::friendlygroup, 2, 1, 0, 4, 4,
         [](pickertest& f) { f.group(caster, 0, 4, 4, 1, 0); }, "Target group must have remaining mobility"},
        {"friendly group: no moves, none needed", pickkind::friendlygroup, 2, 0, 0, 4, 4,
         [](pickertest& f) { f.group(caster, 0, 4, 4, 1, 0); }, "pass"},
        {"friendly group of 2 for 2", pickkind::friendlygroup, 2, 1, 0, 4, 4,
         [](pickertest& f) { f.group(caster, 0, 4, 4, 2); }, "pass"},
        {"friendly group of 3 for 2", pickkind::friendlygroup, 2, 1, 0, 4, 4,
         [](pickertest& f) { f.group(caster, 0, 4, 4, 3); }, "Group too large"},
        {"enemy group on a never-seen cell", pickkind::enemygroup, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.group(watcher, 0, 4, 4); f.cell(0, 4, 4).known[caster] = 'n'; },
         "Target must be a enemy group"},
        {"enemy group on a located cell", pickkind::enemygroup, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.group(watcher, 0, 4, 4); f.cell(0, 4, 4).known[caster] = 'h'; }, "pass"},
        {"enemy group: own group", pickkind::enemygroup, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.group(caster, 0, 4, 4); }, "Target must be an enemy group"},
        {"enemy group: empty", pickkind::enemygroup, 0, 0, 0, 4, 4, nullptr, "Target must be an enemy group"},
        {"city: floor", pickkind::city, 0, 0, 0, 4, 4, nullptr, "Target must be a city."},
        {"city: never seen", pickkind::city, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.town(computer, 0, 4, 4); f.cell(0, 4, 4).known[caster] = 'n'; }, "pass"},
        {"friendly city: an enemy's", pickkind::friendlycity, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.town(watcher, 0, 4, 4); }, "Target must be a friendly city"},
        {"friendly city for a turn: new", pickkind::friendlycity, 1, 0, 0, 4, 4,
         [](pickertest& f) { f.town(caster, 0, 4, 4, true); }, "City must be owned for one turn"},
        {"friendly city: new, no turn needed", pickkind::friendlycity, 0, 0, 0, 4, 4,
         [](pickertest& f) { f.town(caster, 0, 4, 4, true); }, "pass"},
        {"friendly city for a turn: old", pickkind::friendlycity, 1, 0, 0, 4, 4,
         [](pickertest& f) { f.town(caster, 0, 4, 4); }, "pass"},
        {"dig target on another level", pickkind::digtarget, 1, 0, 0, 4, 4, nullptr,
         "Target must be on the same level"},
    };
    for (const row& r : rows) {
        // A fresh game for each row, or groups and terrain at 4, 4 would carry over into the next
        // case. Tearing down first pairs with the SetUp the framework has already run, and the
        // last SetUp is paired with its closing TearDown.
        TearDown();
        SetUp();
        if (r.setup) r.setup(*this);
        // verdict returns a std::string, so this compares the text and not the addresses of two
        // literals.
        EXPECT_EQ(verdict(r.kind, r.arg, r.arg2, r.l, r.r, r.c), r.expected) << r.what;
    }
}

// membercursor is a position kept in the group itself, so a rule that counts members by walking
// with it would move it for whoever else is using it. Three members against a limit of 2 force the
// count.
TEST_F(pickertest, CountingMembersLeavesTheCursor) {
    unitgroup* g = group(caster, 0, 4, 4, 3);
    g->membercursor = g->firstmember.get();
    // The answer is dropped on purpose; the cursor afterwards is what matters.
    verdict(pickkind::friendlygroup, 2, 1, 0, 4, 4);
    EXPECT_EQ(g->membercursor, g->firstmember.get());
}

// Digging starts from row 0, column 5 of the top level, and the digits point as on a number pad: 8
// up, 2 down, 4 left, 6 right. The neighbours are laid out so that each key meets a different
// case. There is no fixture here, so the game is made and freed by hand.
TEST(digsteps, RefusalsAndTargets) {
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    gs->map[0][1][5].terrain = 0;
    gs->map[0][0][4].terrain = 1;
    // An opened mine, which counts as open space just like the floor on the other side.
    gs->map[0][0][6].terrain = 914;
    gs->map[1][0][5].terrain = 13;
    // Row 0 has nothing above it, so 8 and 7 both leave the map, and 'u' does the same from the
    // top level.
    EXPECT_STREQ(digkeyrefusal(*gs, 0, 0, 5, '8'), "Cannot dig off map");
    EXPECT_STREQ(digkeyrefusal(*gs, 0, 0, 5, '7'), "Cannot dig off map");
    EXPECT_STREQ(digkeyrefusal(*gs, 0, 0, 5, 'u'), "Cannot dig off map");
    EXPECT_EQ(digkeyrefusal(*gs, 0, 0, 5, '2'), nullptr);
    EXPECT_STREQ(digkeyrefusal(*gs, 0, 0, 5, '4'), "Cannot dig open space");
    EXPECT_STREQ(digkeyrefusal(*gs, 0, 0, 5, '6'), "Cannot dig open space");
    // Rich food lies below and does not stop the hole; ore in the same place does, as the next
    // step shows.
    EXPECT_EQ(digkeyrefusal(*gs, 0, 0, 5, 'd'), nullptr);
    gs->map[1][0][5].terrain = 15;
    EXPECT_STREQ(digkeyrefusal(*gs, 0, 0, 5, 'd'), "Cannot dig hole");
    freegamestate(*gs);
}

// The loop, driven through the headless machine's script.
class pickloop : public magictest::fixture {
protected:
    targetpicker picker;
    // Counted by the hooks below, so a test can tell a view that was not asked to move from one
    // that was moved to where it already stood.
    int scrolls = 0, levelchanges = 0;

    // Replaces scrolling and level changes with hooks that count and then set the view's fields.
    // The base SetUp has to run first, because it resets magicseams and would wipe hooks set
    // earlier.
    void SetUp() override {
        fixture::SetUp();
        ASSERT_EQ(startmouse(), 1);
        inittargetpicker(picker, gs.get(), &mouse);
        gs->orderpanelclosed = 1;
        // The hooks capture nothing, so they find the counters through this static pointer. It is
        // assigned separately on each SetUp because the framework makes a new object for each
        // test; an initialiser would run once and leave it pointing at the first one.
        static pickloop* self;
        self = this;
        magicseams.scrollview = [](gamestate& g, int dx, int dy) {
            ++self->scrolls;
            // Keeps the origin between 0 and 65, so a scroll past either end stops there: from 0,
            // a dx of -1 leaves 0.
            g.viewcol = int16_t(std::clamp(g.viewcol + dx, 0, 65));
            g.viewrow = int16_t(std::clamp(g.viewrow + dy, 0, 65));
        };
        magicseams.setviewlevel = [](gamestate& g, int level) {
            // A level change is counted even if the level stays the same, so a count of 0 means
            // that the picker did not ask at all.
            ++self->levelchanges;
            g.viewlevel = int16_t(level);
        };
    }
    // The mouse stops while the game is still there; the base then frees the game and resets the
    // hooks, so they don't outlive this test.
    void TearDown() override {
        stopmouse();
        fixture::TearDown();
    }
};

// A pick needs press and release on the same cell. Pixel 100 is column (100 - 10) / 36 = 2 and
// pixel 150 is column 3, so the first pair is dropped and the loop goes on to the click.
TEST_F(pickloop, PressAndReleaseOnDifferentCellsPickNothing) {
    gs->viewcol = 20, gs->viewrow = 30, gs->viewlevel = 2;
    // Pressed on one cell, released on the next: the pick goes on; then a
    // click on cell (3, 4) of the window.
    machine::setscript("move 100 100\npress 100 100\nmove 150 100\nrelease 150 100\nwait 5\n"
                       "click 100 170\n");
    const pickcell& got = pickanycell(picker);
    EXPECT_EQ(got.level, 2);
    // The window's cell is added to the view's origin: column 20 + 2 = 22, and for the row 30 +
    // 160 / 36 = 34.
    EXPECT_EQ(got.col, 20 + (100 - 10) / 36);
    EXPECT_EQ(got.row, 30 + (170 - 10) / 36);
}

// A refused click must neither end the pick nor be returned. Pixel 20 falls on cell 0 and pixel 90
// on (90 - 10) / 36 = 2, so the result shows which of the two clicks was taken.
TEST_F(pickloop, RefusalsKeepThePickGoing) {
    gs->viewcol = 0, gs->viewrow = 0, gs->viewlevel = 0;
    cell(0, 0, 0).terrain = 1;
    cell(0, 2, 2).terrain = 3;
    // Floor is refused (a warning box, answered by a key), then the wall passes.
    machine::setscript("click 20 20\nwait 30\nkey enter\nwait 30\nclick 90 90\n");
    const pickcell& got = pickstone(picker);
    EXPECT_EQ(got.level, 0);
    EXPECT_EQ(got.row, 2);
    EXPECT_EQ(got.col, 2);
}

// In a spell's pick the digits move the view instead of choosing a direction: 6 goes one right and
// 2 one down, from 10, 10 to 11, 11.
TEST_F(pickloop, SpellPicksScrollWithDigitsAndCancelWithEsc) {
    gs->viewcol = 10, gs->viewrow = 10, gs->viewlevel = 0;
    machine::setscript("move 420 100\nkey 6\nkey 2\nkey u\nkey d\nwait 5\nkey esc\n");
    const pickcell& got = pickanycell(picker);
    // A cancelled pick is marked in the level field, so a caller has to check that before using
    // row and column.
    EXPECT_EQ(got.level, pickcancelled);
    EXPECT_EQ(gs->viewcol, 11);
    EXPECT_EQ(gs->viewrow, 11);
    EXPECT_EQ(gs->viewlevel, 1);  // 'u' on level 0 does nothing, 'd' goes down
    // Two level keys but one change: 'u' on the top level is dropped before the hook is reached.
    EXPECT_EQ(levelchanges, 1);
}

TEST_F(pickloop, DigKeysEndTheDigPick) {
    // Unlike the other loop tests this one has the order panel open and a group selected. The
    // group's cell, row 0 and column 5, is where the dig directions start.
    gs->orderpanelclosed = 0;
    gs->selgroup = group(caster, 0, 0, 5);
    cell(0, 1, 5).terrain = 0;
    // '8' off the map's top is refused (the warning answered), '2' towards rock ends it.
    machine::setscript("move 420 100\nkey 8\nwait 30\nkey enter\nwait 30\nkey 2\n");
    const pickcell& got = pickdigtarget(picker, 0);
    // The pick ends as cancelled although a direction was given, because no cell was clicked. The
    // key left in the picker is what tells this apart from Esc.
    EXPECT_EQ(got.level, pickcancelled);
    EXPECT_EQ(picker.key, '2');
    gs->selgroup = nullptr;
}

// The upper view is a small map with 2 pixels to a cell, starting at 480, 7. A click there goes up
// one level and centres the view on the point.
TEST_F(pickloop, TheUpperViewMovesTheViewUpALevel) {
    gs->viewcol = 0, gs->viewrow = 0, gs->viewlevel = 2;
    machine::setscript("move 560 80\nclick 560 80\nwait 5\nkey esc\n");
    pickanycell(picker);
    EXPECT_EQ(gs->viewlevel, 1);
    // (560 - 480) / 2 is column 40, and taking off 5 puts it in the middle of the window, at
    // origin 35. For the row, 73 / 2 rounds down to 36 and gives 31.
    EXPECT_EQ(gs->viewcol, (560 - 480) / 2 - 5);
    EXPECT_EQ(gs->viewrow, (80 - 7) / 2 - 5);
}

// The same click as in the test before, but with no level above. It would have put the origin at
// column 35, so a column still at 3 shows that the view did not move sideways either.
TEST_F(pickloop, TheUpperViewOnTheTopLevelDoesNothing) {
    gs->viewcol = 3, gs->viewrow = 4, gs->viewlevel = 0;
    machine::setscript("move 560 80\nclick 560 80\nwait 5\nkey esc\n");
    pickanycell(picker);
    EXPECT_EQ(levelchanges, 0);
    EXPECT_EQ(gs->viewcol, 3);
}

// The pointer rests in the corner for a short wait, then moves away so that the scrolling stops
// before Esc ends the pick.
TEST_F(pickloop, TheScreensCornerScrollsRightAndUp) {
    gs->viewcol = 10, gs->viewrow = 10;
    machine::setscript("move 638 2\nwait 3\nmove 420 100\nkey esc\n");
    pickanycell(picker);
    EXPECT_GT(scrolls, 0);
    // How many steps fit into the wait is left open; the test asks that right and up moved by the
    // same amount. This holds while the row stays above 0, where the hook would stop it and the
    // column would run on.
    EXPECT_EQ(gs->viewcol - 10, 10 - gs->viewrow);
}

}  // namespace

// The dialog base: showing, hiding and moving, the looks of set pictures,
// buttons and labels, the control passes of the run loop, and tile panels.
#include <gtest/gtest.h>

#include "fdgfixture.h"
#include "toolkit/fdgload.h"
#include "toolkit/questions.h"
#include "toolkit/runloop.h"
#include "toolkit/tilepanel.h"
#include "toolkitfixture.h"

namespace {

using fdgfix::layout;
using fdgfix::solid;
using tktest::at;

// Runs dialogs against the test screen: a test reads a layout into a dialog, shows it, acts on its
// controls or on the mouse, and then checks pixels and fields. The fixture sets up video, a marker
// font and a screen pattern before each test, so drawing and restoring both show up as pixel
// changes. A dialog that load has filled reads the fixture's mouse, so writing to that mouse
// steers pollcontrols. The usual order is load, showdialog, the action, hidedialog, closedialog;
// the button frame, clamping and template handler checks also use bare structs with no layout.
class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        videotest::startup();
        tktest::markerfont();
        tktest::pattern();
    }
    // Loads a layout from memory.
    void load(dialog& d, const layout& l) {
        // A failed ASSERT_EQ returns from load alone, so the calling test carries on with a dialog
        // that never got this mouse.
        fdgoutcome o = fdgfix::readfrom(l.file(), d);
        ASSERT_EQ(o.result, fdgresult::ok) << o.text;
        d.mouse = &mouse;
    }
    mousestate mouse;
};

// A 60 x 40 dialog at (100,50): a button (id 3) with images 1 and 2, a
// picture of kind 2 with its place at (10,8), a label at (4,4) whose image
// is the dialog's left half.
layout sample() {
    layout l;
    l.picture(2);
    l.button(3, 1, "Hi", 30, 4, 50, 14, 1);
    l.label(4, 4);
    // Images are handed out in record order: 0 is the background (30), 1 to 3 the picture's place,
    // normal and pressed looks (41, 42, 43), 4 and 5 the button up and down (44, 45), 6 the
    // label's (46). Each has its own colour, so one pixel tells which image was drawn last.
    l.images = {solid(0, 0, 60, 40, 30), solid(10, 8, 4, 4, 41), solid(0, 0, 4, 4, 42), solid(0, 0, 4, 4, 43),
                solid(30, 4, 20, 10, 44), solid(30, 4, 20, 10, 45), solid(0, 0, 28, 40, 46)};
    return l;
}

TEST_F(DialogTest, ShowDrawsTheBackgroundAndHideRestoresTheScreen) {
    // Taken before the dialog exists, so the comparison at the end covers the whole page and not
    // just the dialog's rectangle.
    std::vector<uint8_t> before = tktest::page();
    dialog d;
    load(d, sample());
    showdialog(d);
    EXPECT_EQ(at(100, 50), 30);
    // The far corner is inclusive: 100 + 60 - 1 = 159 and 50 + 40 - 1 = 89. The next check reads
    // column 160, one past it, from a page stored as rows of 640 bytes.
    EXPECT_EQ(at(159, 89), 30);
    EXPECT_EQ(at(160, 89), before[89 * 640 + 160]);
    // The background shows the controls up: nothing but it is drawn.
    EXPECT_EQ(at(135, 58), 30);
    hidedialog(d);
    EXPECT_EQ(tktest::page(), before);
    closedialog(d);
}

TEST_F(DialogTest, HideAfterAMoveRestoresWhereTheScreenWasSaved) {
    std::vector<uint8_t> before = tktest::page();
    dialog d;
    load(d, sample());
    showdialog(d);
    // The saved pixels belong at (100,50), while the dialog's own origin is now (300,200). A hide
    // that used the new origin would put them in the wrong place and leave the old picture
    // standing.
    movedialog(d, 300, 200);
    hidedialog(d);
    EXPECT_EQ(tktest::page(), before);
    closedialog(d);
}

TEST_F(DialogTest, AFullScreenDialogSavesNothing) {
    layout l;
    l.x = 0, l.y = 0;
    // The image is 640 wide but two rows high, so a dialog need not cover 480 rows to count as
    // full screen here.
    l.images = {solid(0, 0, 640, 2, 30)};
    dialog d;
    load(d, l);
    showdialog(d);
    EXPECT_EQ(d.saved, 0);
    EXPECT_TRUE(d.savedscreen.empty());
    std::vector<uint8_t> shown = tktest::page();
    hidedialog(d);
    // With nothing saved there is nothing to put back, so the dialog's pixels stay on the page
    // after the hide.
    EXPECT_EQ(tktest::page(), shown);
    closedialog(d);
}

TEST_F(DialogTest, LinesAreDrawnAtTheOrigin) {
    layout l = sample();
    l.line(0, 0, 10, 0, 77);
    dialog d;
    load(d, l);
    showdialog(d);
    // The line is stored as 0 to 10 and the origin is added when it is drawn. Both ends are
    // included, which gives the eleven pixels 100 to 110; 111 is background again.
    for (int x = 100; x <= 110; ++x) EXPECT_EQ(at(x, 50), 77) << x;
    EXPECT_EQ(at(111, 50), 30);
    hidedialog(d);
    closedialog(d);
}

TEST_F(DialogTest, MovesAreClampedAtTheBottomOnly) {
    dialog d;
    load(d, sample());
    // 460 + 40 would end at 500, so y is pulled back to 480 - 40 = 440. The controls follow the
    // clamped origin, not the requested one: the button's top is 440 + 4 = 444 and its left 20 +
    // 30 = 50.
    movedialog(d, 20, 460);
    EXPECT_EQ(d.x, 20);
    EXPECT_EQ(d.y, 440);  // bottom at 480
    EXPECT_EQ(d.buttons[0].x1, 50);
    EXPECT_EQ(d.buttons[0].y1, 444);
    EXPECT_EQ(d.labels[0].y1, 444);
    EXPECT_EQ(d.pictures[0].setx, 30);
    // 439 + 40 = 479 still fits, so this y is taken as given.
    movedialog(d, 20, 439);
    EXPECT_EQ(d.y, 439);
    closedialog(d);
    // A dialog as high as the screen has 480 - 480 = 0 as its lowest place, so a move down leaves
    // it at the top.
    dialog tall;
    tall.height = 480;
    tall.y = 0;
    movedialog(tall, 0, 100);
    EXPECT_EQ(tall.y, 0);
}

TEST_F(DialogTest, SetPicturesLookTheirPartAtTheirPlace) {
    dialog d;
    load(d, sample());
    showdialog(d);
    picture& p = d.pictures[0];
    EXPECT_EQ(p.setx, 110);
    EXPECT_EQ(p.sety, 58);
    EXPECT_EQ(p.width, 4);
    struct lookcase {
        void (*act)(picture&);
        uint8_t colour;
    };
    // The steps run on one picture in this order, each over the look left by the one before. The
    // release expects 42 again after the 43 of the press, so it must really redraw.
    for (const lookcase& c : {lookcase{erasepicture, 41}, lookcase{drawpicture, 42}, lookcase{presspicture, 43},
                              lookcase{releasepicture, 42}}) {
        c.act(p);
        // The picture covers 110 to 113 by 58 to 61. Its first and last pixels must change, while
        // (114,62), just past the corner, keeps the background.
        EXPECT_EQ(at(110, 58), c.colour);
        EXPECT_EQ(at(113, 61), c.colour);
        EXPECT_EQ(at(114, 62), 30);
    }
    // A picture without a pressed look shows its place image.
    p.imagekind = 0;
    presspicture(p);
    EXPECT_EQ(at(110, 58), 41);
    hidedialog(d);
    closedialog(d);
}

TEST_F(DialogTest, SetButtonsDrawTheirImagesAndTheirLabelOverThem) {
    dialog d;
    load(d, sample());
    showdialog(d);
    button& b = d.buttons[0];
    pressbutton(b);
    // The button's image starts at (130,54), so this pixel is one in from its corner and clear of
    // the label, which starts further in.
    EXPECT_EQ(at(131, 55), 45);
    releasebutton(b);
    EXPECT_EQ(at(131, 55), 44);
    setbuttonlabel(b, "A");
    b.textcolour = 99;
    drawbutton(b);
    EXPECT_EQ(at(135, 56), 99);  // 5 right and 2 down of the image
    pressbutton(b);
    EXPECT_EQ(at(136, 58), 99);  // 6 right and 4 down
    // The label's old place shows the pressed image again: the image is drawn first and wipes the
    // unpressed label before the shifted one goes on top.
    EXPECT_EQ(at(135, 56), 45);
    // No off image: the off look leaves it be.
    drawbuttonoff(b);
    EXPECT_EQ(at(136, 58), 99);
    hidedialog(d);
    closedialog(d);
}

TEST_F(DialogTest, FramedButtonsCentreTheirLabel) {
    button b;
    setbutton(b, 1, 1, "AB", 100, 100, 160, 120);  // a 20-pixel label
    // The button is 60 wide and the label 20, which leaves 20 on each side and would put the label
    // at 120. It sits one pixel left of that when up and moves to 120 when pressed.
    EXPECT_EQ(framedlabelx(b, false), 119);
    EXPECT_EQ(framedlabelx(b, true), 120);
    b.textcolour = 99;
    drawbutton(b);
    EXPECT_EQ(at(119, 104), 99);
    EXPECT_EQ(at(100, 100), b.light);
    EXPECT_EQ(at(160, 110), b.dark);
    pressbutton(b);
    EXPECT_EQ(at(120, 105), 99);
    // Pressing swaps the shading: the left edge, light while the button was up, turns dark. The
    // corners given to setbutton belong to the frame, so column 160 is drawn too.
    EXPECT_EQ(at(100, 110), b.dark);
}

TEST_F(DialogTest, LabelsWriteLinesOneStepApart) {
    dialog d;
    load(d, sample());
    showdialog(d);
    textlabel& l = d.labels[0];
    l.textcolour = 99;
    writelabellines(l, "\nA\nB", 14);
    EXPECT_EQ(at(104, 54), 46);  // line 0 is empty
    EXPECT_EQ(at(104, 68), 99);
    EXPECT_EQ(at(104, 82), 99);
    writelabel(l, "");
    EXPECT_EQ(at(104, 68), 46);  // the image erases the old text
    // Three slots are numbered 0 to 2, so the text for slot 7 must be dropped without touching
    // memory outside them.
    allotlabellines(l, 3);
    setlabelline(l, "C", 2);
    setlabelline(l, "bad slot", 7);
    drawlabellines(l);
    // Slot 2 begins four font rows below the first, two font rows for each slot passed, unlike the
    // step of 14 given to writelabellines.
    EXPECT_EQ(at(104, 54 + 4 * fontrows), 99);
    hidedialog(d);
    closedialog(d);
}

TEST(LabelLines, SplitIntoAtMostTenLinesOf99) {
    EXPECT_EQ(splitlabellines("one"), std::vector<std::string>{"one"});
    EXPECT_EQ(splitlabellines("\na\nb"), (std::vector<std::string>{"", "a", "b"}));
    std::string many;
    // Twelve lines go in and ten come out; the surplus is dropped.
    for (int i = 0; i < 12; ++i) many += "x\n";
    EXPECT_EQ(splitlabellines(many.c_str()).size(), 10u);
    EXPECT_EQ(splitlabellines(std::string(150, 'w').c_str())[0].size(), 99u);
}

TEST_F(DialogTest, AButtonRaisesItsEventOnlyWhenReleasedInside) {
    dialog d;
    load(d, sample());
    showdialog(d);
    int32_t rightpress = 0;
    // One pass of the loop: the mouse as it stands, then the event and the pressed state that must
    // follow.
    struct pass {
        int x, y, left;
        int32_t event;
        int32_t pressed;
    };
    // The rows build on each other, because the button keeps its pressed state between passes.
    // Dragging out in row 2 lets it go, so the release in row 3 raises nothing. The last row
    // expects no event right after one was raised, so an event lasts for a single pass.
    const pass passes[] = {
        {140, 58, 1, 0, 1},  // pressed inside
        {170, 58, 1, 0, 0},  // dragged out: up again, no event
        {170, 58, 0, 0, 0},  // released outside
        {140, 58, 1, 0, 1},
        {140, 58, 0, eventbutton, 0},  // released inside
        {130, 58, 1, 0, 0},            // the edge is outside
    };
    for (const pass& p : passes) {
        mouse.x = p.x, mouse.y = p.y, mouse.left = p.left, mouse.right = 0;
        pollcontrols(d, rightpress);
        EXPECT_EQ(d.eventkind, p.event) << p.x << "," << p.left;
        EXPECT_EQ(d.buttons[0].pressed, p.pressed);
    }
    d.eventkind = eventbutton;
    d.command = 3;
    EXPECT_EQ(d.command, 3);
    hidedialog(d);
    closedialog(d);
}

TEST_F(DialogTest, ARightPressOnAPictureKeepsOnlyItsOwnReleaseFromTheHandler) {
    dialog d;
    load(d, sample());
    showdialog(d);
    picture& p = d.pictures[0];
    // The compact loader leaves pictures hidden and disabled, and such a picture takes no clicks.
    // The id comes back as the dialog's command.
    p.shown = p.enabled = 1;
    p.id = 9;
    int32_t rightpress = 0;
    // One round of the run loop with the pointer on the picture. rightpress is held by reference
    // because it must carry a right press over to the pass that sees its release.
    auto pass = [&](int left, int right) {
        mouse.x = 112, mouse.y = 60, mouse.left = left, mouse.right = right;
        pollcontrols(d, rightpress);
        return eventforhandler(d, rightpress);
    };
    EXPECT_FALSE(pass(0, 1));
    EXPECT_EQ(rightpress, 1);
    EXPECT_FALSE(pass(0, 0));  // its release: an event, but not for the handler
    EXPECT_EQ(d.eventkind, eventpicture);
    EXPECT_EQ(d.command, 9);
    // The mark is used up by that one release; if it stayed set, the left click that follows would
    // be kept from the handler too.
    EXPECT_EQ(rightpress, 0);
    EXPECT_FALSE(pass(1, 0));
    EXPECT_TRUE(pass(0, 0));  // a later left click is handled again
    // A left press is let go when the left button comes up, even with the
    // right one still held.
    EXPECT_FALSE(pass(1, 0));
    EXPECT_TRUE(pass(0, 1));
    EXPECT_EQ(d.eventkind, eventpicture);
    EXPECT_EQ(p.pressed, 0);
    // Hidden or disabled pictures take no clicks.
    p.enabled = 0;
    EXPECT_FALSE(pass(1, 0));
    EXPECT_EQ(p.pressed, 0);
    hidedialog(d);
    closedialog(d);
}

TEST_F(DialogTest, TheTemplateHandlerEndsOnButtonOne) {
    dialog d;
    d.eventkind = eventbutton, d.command = 1;
    EXPECT_EQ(handledialog(d), 0);
    d.eventkind = eventbutton, d.command = 2;
    EXPECT_EQ(handledialog(d), 1);
    // The event is cleared once handled, so the next look at the dialog does not find it again.
    EXPECT_EQ(d.eventkind, 0);
}

TEST_F(DialogTest, OpeningAndClosingManyTimesKeepsNothing) {
    dialog d;
    // The same dialog object is used each round, so a closed dialog must be ready to be loaded
    // again.
    for (int i = 0; i < 50; ++i) {
        load(d, sample());
        showdialog(d);
        hidedialog(d);
        closedialog(d);
        ASSERT_TRUE(d.pictures.empty() && d.buttons.empty() && d.labels.empty() && d.items.empty());
        ASSERT_EQ(d.layoutfile, nullptr);
    }
}

TEST_F(DialogTest, TilesAreStampedRowByRow) {
    tilepanel t;
    maketilepanel(t);
    settilerows(t, 5, 96, 5);
    settilecolumns(t, 5, 238, 2);
    fdgoutcome o = fdgfix::readfrom(sample().file(), t);
    ASSERT_EQ(o.result, fdgresult::ok);
    // The panel's area is set by hand to the whole screen, wide enough for the ten tiles stamped
    // below.
    t.panelx = t.panely = 0;
    t.panelwidth = 640, t.panelheight = 480;
    // Column 1, row 2: x = 5 + 238 = 243 and y = 5 + 2 * 96 = 197. The button moves along, to 243
    // + 30 = 273.
    movetotile(t, 1, 2);
    EXPECT_EQ(t.x, 243);
    EXPECT_EQ(t.y, 197);
    EXPECT_EQ(t.buttons[0].x1, 273);
    std::vector<uint8_t> before = tktest::page();
    drawtiles(t, 1);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(at(tilex(t, c), tiley(t, r)), 30) << c << "," << r;
    // Stamping moves the one dialog from tile to tile and leaves it at the last, column 1 of row
    // 4, so code that needs another tile must move it there first.
    EXPECT_EQ(t.x, tilex(t, 1));  // the last tile stamped
    EXPECT_EQ(t.y, tiley(t, 4));
    closetilepanel(t);
    EXPECT_EQ(tktest::page(), before);
    freetilepanel(t);
}

TEST_F(DialogTest, APromptPanelReturnsAtOnceWithThePointerElsewhere) {
    promptpanel p;
    makepromptpanel(p);
    fdgoutcome o = fdgfix::readfrom(sample().file(), p);
    ASSERT_EQ(o.result, fdgresult::ok);
    p.mouse = &mouse;
    // The dialog covers 100 to 159 by 50 to 89, so the pointer is well outside it and the run
    // returns 1 with no button touched.
    mouse.x = 400, mouse.y = 400;
    EXPECT_EQ(runpromptpanel(p), 1);
    closedialog(p);
}

TEST_F(DialogTest, APromptsMiddleLineSits14PixelsDown) {
    promptpanel p;
    makepromptpanel(p);
    ASSERT_EQ(fdgfix::readfrom(sample().file(), p).result, fdgresult::ok);
    showdialog(p);
    p.labels[0].textcolour = 99;
    // Three lines are written from row 54 in steps of 14, so only the middle one, at 68, leaves a
    // mark; the empty ones show the label's image.
    setprompttext(p, "", "M", "");
    EXPECT_EQ(at(104, 54), 46);
    EXPECT_EQ(at(104, 68), 99);
    EXPECT_EQ(at(104, 82), 46);
    hidedialog(p);
    closedialog(p);
}

TEST_F(DialogTest, TextDialogsDrawTheirOwnControls) {
    dialog d;
    initdialog(d, "dlgs\\sample.fdg", &mouse);
    ASSERT_EQ(tryloadfdg(d).result, fdgresult::ok);
    // Taken after loading, so it is the drawing done by showdialog that the hide has to undo.
    std::vector<uint8_t> before = tktest::page();
    showdialog(d);
    EXPECT_EQ(at(100 + 10, 60 + 190), 160);  // the line
    EXPECT_EQ(at(120, 90), d.pictures[0].light);  // the picture's frame
    EXPECT_EQ(at(310, 210), d.buttons[0].light);  // the framed button's top edge
    hidedialog(d);
    EXPECT_EQ(tktest::page(), before);
    closedialog(d);
}

}  // namespace

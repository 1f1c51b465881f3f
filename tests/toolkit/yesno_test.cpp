// The yes/no dialog end to end, headless: the forged dlgs\conf.fdg over a
// screen, answered by keys and clicks from an input script, and the screen
// given back exactly as it was. With KELVORIN_TOOLKIT_SHOTS set to a folder,
// the dialogs are also written there as PNG files to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/screen.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "toolkit/questions.h"
#include "toolkit/runloop.h"
#include "toolkitfixture.h"

namespace {

// With the variable unset or empty nothing is written, so a plain run leaves no pictures behind.
void shot(const char* name) {
    const char* dir = std::getenv("KELVORIN_TOOLKIT_SHOTS");
    if (!dir || !*dir) return;
    machine::writeshownpng(std::string(dir) + "/" + name + ".png");
}

// Each test starts from a patterned screen with the cursor shown, and keeps in before what the
// page held without it. The button centres read from the layout let the scripts click without
// fixed coordinates.
class YesNoTest : public testing::Test {
protected:
    void SetUp() override {
        videotest::startup();
        resetkeyboardfortest();
        installkeyboard();
        loadfnts();
        ASSERT_EQ(startmouse(), 1);
        machine::mouseevent(20, 20, 0);
        trackmouse();
        // The cursor is off while the page is painted; otherwise hiding it later could put old
        // pixels back into the pattern.
        cursoroff();
        tktest::pattern();
        cursoron();
        before = screenwithoutcursor();
        // Where the buttons are, from the layout itself, and the game
        // palette it carries, for the shots.
        dialog probe;
        initdialog(probe, "dlgs\\conf.fdg", nullptr);
        // Set before the load, since the palette is read from the probe straight after it.
        probe.wantpalette = 1;
        ASSERT_EQ(tryloadfdg(probe).result, fdgresult::ok);
        writedac(0, 256, probe.palette.data());
        for (int i = 0; i < 2; ++i) {
            const button& b = probe.buttons[size_t(i)];
            buttonx[i] = (b.x1 + b.x2) / 2;
            buttony[i] = (b.y1 + b.y2) / 2;
            ids[i] = b.id;
        }
        // The probe was loaded but not opened, and its centres and ids are copied out by now.
        closedialog(probe);
    }
    void TearDown() override {
        stopmouse();
        resetmousefortest();
        removekeyboard();
        resetkeyboardfortest();
    }
    // Hides the cursor for the copy and shows it again, so pictures can be compared wherever the
    // pointer stands. It expects the cursor to be on when called.
    static std::vector<uint8_t> screenwithoutcursor() {
        cursoroff();
        std::vector<uint8_t> p = tktest::page();
        cursoron();
        return p;
    }
    std::string click(int i) const {
        return "click " + std::to_string(buttonx[i]) + " " + std::to_string(buttony[i]) + "\n";
    }
    std::vector<uint8_t> before;
    int buttonx[2] = {}, buttony[2] = {}, ids[2] = {};
    mousestate mouse;
};

TEST_F(YesNoTest, TheLayoutHasYesAsOneAndNoAsTwo) {
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);
}

TEST_F(YesNoTest, AnswersToKeysAndClicksAndRestoresTheScreen) {
    struct answercase {
        const char* what;
        std::string script;
        int32_t answer;
    };
    // In the last case the release falls off the button, so the press must not count: the n that
    // follows gives 0, where a press taken as yes would have given 1. The Esc case likewise ends
    // in y to show that the loop was still waiting.
    const answercase cases[] = {
        {"Y", "wait 2\nkey y\n", 1},
        {"shift Y", "wait 2\ndown shift\nkey y\nup shift\n", 1},
        {"N", "key n\n", 0},
        {"Esc and other keys are dropped", "key esc\nkey a\nwait 5\nkey y\n", 1},
        {"the yes button", "wait 2\n" + click(0), 1},
        {"the no button", "wait 2\n" + click(1), 0},
        {"a click beside the buttons", "click 5 5\nwait 3\n" + click(1), 0},
        {"pressed on yes, released off it", "move " + std::to_string(buttonx[0]) + " " +
                                                std::to_string(buttony[0]) + "\npress " + std::to_string(buttonx[0]) +
                                                " " + std::to_string(buttony[0]) + "\nwait 2\nrelease 5 5\nwait 2\nkey n\n",
         0},
    };
    for (const answercase& c : cases) {
        SCOPED_TRACE(c.what);
        // The script has to be in place first, because askyesno returns only with an answer.
        machine::setscript(c.script);
        EXPECT_EQ(askyesno(mouse, "Torch the city?", "Everyone inside will die."), c.answer);
        EXPECT_EQ(screenwithoutcursor(), before);
    }
}

TEST_F(YesNoTest, DrawsTheDialogWithItsLinesInLabelZero) {
    yesnodlg d;
    makeyesnodlg(d);
    inityesnodlg(d, "dlgs\\conf.fdg", &mouse);
    opendialog(d);
    // The label's two lines are written when the loop starts; the first
    // pass answers at once.
    machine::setscript("key y\n");
    EXPECT_EQ(runyesnodlg(d, "Torch the city?", "Everyone inside will die."), 1);
    // Taken before closemodal, which gives the old screen back.
    std::vector<uint8_t> on = screenwithoutcursor();
    // Text ink (colour 0) on lines 2 and 3 of the label, none on line 1.
    const textlabel& l = d.labels[0];
    // Counts pixels of colour 0 in a strip 200 wide. The pattern uses only 30 to 89, so it cannot
    // add to the count.
    auto inkrows = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = l.x1; x < l.x1 + 200; ++x) n += on[size_t(y * 640 + x)] == 0;
        return n;
    };
    EXPECT_EQ(inkrows(l.y1, l.y1 + 14), 0);
    EXPECT_GT(inkrows(l.y1 + 14, l.y1 + 28), 20);
    EXPECT_GT(inkrows(l.y1 + 28, l.y1 + 28 + fontrows), 20);
    // Outside the dialog nothing changed.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) {
            // Right and bottom edges are exclusive; the loops sample every fifth column of every
            // seventh row.
            bool inside = x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height;
            if (!inside) {
                ASSERT_EQ(on[size_t(y * 640 + x)], before[size_t(y * 640 + x)]) << x << "," << y;
            }
        }
    shot("conf");
    closemodal(d);
    EXPECT_EQ(screenwithoutcursor(), before);
}

TEST_F(YesNoTest, QuestionsAskTheirFixedTexts) {
    for (uint8_t q = 0; q < questioncount; ++q) {
        SCOPED_TRACE(int(q));
        questiondlg d;
        makequestiondlg(d);
        initquestiondlg(d, "dlgs\\conf.fdg", &mouse);
        d.question = q;
        opendialog(d);
        // Even numbers click button 0 and expect 1, odd ones click button 1 and expect 0.
        machine::setscript("wait 2\n" + click(q % 2));
        EXPECT_EQ(runquestiondlg(d), q % 2 == 0 ? 1 : 0);
        shot(("question" + std::to_string(q)).c_str());
        closemodal(d);
        EXPECT_EQ(screenwithoutcursor(), before);
    }
}

TEST_F(YesNoTest, TheQuestionsIdleWorkRunsAndTheYesNoHasNone) {
    // Static, because the lambdas below capture nothing; the counts are set to 0 by hand so that a
    // repeated run does not add to the last one.
    static int anims = 0, marks = 0;
    anims = marks = 0;
    dialogidle.anims = [] { ++anims; };
    dialogidle.markcycle = [] { ++marks; };
    questiondlg q;
    makequestiondlg(q);
    initquestiondlg(q, "dlgs\\conf.fdg", &mouse);
    q.question = 1;
    opendialog(q);
    // The wait gives the loop time to do its idle work before the key ends it.
    machine::setscript("wait 3\nkey y\n");
    EXPECT_EQ(runquestiondlg(q), 1);
    closemodal(q);
    EXPECT_GT(marks, 0);
    EXPECT_EQ(anims, 0);
    marks = 0;
    machine::setscript("wait 3\nkey n\n");
    EXPECT_EQ(askyesno(mouse, "a", "b"), 0);
    // anims was 0 already and marks has just been cleared, so the sum shows that askyesno called
    // neither hook.
    EXPECT_EQ(anims + marks, 0);
    // dialogidle outlives the test, so the hooks are taken out for the tests that follow.
    dialogidle = dialogidlework{};
}

TEST_F(YesNoTest, ThePromptPanelAndTheNoticeShowTheirLines) {
    promptpanel p;
    makepromptpanel(p);
    initpromptpanel(p, "dlgs\\cancel.fdg", &mouse);
    opendialog(p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 384);
    EXPECT_EQ(p.width, 384);
    EXPECT_EQ(p.height, 74);
    setprompttext(p, "Select a city to transport population ", "to. Right click to cancel.", "Third line here");
    shot("cancel");
    // Cancel answers 0 while the pointer is over the panel.
    const button& b = p.buttons[0];
    int cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
    machine::setscript("move " + std::to_string(cx) + " " + std::to_string(cy) + "\nwait 2\nclick " +
                       std::to_string(cx) + " " + std::to_string(cy) + "\n");
    // The pointer is put on the button and copied into the mouse record before the loop runs, so
    // that its first pass already finds it over the panel.
    machine::mouseevent(cx, cy, 0);
    trackmouse();
    snapmouse(mouse);
    EXPECT_EQ(runpromptpanel(p), 0);
    closemodal(p);
    EXPECT_EQ(screenwithoutcursor(), before);

    dialog t;
    initdialog(t, "dlgs\\tech.fdg", &mouse);
    opendialog(t);
    // The text is split at the line breaks and its lines are set 14 rows apart.
    writelabellines(t.labels[0],
                    "A maniacal scientist screams in triumph\nBigger portals for more dangerous monsters\n"
                    "Mastery: Adamnite Shifter(4)",
                    14);
    shot("tech");
    machine::setscript("wait 1\n");
    closemodal(t);
    EXPECT_EQ(screenwithoutcursor(), before);
}

}  // namespace

// The file and restore dialogs' choices: their keys, the switches that act
// at once, and what a chosen slot leaves for the shell.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/videofixture.h"
#include "savefixture.h"
#include "savegame/filedlg.h"
#include "savegame/restoredlg.h"

using namespace savetest;

namespace {

TEST(FileDialog, KeysAndTheirCommands) {
    struct keycase {
        uint8_t key;
        int32_t file, restore;
    };
    const keycase cases[] = {
        {'s', filesave, 0},       {'S', filesave, 0},   {'r', filerestore, restorego},
        {'R', filerestore, restorego}, {27, filecancel, restoreback}, {'c', filecancel, 0},
        {'C', filecancel, 0},     {'q', filequit, 0},   {'Q', filequit, 0},
        {'m', 0, restoreback},    {'M', 0, restoreback}, {'x', 0, 0},
        {13, 0, 0},
    };
    for (const keycase& c : cases) {
        SCOPED_TRACE(int(c.key));
        EXPECT_EQ(filekey(c.key), c.file);
        EXPECT_EQ(restorekey(c.key), c.restore);
    }
}

struct filedialog : ::testing::Test {
    std::unique_ptr<gamestate> gs = barestate(2, 0);
    filedlg f;
    savefolder folder;

    int32_t press(int32_t command) {
        f.base.eventkind = eventbutton;
        f.base.command = command;
        return handlefiledlg(f);
    }
    void SetUp() override {
        makefiledlg(f);
        f.gs = gs.get();
        for (int k = 0; k < saveslots; ++k) {
            f.rows.exists[k] = readslotdescription(k, f.rows.text[k]);
            if (!f.rows.exists[k]) std::strcpy(f.rows.text[k], emptyslottext);
        }
    }
};

TEST_F(filedialog, TheSwitchesActAtOnce) {
    gs->showmoves = 0;
    EXPECT_EQ(press(filemoveson), 1);
    EXPECT_EQ(gs->showmoves, 1);
    EXPECT_EQ(press(filemovesoff), 1);
    EXPECT_EQ(gs->showmoves, 0);
    EXPECT_EQ(gs->showmovescopy, 0);
    EXPECT_EQ(press(fileanimoff), 1);
    EXPECT_EQ(gs->battledisplay, 1);
    EXPECT_EQ(press(fileanimon), 1);
    EXPECT_EQ(gs->battledisplay, 2);
    // With a single human there are no other players' moves to show.
    gs->singlehuman = 1;
    EXPECT_EQ(press(filemoveson), 1);
    EXPECT_EQ(gs->showmoves, 0);
}

TEST_F(filedialog, ChoicesLeaveTheirResult) {
    EXPECT_EQ(press(filecancel), 0);
    EXPECT_EQ(f.result, 'c');
    EXPECT_EQ(press(filequit), 0);
    EXPECT_EQ(f.result, 'q');
    // A slot picked: save takes its row's text; restore needs its file.
    ASSERT_TRUE(savegamefile(*gs, "Kept", 4).ok);
    f.rows.exists[4] = readslotdescription(4, f.rows.text[4]);
    f.base.eventkind = eventlistbox;
    f.base.command = 5;
    EXPECT_EQ(handlefiledlg(f), 1);
    EXPECT_EQ(f.slot, 4);
    EXPECT_STREQ(f.description, "Kept");
    EXPECT_EQ(press(filesave), 0);
    EXPECT_EQ(f.result, 's');
    EXPECT_STREQ(f.description, "Kept");
    EXPECT_EQ(press(filerestore), 0);
    EXPECT_EQ(f.result, 'r');
    // Values of 100 and more are no slot.
    f.base.eventkind = eventlistbox;
    f.base.command = 100;
    EXPECT_EQ(handlefiledlg(f), 5);
    EXPECT_EQ(f.slot, 4);
}

// An empty slot asks for its name each time it is picked, as long as its
// row still reads "<None>"; once named, picking it shows the name.
TEST_F(filedialog, AnEmptySlotAsksForANameEachTimeItIsPicked) {
    videotest::startupwithkeyboard();
    loadfnts();
    textbutton& t = f.base.textbuttons.emplace_back();
    t.x0 = 100, t.y0 = 60, t.x1 = 300, t.y1 = 80;
    auto pick = [&](std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys) machine::tapkey(k);
        f.base.eventkind = eventlistbox;
        f.base.command = 3;
        return handlefiledlg(f);
    };
    ASSERT_FALSE(f.rows.exists[2]);
    EXPECT_EQ(pick({0x1C}), 1);  // Enter on an empty field
    EXPECT_STREQ(f.rows.text[2], "<None>");
    EXPECT_STREQ(f.description, "<None>");
    EXPECT_EQ(pick({0x1E, 0x1C}), 1);  // asked again: "a", Enter
    EXPECT_FALSE(keywaiting());
    EXPECT_STREQ(f.rows.text[2], "a");
    EXPECT_STREQ(f.description, "a");
    EXPECT_EQ(pick({0x01}), 1);  // named now: not asked, the Esc stays waiting
    EXPECT_TRUE(keywaiting());
    EXPECT_STREQ(f.description, "a");
    videotest::stopkeyboard();
}

TEST(RestoreDialog, ASlotIsPickedByItsRow) {
    savefolder folder;
    auto gs = barestate(2, 0);
    ASSERT_TRUE(savegamefile(*gs, "Mine", 7).ok);
    restoredlg r;
    makerestoredlg(r);
    r.rows.exists[7] = readslotdescription(7, r.rows.text[7]);
    r.base.eventkind = eventlistbox;
    r.base.command = 8;
    EXPECT_EQ(handlerestoredlg(r), 1);
    EXPECT_EQ(r.slot, 7);
    EXPECT_STREQ(r.description, "Mine");
    r.base.eventkind = eventbutton;
    r.base.command = restorego;
    EXPECT_EQ(handlerestoredlg(r), 0);
    EXPECT_EQ(r.result, 'r');
    r.base.command = restoreback;
    EXPECT_EQ(handlerestoredlg(r), 0);
    EXPECT_EQ(r.result, 'c');
}

}  // namespace

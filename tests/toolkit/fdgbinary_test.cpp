// The compact layout reader: the image numbering of every control kind, the
// values the loader adds, and every damaged file it refuses.
#include <gtest/gtest.h>

#include "fdgfixture.h"
#include "platform/font.h"
#include "platform/videofixture.h"
#include "toolkit/fdgload.h"

namespace {

using fdgfix::layout;

// Feeds layouts built in memory, temporary files and the layouts under dlgs to the compact reader,
// and checks the dialog or the refusal that comes back. Images are numbered by one running count
// over the records, so a control's numbers depend on those before it; several tests add or remove
// one image to pin that count down. The memory tests go through readfrom, which leaves the file
// open in a dialog that loaded, so closedialog has to follow. The file tests use initdialog and
// then tryloadfdg, which reports a result, or loadfdg, which ends the process on a fault.
TEST(FdgNumbering, EveryControlKindTakesItsImagesInFileOrder) {
    dialog d;
    fdgoutcome o = fdgfix::readfrom(fdgfix::everykind().file(), d);
    ASSERT_EQ(o.result, fdgresult::ok) << o.text;
    EXPECT_EQ(d.kind, 1);
    // The count starts with the background at 0. The picture of kind 2 then takes three, the
    // button with count 2 three, the bar with flag 2 one, the label one, the text button two and
    // the list box one, which ends at 11.
    EXPECT_EQ(d.bgimage, 0);
    ASSERT_EQ(d.pictures.size(), 1u);
    EXPECT_EQ(d.pictures[0].placeimage, 1);
    EXPECT_EQ(d.pictures[0].normalimage, 2);
    EXPECT_EQ(d.pictures[0].pressedimage, 3);
    ASSERT_EQ(d.buttons.size(), 1u);
    EXPECT_EQ(d.buttons[0].normalimage, 4);
    EXPECT_EQ(d.buttons[0].pressedimage, 5);
    EXPECT_EQ(d.buttons[0].offimage, 6);
    EXPECT_EQ(d.bars[0].image, 7);
    EXPECT_EQ(d.labels[0].backimage, 8);
    EXPECT_EQ(d.textbuttons[0].normalimage, 9);
    EXPECT_EQ(d.textbuttons[0].pressedimage, 10);
    EXPECT_EQ(d.listboxes[0].firstimage, 11);
    closedialog(d);
}

struct kindcase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing.
    void (*add)(layout&);
    int images;  // the images the one control takes after the background
};

TEST(FdgNumbering, EachKindCountsItsOwnImages) {
    // The number in a record does not always equal its images: a button with count 1 takes two, up
    // and pressed, and count 2 adds the off look. Picture kinds 0 and 1 take one and two, while
    // kind 5 still takes three. A bar takes one with flag 2 and none with 0 or 1.
    const kindcase cases[] = {
        {"picture kind 0", [](layout& l) { l.picture(0); }, 1},
        {"picture kind 1", [](layout& l) { l.picture(1); }, 2},
        {"picture kind 5", [](layout& l) { l.picture(5); }, 3},
        {"button without off image", [](layout& l) { l.button(3, 1, "", 1, 1, 9, 9, 1); }, 2},
        {"button with off image", [](layout& l) { l.button(3, 1, "", 1, 1, 9, 9, 2); }, 3},
        {"bar flag 0", [](layout& l) { l.bar(10, 5, 1, 0, 0, 10, 4, 0); }, 0},
        {"bar flag 1", [](layout& l) { l.bar(10, 5, 1, 0, 0, 10, 4, 1); }, 0},
        {"bar flag 2", [](layout& l) { l.bar(10, 5, 1, 0, 0, 10, 4, 2); }, 1},
        {"label", [](layout& l) { l.label(1, 1); }, 1},
        {"text button", [](layout& l) { l.textbutton(1, 1, 1, 9, 9); }, 2},
        {"list box count 1", [](layout& l) { l.listbox(1); }, 1},
        {"list box count 2", [](layout& l) { l.listbox(2); }, 2},
    };
    for (const kindcase& c : cases) {
        SCOPED_TRACE(c.what);
        layout l;
        c.add(l);
        // The extra image is the background. A label, for example, must load with two images and
        // be refused with one.
        l.setimages(1 + c.images);
        dialog exact;
        fdgoutcome o = fdgfix::readfrom(l.file(), exact);
        EXPECT_EQ(o.result, fdgresult::ok) << o.text;
        closedialog(exact);
        // For a control without images, one short would mean a set without even a background,
        // which is a different case.
        if (c.images == 0) continue;
        l.setimages(c.images);  // one short
        dialog shorter;
        // On a refusal readfrom closes the file itself, so this dialog is left without a
        // closedialog.
        EXPECT_EQ(fdgfix::readfrom(l.file(), shorter).result, fdgresult::notenough);
    }
}

TEST(FdgNumbering, TwelveImagesLoadAndElevenAreNotEnough) {
    layout l = fdgfix::everykind();
    dialog d;
    ASSERT_EQ(fdgfix::readfrom(l.file(), d).result, fdgresult::ok);
    closedialog(d);
    // The list box needs image 11, and a set of eleven ends at image 10.
    l.setimages(11);
    dialog e;
    fdgoutcome o = fdgfix::readfrom(l.file(), e);
    EXPECT_EQ(o.result, fdgresult::notenough);
    // This message names neither the layout nor a reason, unlike the one for a damaged layout.
    EXPECT_EQ(fdgmessage(e, o), "\nerror...not enough control images");
}

TEST(FdgNumbering, ASecondBackgroundMovesThePicturesOn) {
    layout l;
    // The second background takes number 1, so the picture's place image moves from 1 to 2 and the
    // set needs three images.
    l.bgcount = 2;
    l.picture(0);
    l.setimages(3);
    dialog d;
    ASSERT_EQ(fdgfix::readfrom(l.file(), d).result, fdgresult::ok);
    EXPECT_EQ(d.bgimage2, 1);
    EXPECT_EQ(d.pictures[0].placeimage, 2);
    closedialog(d);
}

TEST(FdgRecords, RectanglesGetTheOriginAndLinesStayRelative) {
    layout l = fdgfix::everykind();
    l.line(0, 0, 10, 0, 77);
    dialog d;
    ASSERT_EQ(fdgfix::readfrom(l.file(), d).result, fdgresult::ok);
    EXPECT_EQ(d.x, 100);
    EXPECT_EQ(d.y, 50);
    // The background's size replaces the head's.
    EXPECT_EQ(d.width, 60);
    EXPECT_EQ(d.height, 40);
    // A line keeps its own coordinates because the origin is added when it is drawn; adding it
    // here as well would shift the line twice.
    EXPECT_EQ(d.lines[0].x2, 10);
    EXPECT_EQ(d.lines[0].colour, 77);
    const button& b = d.buttons[0];
    // The record holds (10,10) to (30,20), and the origin (100,50) is added to both corners.
    EXPECT_EQ(b.x1, 110);
    EXPECT_EQ(b.y1, 60);
    EXPECT_EQ(b.x2, 130);
    EXPECT_EQ(b.y2, 70);
    EXPECT_EQ(b.label, "Go");
    const bar& r = d.bars[0];
    EXPECT_EQ(r.x0, 105);
    EXPECT_EQ(r.width, 50);
    // The filled length is value * width / maximum, 50 * 50 / 100 = 25, and the end is the left
    // edge plus that, 105 + 25 = 130.
    EXPECT_FLOAT_EQ(r.length, 25.0f);
    EXPECT_FLOAT_EQ(r.end, 130.0f);
    EXPECT_EQ(r.colour, 200);
    EXPECT_EQ(d.labels[0].x1, 104);
    // A compact label record holds just its two coordinates, so mode and text colour are values
    // the loader supplies.
    EXPECT_EQ(d.labels[0].mode, 1);
    EXPECT_EQ(d.labels[0].textcolour, 0);
    EXPECT_EQ(d.textbuttons[0].x0, 110);
    EXPECT_EQ(d.textbuttons[0].y1, 80);
    // Pictures wait for the dialog's code to show them.
    EXPECT_EQ(d.pictures[0].id, 0);
    EXPECT_EQ(d.pictures[0].shown, 0);
    EXPECT_EQ(d.pictures[0].enabled, 0);
    EXPECT_NE(d.layoutfile, nullptr);
    closedialog(d);
    EXPECT_EQ(d.layoutfile, nullptr);
    EXPECT_TRUE(d.buttons.empty());
    EXPECT_TRUE(d.items.empty());
}

TEST(FdgRecords, ALabelWithoutItsEndByteIsCutAt14) {
    layout l;
    // Fifteen letters fill the 15-byte field and leave no room for a zero byte. The reader must
    // stop by itself and keeps 14.
    l.button(1, 1, "ABCDEFGHIJKLMNO", 1, 1, 9, 9, 1);
    l.setimages(3);
    dialog d;
    ASSERT_EQ(fdgfix::readfrom(l.file(), d).result, fdgresult::ok);
    EXPECT_EQ(d.buttons[0].label, "ABCDEFGHIJKLMN");
    closedialog(d);
}

TEST(FdgRecords, ThePaletteIsKeptOnlyWhenAskedFor) {
    layout l = fdgfix::everykind();
    dialog plain;
    ASSERT_EQ(fdgfix::readfrom(l.file(), plain).result, fdgresult::ok);
    EXPECT_TRUE(plain.palette.empty());
    closedialog(plain);
    dialog keep;
    // Has to be set before the read, since the palette is picked up or passed over while the set
    // is being read.
    keep.wantpalette = 1;
    ASSERT_EQ(fdgfix::readfrom(l.file(), keep).result, fdgresult::ok);
    // 256 colours of three bytes each.
    ASSERT_EQ(keep.palette.size(), 768u);
    EXPECT_EQ(keep.palette[3], 7);  // the fixture's fill
    closedialog(keep);
}

// A way to build one damaged file and the exact reason the reader must give for it.
struct damagecase {
    const char* what;
    fdgfix::bytes (*make)();
    const char* says;
};

TEST(FdgDamage, DamagedLayoutsAreRefusedWithAReason) {
    const damagecase cases[] = {
        {"negative count",
         [] {
             layout l;
             fdgfix::bytes b = l.records();
             // Six letters, four 16-bit numbers and the background count fill bytes 0 to 14, so
             // the line count is in bytes 15 and 16, low byte first.
             b[15] = 0xFF, b[16] = 0xFF;  // line count -1
             return b;
         },
         "negative line count"},
        {"records past the end",
         [] {
             layout l;
             fdgfix::bytes b = l.records();
             // A line record takes 9 bytes, so fifty need 450, while these records are 29 bytes
             // long in all. The count has to be checked against the bytes left before anything is
             // read.
             b[15] = 50;  // fifty lines in a file of a few bytes
             return b;
         },
         "line records past the end of the file"},
        {"cut in the head", [] { return fdgfix::bytes{'d', 'i', 'a', 'l', 'o', 'g', 1, 0}; },
         "records past the end of the file"},
        {"not a layout", [] { return fdgfix::bytes(20, 'x'); }, "not a compact layout"},
        {"no set behind the records", [] { return layout{}.records(); }, "picture set damaged"},
        {"something else behind the records",
         [] {
             fdgfix::bytes b = layout{}.records();
             // Eight hundred bytes that are no set give a different reason from no bytes at all,
             // which counts as a damaged set.
             b.insert(b.end(), 800, 'z');
             return b;
         },
         "no picture set"},
        {"image wider than the screen",
         [] {
             layout l;
             l.images = {fdgfix::solid(0, 0, 642, 2)};
             return l.file();
         },
         "image larger than the screen"},
        {"bar without range",
         [] {
             layout l;
             // The maximum is 0, and the bar's length is found by dividing by it.
             l.bar(0, 0, 1, 0, 0, 10, 4, 0);
             l.setimages(1);
             return l.file();
         },
         "bar with a maximum or width of 0 or less"},
        {"bar without width",
         [] {
             layout l;
             // Both x values are 10, so the width is 0 although the maximum is fine.
             l.bar(100, 0, 1, 10, 0, 10, 4, 0);
             l.setimages(1);
             return l.file();
         },
         "bar with a maximum or width of 0 or less"},
        {"dialog off the screen",
         [] {
             layout l;
             // The background is 60 wide, so the right side would lie at 660, past the 640 of the
             // screen.
             l.x = 600;
             l.setimages(1);
             return l.file();
         },
         "dialog off the screen"},
        {"set cut short",
         [] {
             layout l;
             l.setimages(2);
             fdgfix::bytes b = l.file();
             // The records stay whole; it is the picture set that loses its last ten bytes.
             return fdgfix::bytes(b.begin(), b.end() - 10);
         },
         "picture set damaged"},
    };
    for (const damagecase& c : cases) {
        SCOPED_TRACE(c.what);
        dialog d;
        // Reading from memory gives the dialog no name, so it is set here for fdgmessage to put in
        // front of the reason.
        d.layoutname = "dlgs\\x.fdg";
        fdgoutcome o = fdgfix::readfrom(c.make(), d);
        EXPECT_EQ(o.result, fdgresult::damaged);
        EXPECT_EQ(o.text, c.says);
        EXPECT_EQ(fdgmessage(d, o), std::string("\nError reading dlgs\\x.fdg: ") + c.says);
    }
}

TEST(FdgCursor, CountsAndReadsStopAtTheEnd) {
    fdgfix::bytes b{3, 0, 1, 2, 3, 0x05};
    fdgcursor c;
    c.data = b.data();
    c.size = b.size();
    // The count is read low byte first, 3, and at one byte for each record it fits in the four
    // bytes left.
    EXPECT_EQ(c.count(1, "thing"), 3);
    c.skip(3);
    EXPECT_EQ(c.u8(), 5);
    // Reading the very last byte is no fault; the fault comes with the read after it and then
    // stays.
    EXPECT_TRUE(c.ok());
    EXPECT_EQ(c.i16(), 0);
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.u8(), 0);  // reads after a fault give 0
}

// Runs each test that opens layouts by name on a freshly set up machine.
class FdgFiles : public testing::Test {
protected:
    void SetUp() override { videotest::freshmachine(); }
};

TEST_F(FdgFiles, ATextModeOpenStillFindsTheCompactForm) {
    mediafiles::tempfile f("fdgfiles_compact.fdg", fdgfix::everykind().file());
    dialog d;
    // The file is made with a small-letter name and asked for in capitals, so the lookup must not
    // depend on case.
    initdialog(d, "FDGFILES_COMPACT.FDG", nullptr);
    fdgoutcome o = tryloadfdg(d);
    ASSERT_EQ(o.result, fdgresult::ok) << o.text;
    EXPECT_EQ(d.kind, 1);
    closedialog(d);
}

TEST_F(FdgFiles, AMissingLayoutEndsTheGameNamingIt) {
    dialog d;
    initdialog(d, "dlgs\\nothere.fdg", nullptr);
    EXPECT_EQ(tryloadfdg(d).result, fdgresult::missingfile);
    // The block runs in a child process, so the exit does not end the test program. The match is
    // made on stderr, which is why stdout is sent there first. The four backslashes reach the
    // pattern as two and match a single one.
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            loadfdg(d);
        },
        testing::ExitedWithCode(1), "\nError opening dlgs\\\\nothere.fdg");
}

TEST_F(FdgFiles, TooFewImagesEndTheGameWithExitCode0) {
    layout l = fdgfix::everykind();
    l.setimages(11);
    mediafiles::tempfile f("fdgfiles_short.fdg", l.file());
    dialog d;
    initdialog(d, "fdgfiles_short.fdg", nullptr);
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            loadfdg(d);
        },
        testing::ExitedWithCode(0), "\nerror...not enough control images");
}

// The same kind of fault that tryloadfdg would report as damaged ends the process with code 1
// here, while too few images end it with code 0.
TEST_F(FdgFiles, ADamagedLayoutEndsTheGameWithExitCode1) {
    layout l;
    l.bar(0, 0, 1, 0, 0, 10, 4, 0);
    l.setimages(1);
    mediafiles::tempfile f("fdgfiles_bar.fdg", l.file());
    dialog d;
    initdialog(d, "fdgfiles_bar.fdg", nullptr);
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            loadfdg(d);
        },
        testing::ExitedWithCode(1), "Error reading fdgfiles_bar.fdg: bar with");
}

TEST_F(FdgFiles, ForgedLayoutsLoadWithTheirControls) {
    struct forged {
        const char* name;
        size_t buttons;
        size_t images;
    };
    // The image totals follow from the controls: one background, two for each button and one for
    // the label, so two buttons make 6 and one makes 4.
    for (const forged& f : {forged{"dlgs\\conf.fdg", 2, 6}, forged{"dlgs\\cancel.fdg", 1, 4},
                            forged{"dlgs\\tech.fdg", 1, 4}}) {
        SCOPED_TRACE(f.name);
        dialog d;
        initdialog(d, f.name, nullptr);
        fdgoutcome o = tryloadfdg(d);
        ASSERT_EQ(o.result, fdgresult::ok) << o.text;
        EXPECT_EQ(d.buttons.size(), f.buttons);
        EXPECT_EQ(d.labels.size(), 1u);
        EXPECT_EQ(d.items.size(), f.images);
        EXPECT_EQ(d.buttons[0].id, 1);
        // Labels come after buttons in the records, so the label's image is the last of the set.
        EXPECT_EQ(d.labels[0].backimage, int16_t(f.images - 1));
        // Every control image lies inside the background.
        for (const finitem& it : d.items) {
            EXPECT_GE(it.x, 0);
            EXPECT_GE(it.y, 0);
            EXPECT_LE(it.x + it.w, d.width);
            EXPECT_LE(it.y + it.h, d.height);
            EXPECT_EQ(it.w % 2, 0);
        }
        closedialog(d);
    }
}

TEST_F(FdgFiles, ForgedLayoutsHoldTheirLongestTexts) {
    // measuretext below needs the game's fonts loaded.
    loadfnts();
    struct forged {
        const char* name;
        std::vector<const char*> lines;
    };
    const forged layouts[] = {
        {"dlgs\\conf.fdg", {"The AI wishes to surrender.", "Everyone inside will die.", "bronze for an engineer."}},
        {"dlgs\\cancel.fdg", {"Select a city to transport population ", "Click on any mapped grid to get info."}},
        {"dlgs\\tech.fdg", {"Bigger portals for more dangerous monsters", "A maniacal scientist screams in triumph"}},
    };
    for (const forged& f : layouts) {
        SCOPED_TRACE(f.name);
        dialog d;
        initdialog(d, f.name, nullptr);
        ASSERT_EQ(tryloadfdg(d).result, fdgresult::ok);
        const textlabel& l = d.labels[0];
        // Item coordinates are relative to the dialog while the label's already include the
        // origin, so d.x and d.y are added to the item's. The third line starts 2 * 14 = 28 below
        // the first and is fontrows high.
        const finitem& back = d.items[size_t(l.backimage)];
        // Three lines 14 apart fit the label's image, in height and width.
        EXPECT_LE(l.y1 + 28 + fontrows, d.y + back.y + back.h);
        EXPECT_GE(l.y1, d.y + back.y);
        for (const char* line : f.lines) EXPECT_LE(l.x1 + measuretext(line), d.x + back.x + back.w) << line;
        closedialog(d);
    }
    // Where they stand: the yes/no clear of the map window, the prompt on
    // the picker's zone.
    dialog conf;
    initdialog(conf, "dlgs\\conf.fdg", nullptr);
    ASSERT_EQ(tryloadfdg(conf).result, fdgresult::ok);
    EXPECT_GE(conf.x, 372);
    closedialog(conf);
    dialog cancel;
    initdialog(cancel, "dlgs\\cancel.fdg", nullptr);
    ASSERT_EQ(tryloadfdg(cancel).result, fdgresult::ok);
    EXPECT_EQ(cancel.x, 0);
    EXPECT_EQ(cancel.y, 384);
    EXPECT_EQ(cancel.width, 384);
    EXPECT_EQ(cancel.height, 74);
    closedialog(cancel);
}

}  // namespace

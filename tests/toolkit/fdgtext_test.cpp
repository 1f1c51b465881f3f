// The text form of a layout: its two scanners, the token order, the values
// it stores, and the faults it refuses.
#include <gtest/gtest.h>

#include "platform/mediafiles.h"
#include "platform/videofixture.h"
#include "toolkit/fdgload.h"
#include "toolkit/fdgtext.h"

namespace {

// Checks the text layout reader from the bottom up: the two scanning functions, the fdgscanner
// that adds limits and an error text to them, and then whole layouts passed to readfdgtext or
// loaded from a file. The text has no field names, so a value's meaning comes from its place
// alone, and counts, flags and modes decide how many tokens follow. A test string with one token
// too many or too few would therefore shift what comes after it. Faulty text must give a reason
// and leave no buttons in the dialog.
TEST(FdgScanners, NumbersSkipEverythingUpToADigitTheMinusSignToo) {
    std::string t = "x=-25, 7";
    size_t p = 0;
    EXPECT_EQ(nextnumber(t, p), 25);
    // The position is left on the character after the number, here the comma at index 5, so the
    // next call goes on from there.
    EXPECT_EQ(p, 5u);
    EXPECT_EQ(nextnumber(t, p), 7);
    // No number in the text can come out as -1, because the minus sign is skipped, so -1 is free
    // to mean the end.
    EXPECT_EQ(nextnumber(t, p), -1);  // the end
}

TEST(FdgScanners, WordsStopAtABackslashASpaceOrAnUnderscore) {
    struct wordcase {
        const char* text;
        const char* word;
    };
    // Leading spaces, dashes and brackets are skipped. A dot stays inside a word, so back.raw is
    // one token, while a path is cut at its backslash. A word may start with a digit, and the
    // closing bracket ends it.
    for (const wordcase& c : {wordcase{"  pics\\back.raw", "pics"}, wordcase{"--back.raw rest", "back.raw"},
                              wordcase{"ok_cancel", "ok"}, wordcase{"(2nd)", "2nd"}}) {
        SCOPED_TRACE(c.text);
        std::string w;
        size_t p = 0;
        ASSERT_TRUE(nextword(w, c.text, p));
        EXPECT_EQ(w, c.word);
    }
}

TEST(FdgScanners, OverlongAndOversizedTokensAreFaults) {
    // word picks which scanner reads the text; limit matters to numbers alone.
    struct faultcase {
        std::string text;
        bool word;
        int32_t limit;
        const char* says;
    };
    // Twenty ones are refused for their length, not their size, so the digits are counted before
    // the value is compared with the limit.
    const faultcase cases[] = {
        {std::string(50, 'a'), true, 0, "word of more than 49 characters"},
        {std::string(20, '1'), false, 32767, "number of more than 19 digits"},
        {"32768", false, 32767, "number too large"},
        {"256", false, 255, "number too large"},
        {"   ", false, 32767, "the layout ends early"},
        {" ;; ", true, 0, "the layout ends early"},
    };
    for (const faultcase& c : cases) {
        SCOPED_TRACE(c.text);
        fdgscanner s{c.text, 0, {}};
        if (c.word)
            s.word();
        else
            s.number(c.limit);
        EXPECT_EQ(s.error, c.says);
    }
    // The largest values that pass, one step below the faults above, read in turn by one scanner.
    std::string fine = std::string(49, 'b') + " 32767 255";
    fdgscanner s{fine, 0, {}};
    EXPECT_EQ(s.word().size(), 49u);
    EXPECT_EQ(s.number(), 32767);
    EXPECT_EQ(s.colour(), 255);
    EXPECT_TRUE(s.ok());
}

// Starts each test on a fresh machine, as some layouts here open files.
class FdgTextTest : public testing::Test {
protected:
    void SetUp() override { videotest::freshmachine(); }
};

// A plain layout: no bitmaps to read.
constexpr const char* plain =
    "10 20 200 100 0  2  "                     // head, unused, flag 2: plain
    "1  0 0 10 0 99  "                         // one line
    "4 0  "                                    // room for 4 pictures, none
    "2  1 2 Ok 5 6 55 26  2 1 No 60 6 110 26 "  // buttons
    "1  100 -25 200 0 50 100 60 "              // a bar, its value written -25
    "2  1 Hello 4 70 3  2 Box 100 60 190 90 4 "  // labels
    "1  1 5 30 80 45 "                         // a text button
    "2";                                       // list boxes

TEST_F(FdgTextTest, ReadsEveryGroupWithTheOriginAdded) {
    dialog d;
    fdgoutcome o = readfdgtext(plain, d);
    ASSERT_EQ(o.result, fdgresult::ok) << o.text;
    EXPECT_EQ(d.kind, 0);
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.height, 100);
    EXPECT_EQ(d.plainback, 1);
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines[0].x2, 10);  // relative
    // The picture group gives its room first and then its count, so 4 and 0 mean four places with
    // none filled.
    EXPECT_EQ(d.picturecap, 4);
    EXPECT_EQ(d.picturecount, 0);
    ASSERT_EQ(d.buttons.size(), 2u);
    EXPECT_EQ(d.buttons[1].label, "No");
    EXPECT_EQ(d.buttons[1].style, 1);
    // The origin (10,20) is added: 60 + 10 = 70 on the left, 26 + 20 = 46 at the bottom.
    EXPECT_EQ(d.buttons[1].x1, 70);
    EXPECT_EQ(d.buttons[1].y2, 46);
    ASSERT_EQ(d.bars.size(), 1u);
    EXPECT_FLOAT_EQ(d.bars[0].value, 25.0f);  // the sign is skipped
    EXPECT_EQ(d.bars[0].x0, 10);
    EXPECT_EQ(d.bars[0].width, 100);
    ASSERT_EQ(d.labels.size(), 2u);
    EXPECT_EQ(d.labels[0].text, "Hello");
    EXPECT_EQ(d.labels[0].y1, 90);
    EXPECT_EQ(d.labels[0].textcolour, 3);
    // A label of mode 1 gives one point before its colour, a label of mode 2 two corners. Reading
    // the wrong number of values would shift everything after it. Here x2 is 190 + 10 = 200.
    EXPECT_EQ(d.labels[1].mode, 2);
    EXPECT_EQ(d.labels[1].x2, 200);
    EXPECT_EQ(d.labels[1].textcolour, 4);
    ASSERT_EQ(d.textbuttons.size(), 1u);
    EXPECT_EQ(d.textbuttons[0].x1, 90);
    EXPECT_EQ(d.listboxes.size(), 2u);
}

TEST_F(FdgTextTest, BrokenTextLayoutsSayWhy) {
    struct brokencase {
        std::string text;
        const char* says;
    };
    // After the six head numbers come the line count, the picture room, the picture count, the
    // button count and the bar count. The first case has room for 1 picture and asks for 2; the
    // fourth stops inside its one button, after the id and style; the last would reach 600 + 200 =
    // 800.
    const brokencase cases[] = {
        {"10 20 200 100 0 2 0 1 2 ", "more pictures than the picture array holds"},
        {"10 20 200 100 0 2 0 0 0 0 1 100 0 300 ", "number too large"},  // a colour
        {"10 20 200 100 0 2 0 0 0 0 1 0 0 3 0 0 10 4 0 0 0", "bar with a maximum or width of 0"},
        {"10 20 200 100 0 2 0 0 0 1 1 1", "the layout ends early"},
        {"600 20 200 100 0 2 0 0 0 0 0 0 0 0", "dialog off the screen"},
    };
    for (const brokencase& c : cases) {
        SCOPED_TRACE(c.text);
        dialog d;
        fdgoutcome o = readfdgtext(c.text, d);
        EXPECT_EQ(o.result, fdgresult::damaged);
        EXPECT_EQ(o.text, c.says);
        // A refused layout leaves no half-read button behind, even when the text ends in the
        // middle of one.
        EXPECT_TRUE(d.buttons.empty());
    }
}

TEST_F(FdgTextTest, AMissingBitmapIsNamed) {
    dialog d;
    // With 1 as the last head number a bitmap name follows; the plain layouts have 2 there and no
    // name.
    fdgoutcome o = readfdgtext("10 20 200 100 0 1 nothere.raw 0 0 0 0 0 0 0 0 0 0", d);
    EXPECT_EQ(o.result, fdgresult::missingfile);
    EXPECT_EQ(o.text, "nothere.raw");
}

TEST_F(FdgTextTest, ADamagedBitmapIsRefused) {
    mediafiles::bytes raw;
    mediafiles::put32(raw, 10);
    mediafiles::put32(raw, 10);
    // The header promises 10 * 10 = 100 pixels and 50 bytes follow it.
    raw.resize(raw.size() + 50);  // half the pixels
    mediafiles::tempfile f("fdgtexthalf.raw", raw);
    dialog d;
    fdgoutcome o = readfdgtext("10 20 200 100 0 1 fdgtexthalf.raw 0 0 0 0 0 0 0 0 0 0", d);
    EXPECT_EQ(o.result, fdgresult::damaged);
    EXPECT_EQ(o.text, "bitmap fdgtexthalf.raw too short");
}

TEST_F(FdgTextTest, TheForgedSampleLoadsWithItsBitmaps) {
    dialog d;
    initdialog(d, "dlgs\\sample.fdg", nullptr);
    fdgoutcome o = tryloadfdg(d);
    ASSERT_EQ(o.result, fdgresult::ok) << o.text;
    EXPECT_EQ(d.kind, 0);
    EXPECT_EQ(d.plainback, 0);
    EXPECT_EQ(d.backpicture.width, 300);
    EXPECT_EQ(d.backpicture.height, 200);
    // There is room for three pictures and one is filled, so picturecount, not the room, tells how
    // many are in use.
    ASSERT_EQ(d.picturecap, 3);
    ASSERT_EQ(d.picturecount, 1);
    const picture& p = d.pictures[0];
    EXPECT_EQ(p.id, 7);
    EXPECT_EQ(p.ownx, 120);
    EXPECT_EQ(p.owny, 90);
    EXPECT_EQ(p.width, 40);
    // Unlike pictures from a compact layout, this one is shown and enabled as soon as it is
    // loaded.
    EXPECT_EQ(p.shown, 1);
    EXPECT_EQ(p.enabled, 1);
    EXPECT_EQ(p.light, 255);
    EXPECT_EQ(d.buttons[0].label, "Done");
    EXPECT_EQ(d.buttons[0].style, 2);
    EXPECT_EQ(d.labels[1].text, "Boxed");
    EXPECT_EQ(d.listboxes.size(), 1u);
    closedialog(d);
}

}  // namespace

// Text buttons: the keys of the editing, the 14-character limit, the width
// limit, and a whole edit through the keyboard.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/videofixture.h"
#include "toolkit/textbutton.h"

namespace {

// Runs the editing of a label over a key string; fits says whether room is
// left (always, unless given).
std::string edit(const char* kept, const std::string& keys, int roomfor = 1000) {
    char label[textbuttonsize];
    std::strcpy(label, "_");
    int p = 0;
    for (char k : keys) {
        bool fits = int(std::strlen(label)) < roomfor;
        if (edittextkey(label, p, kept, uint8_t(k), fits) == editstep::done) return label;
    }
    return std::string("unfinished:") + label;
}

TEST(TextButtonEditing, KeysDoWhatTheyShould) {
    struct keycase {
        const char* what;
        std::string keys;
        std::string label;
    };
    const keycase cases[] = {
        {"Enter at once", "\r", ""},
        {"Esc restores", "abc\x1b", "old name"},
        {"typed text", "Dwarfholm\r", "Dwarfholm"},
        {"keypad Enter", "Ore\n", "Ore"},
        {"twenty letters keep fourteen", "abcdefghijklmnopqrst\r", "abcdefghijklmn"},
        {"backspace", "abc\bd\r", "abd"},
        {"backspace after the limit", std::string("abcdefghijklmnopq") + "\b\r", "abcdefghijklm"},
        {"backspace at the start", "\b\bx\r", "x"},
        {"codes outside 32-126", std::string("a\x01\x7f") + char(200) + "b\r", "ab"},
        {"space is a character", "a b\r", "a b"},
        {"unfinished", "ab", "unfinished:ab_"},
    };
    for (const keycase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(edit("old name", c.keys), c.label);
    }
}

TEST(TextButtonEditing, TheLabelStopsAtTheFieldsWidth) {
    // Room for labels shorter than 4 bytes with the underscore: three letters.
    EXPECT_EQ(edit("", "abcdef\r", 4), "abc");
}

TEST(TextButtonEditing, ShowsAtMostFourteenAndTheUnderscore) {
    char label[textbuttonsize];
    std::strcpy(label, "_");
    int p = 0;
    for (int i = 0; i < 20; ++i) edittextkey(label, p, "", uint8_t('a' + i), true);
    EXPECT_EQ(std::string(label), "abcdefghijklmn_");
    EXPECT_EQ(p, 14);
}

TEST(TextButtonHits, TheInsideIsStrict) {
    textbutton t;
    t.id = 4, t.x0 = 10, t.y0 = 10, t.x1 = 50, t.y1 = 30;
    EXPECT_EQ(hittextbutton(t, 11, 11), 4);
    EXPECT_EQ(hittextbutton(t, 10, 20), 0);
    EXPECT_EQ(hittextbutton(t, 30, 30), 0);
}

class TextButtonEdit : public testing::Test {
protected:
    void SetUp() override {
        videotest::startup();
        resetkeyboardfortest();
        installkeyboard();
        loadfnts();
    }
    void TearDown() override {
        removekeyboard();
        resetkeyboardfortest();
    }
};

TEST_F(TextButtonEdit, TypingThroughTheKeyboardSetsTheLabel) {
    textbutton t;
    t.x0 = 100, t.y0 = 100, t.x1 = 300, t.y1 = 120;
    std::strcpy(t.label, "Old");
    drawtextbutton(t);
    for (uint16_t k : {0x20, 0x18, 0x13, 0x0E, 0x1C}) machine::tapkey(k);  // d o r, backspace, Enter
    edittextbutton(t);
    EXPECT_STREQ(t.label, "do");
    EXPECT_EQ(t.pressed, 0);
    // The frame is drawn up: light on the top edge one pixel outside.
    EXPECT_EQ(activepage()[99 * 640 + 150], t.light);
    EXPECT_EQ(activepage()[121 * 640 + 150], t.dark);
}

TEST_F(TextButtonEdit, EscPutsTheOldLabelBack) {
    textbutton t;
    t.x0 = 100, t.y0 = 100, t.x1 = 300, t.y1 = 120;
    std::strcpy(t.label, "Keep");
    drawtextbutton(t);
    for (uint16_t k : {0x20, 0x01}) machine::tapkey(k);
    edittextbutton(t);
    EXPECT_STREQ(t.label, "Keep");
}

}  // namespace

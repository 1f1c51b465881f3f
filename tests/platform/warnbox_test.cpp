// The warning box and the message bar: where they go, what they draw, how
// they wait, and that they leave the screen as it was.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "mediafiles.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/warnbox.h"
#include "videofixture.h"

namespace {

TEST(WarnBoxPlace, FollowsTheGamesFormulas) {
    screenrect box = warnboxplace(300, 100);
    EXPECT_EQ(box.x, 170);
    EXPECT_EQ(box.y, 190);
    screenrect odd = warnboxplace(301, 61);
    EXPECT_EQ(odd.x, 170);
    EXPECT_EQ(odd.y, 210);
    // The text starts 25 pixels left of centre.
    EXPECT_EQ(warntextx(100), 245);
    EXPECT_EQ(warntextx(101), 245);
    screenrect bar = messagebarplace(101);
    EXPECT_EQ(bar.x, 259);
    EXPECT_EQ(bar.y, 230);
    EXPECT_EQ(bar.w, 122);
    EXPECT_EQ(bar.h, 20);
    EXPECT_EQ(messagebarplace(100).w, 120);
}

class WarnBoxTest : public testing::Test {
protected:
    void SetUp() override {
        videotest::startup();
        resetkeyboardfortest();
        installkeyboard();
        loadfnts();
        ASSERT_EQ(startmouse(), 1);
        // The pointer out of the way of the box.
        machine::mouseevent(630, 10, 0);
        trackmouse();
        // Something to restore: a pattern over the whole page, under the cursor.
        cursoroff();
        std::vector<uint8_t> row(640);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) row[size_t(x)] = uint8_t(30 + (x + y) % 50);
            blitrect(row.data(), 640, 1, 0, y);
        }
        cursoron();
        before = screen();
    }
    void TearDown() override {
        stopmouse();
        resetmousefortest();
        removekeyboard();
        resetkeyboardfortest();
    }
    static std::vector<uint8_t> screen() {
        std::vector<uint8_t> p(640 * 480);
        grabrect(p.data(), 0, 0, 640, 480);
        return p;
    }
    std::vector<uint8_t> before;
};

TEST_F(WarnBoxTest, DrawsTheBoxAndTheTextWhereTheGameSays) {
    const char* text = "Target group must have remaining mobility";
    shownbox box = openwarnbox(text);
    ASSERT_TRUE(box.shown);
    std::vector<uint8_t> on = screen();
    // The box is centred; the text's ink (entry 17) starts at the formula's
    // x or just right of it, on rows 232 to 232 + fontrows.
    int tw = measuretext(text);
    int x0 = warntextx(tw);
    int first = 640, last = -1, top = 480, bottom = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (on[size_t(y * 640 + x)] == 17) {
                first = std::min(first, x), last = std::max(last, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_GE(first, x0);
    EXPECT_LE(first, x0 + 3);
    EXPECT_LE(last, x0 + tw);
    EXPECT_GE(top, warntexty);
    EXPECT_LT(bottom, warntexty + fontrows);
    EXPECT_EQ(box.at.x, 320 - box.at.w / 2);
    EXPECT_EQ(box.at.y, 240 - box.at.h / 2);
    // The screen outside the box is untouched.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) {
            bool inside = x >= box.at.x && x < box.at.x + box.at.w && y >= box.at.y && y < box.at.y + box.at.h;
            if (!inside && !(x > 600 && y < 40)) {
                ASSERT_EQ(on[size_t(y * 640 + x)], before[size_t(y * 640 + x)]);
            }
        }
    box.close();
    EXPECT_EQ(screen(), before);
}

TEST_F(WarnBoxTest, AKeyAnswersAndIsTaken) {
    machine::tapkey(0x1E);  // 'a'
    warnbox("Not enough gold");
    EXPECT_EQ(keywaiting(), 0);
    EXPECT_EQ(screen(), before);
}

// A program nobody answers watches the warnings instead: box and bar hand
// over their text, draw nothing and leave the key queue alone.
TEST_F(WarnBoxTest, AWatchedWarningReturnsAtOnceWithItsText) {
    static std::vector<std::string> seen;
    seen.clear();
    warnwatch = [](const char* text) { seen.push_back(text); };
    machine::tapkey(0x1E);  // 'a'
    warnbox("Not enough gold");
    messagebar("Saving game");
    warnwatch = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"Not enough gold", "Saving game"}));
    EXPECT_NE(keywaiting(), 0);
    EXPECT_EQ(screen(), before);
}

TEST_F(WarnBoxTest, OpenedWithTheButtonHeldItReturnsOnRelease) {
    machine::mouseevent(630, 10, 1);
    trackmouse();
    ASSERT_EQ(mouseleft, 1);
    machine::setscript("release 630 10\n");
    warnbox("Not enough gold");
    EXPECT_EQ(mouseleft, 0);
    EXPECT_EQ(screen(), before);
}

TEST_F(WarnBoxTest, WithoutTheFileTheGameStopsWithTheOpenError) {
    EXPECT_EXIT(openwarnbox("anything", "dlgs\\nosuch.fin"), ::testing::ExitedWithCode(1), "");
}

TEST_F(WarnBoxTest, MessageBarIsBlackWithWhiteText) {
    pickfont(2);
    const char* text = "You do not currently possess enough mithril to make this unit";
    shownbox bar = openmessagebar(text);
    screenrect want = messagebarplace(measuretext(text));
    EXPECT_EQ(bar.at.x, want.x);
    EXPECT_EQ(bar.at.w, want.w);
    std::vector<uint8_t> on = screen();
    int white = 0;
    for (int y = want.y; y < want.y + want.h; ++y)
        for (int x = want.x; x < want.x + want.w; ++x) {
            uint8_t v = on[size_t(y * 640 + x)];
            ASSERT_TRUE(v == 0 || v == 255) << x << "," << y;
            white += v == 255;
        }
    EXPECT_GT(white, 100);
    bar.close();
    EXPECT_EQ(screen(), before);
    pickfont(1);
}

TEST_F(WarnBoxTest, ATextWiderThanTheScreenIsCutToIt) {
    std::string wide(200, 'W');
    shownbox bar = openmessagebar(wide.c_str());
    EXPECT_EQ(bar.at.x, 0);
    EXPECT_EQ(bar.at.w, 640);
    bar.close();
    EXPECT_EQ(screen(), before);
}

}  // namespace

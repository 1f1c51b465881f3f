// Fonts: reading, the character rules of measuring, and drawing that agrees
// with the measure to the pixel.
#include <gtest/gtest.h>

#include <unistd.h>

#include "mediafiles.h"
#include "platform/font.h"
#include "videofixture.h"

namespace {

using namespace mediafiles;

std::string tmpname(const char* leaf) { return "testtmp" + std::to_string(getpid()) + "_" + leaf; }

// 94 glyphs of width 3, except 'a' 7, 'b' 5, 'c' 6, 'x' 4 and 'W' 50.
std::vector<int> widths() {
    std::vector<int> w(94, 3);
    w['a' - 33] = 7;
    w['b' - 33] = 5;
    w['c' - 33] = 6;
    w['x' - 33] = 4;
    w['W' - 33] = 50;
    return w;
}

struct fonts : testing::Test {
    void SetUp() override {
        tempfile one(tmpname("one.fnt"), fntfile(9, widths()));
        tempfile two(tmpname("two.fnt"), fntfile(5, std::vector<int>(94, 2)));
        ASSERT_TRUE(readfnt(one.name.c_str(), merlinfont));
        ASSERT_TRUE(readfnt(two.name.c_str(), arialfont));
        pickfont(1);
    }
};

TEST_F(fonts, CharacterRules) {
    struct {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},
        {"a b", 7 + 7 + 5},            // a space is as wide as 'a'
        {"abc\tx", 110 + 4},           // a tab goes to 110 whatever came before
        {"a\t\tb", 220 + 5},           // the k-th tab to k x 110
        {"WWW\tb", 110 + 5},           // 150 px before the tab: the pen goes back
        {"\xC8", 0},                   // code 200 lies beyond the font
        {"\n", 0},                     // and so do the other control codes
        {"a\nb", 12},
    };
    for (auto& c : cases) EXPECT_EQ(measuretext(c.text), c.width) << c.text;
    EXPECT_EQ(textreach("WWW\tb"), 150);
}

TEST_F(fonts, PickFontSetsRowsAndCount) {
    EXPECT_EQ(fontrows, 9);
    pickfont(2);
    EXPECT_EQ(fontrows, 5);
    EXPECT_EQ(measuretext("a b"), 6);
    pickfont(7);  // any other value is arial too
    EXPECT_EQ(fontrows, 5);
    EXPECT_EQ(pickfont(1), 1);
    EXPECT_EQ(fontrows, 9);
    EXPECT_EQ(glyphcount, 94);
}

// Columns of a buffer row that hold ink.
std::vector<int> inkcolumns(const std::vector<uint8_t>& buf, int w, int row, uint8_t colour) {
    std::vector<int> cols;
    for (int x = 0; x < w; ++x)
        if (buf[size_t(row * w + x)] == colour) cols.push_back(x);
    return cols;
}

TEST_F(fonts, TextIntoBufferFollowsTheRules) {
    std::vector<uint8_t> buf(300 * 9, 0);
    // Glyph ink is each glyph's first column: 'a' at 10, 'b' at 17, 'c' at
    // 22, the tab to 110 from the buffer's left edge, 'x' there.
    textintobuf("abc\tx", 4, 10, 0, buf.data(), 300, 9);
    EXPECT_EQ(inkcolumns(buf, 300, 0, 4), (std::vector<int>{10, 17, 22, 110}));
    // Clipped at the buffer's edges: nothing written outside.
    std::vector<uint8_t> small(8 * 3, 0);
    textintobuf("aaa", 4, -7, -4, small.data(), 8, 3);
    EXPECT_EQ(inkcolumns(small, 8, 0, 4), (std::vector<int>{0, 7}));
}

TEST_F(fonts, ShowTextAgreesWithTheMeasure) {
    videotest::startup();
    // "a\t\tb" at x 100: 'a' at 100, the tabs count from the text's start,
    // 'b' at 320.
    showtext("a\t\tb", 100, 50, 9);
    uint8_t row[640];
    grabrect(row, 0, 50, 640, 51);
    std::vector<int> ink;
    for (int x = 0; x < 640; ++x)
        if (row[x] == 9) ink.push_back(x);
    EXPECT_EQ(ink, (std::vector<int>{100, 320}));
    // A tab back over wide letters: the 'b' after it is drawn, not cut.
    showtext("WWW\tb", 0, 100, 9);
    grabrect(row, 0, 100, 640, 101);
    EXPECT_EQ(row[110], 9);
    EXPECT_EQ(row[100], 9);  // the third 'W' starts at 100
    // Starting left of the screen: only what falls from column 0 on, each
    // glyph where it would stand uncut ('a' at -10 is gone, 'b' at -3 too,
    // 'c' at 2).
    showtext("abc", -10, 200, 9);
    grabrect(row, 0, 200, 640, 201);
    EXPECT_EQ(row[2], 9);
    EXPECT_EQ(row[0], 0);
    // Off the screen entirely and empty texts: nothing happens.
    showtext("abc", 700, 10, 9);
    showtext("abc", 10, -50, 9);
    showtext("", 10, 10, 9);
}

TEST(FontFile, MissingShortOrTooSmallFontsAreRefused) {
    fontdata f;
    EXPECT_FALSE(readfnt("no such font.fnt", f));
    bytes good = fntfile(4, std::vector<int>(94, 3));
    {
        tempfile t(tmpname("short.fnt"), bytes(good.begin(), good.end() - 1));
        EXPECT_FALSE(readfnt(t.name.c_str(), f));
    }
    {
        tempfile t(tmpname("few.fnt"), fntfile(4, std::vector<int>(64, 3)));  // stops before 'a'
        EXPECT_FALSE(readfnt(t.name.c_str(), f));
    }
    {
        bytes neg = good;
        set32(neg, 0, 0xFFFFFFFF);
        tempfile t(tmpname("neg.fnt"), neg);
        EXPECT_FALSE(readfnt(t.name.c_str(), f));
    }
    tempfile t(tmpname("good.fnt"), good);
    EXPECT_TRUE(readfnt(t.name.c_str(), f));
    EXPECT_EQ(f.count, 94);
}

// The forged fonts, as the game loads them.
TEST(FontFile, ForgedFontsLoad) {
    loadfnts();
    EXPECT_GE(fontrows, 12);
    EXPECT_LE(fontrows, 13);
    EXPECT_EQ(glyphcount, 94);
    pickfont(2);
    EXPECT_LE(fontrows, 14);
    EXPECT_GT(measuretext("0123456789"), 30);
    pickfont(1);
}

}  // namespace

// The end texts' reveal: frames per line, rows per line, the page of lines
// and the reveal's own generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/endpicture.h"
#include "platform/fastrandom.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/textreveal.h"
#include "videofixture.h"

namespace {

class TextReveal : public testing::Test {
protected:
    void SetUp() override {
        videotest::startupwithkeyboard();
        loadfnts();
        pickfont(2);
        fillarea(30, 0, 0, 640, 480);
    }
    void TearDown() override {
        pickfont(1);
        videotest::stopkeyboard();
    }
    // Rows of the band at (x, y) with any white ink.
    static bool inked(int x, int y) {
        std::vector<uint8_t> b(size_t(revealbandwidth * revealrowheight));
        grabrect(b.data(), x, y, x + revealbandwidth, y + revealrowheight);
        for (uint8_t v : b)
            if (v == 255) return true;
        return false;
    }
    static void presskey() {
        machine::tapkey(0x39);
        machine::poll(machine::pollkind::input);
    }
};

TEST_F(TextReveal, ALineTakesItsGroupsAndEightFramesOfThreeRetraces) {
    // A line 100 pixels wide or a little less: 13 groups of eight columns.
    std::string line = "Hi";
    while (measuretext((line + "i").c_str()) <= 100) line += "i";
    const int groups = (measuretext(line.c_str()) + 7) / 8;
    ASSERT_EQ(groups, 13) << measuretext(line.c_str());
    const uint64_t before = machine::retracecount();
    const int32_t fast = fastseed;
    revealtext(40, 100, line.c_str());
    EXPECT_EQ(machine::retracecount() - before, 3u * 21u);
    EXPECT_EQ(fastseed, fast);  // the effects' generator is left alone
    // The line ends settled: exactly as drawn at once.
    std::vector<uint8_t> shown(size_t(revealbandwidth * revealrowheight)), plain(shown.size(), 30);
    grabrect(shown.data(), 40, 100, 40 + revealbandwidth, 125);
    textintobuf(line.c_str(), 255, 0, 0, plain.data(), revealbandwidth, revealrowheight);
    EXPECT_EQ(shown, plain);
}

TEST_F(TextReveal, ShortLinesTakeNoRowAndALastLineNeedsNoLineEnd) {
    revealtext(40, 100, "First line\n\nx\nSecond line");
    EXPECT_TRUE(inked(40, 100));
    EXPECT_TRUE(inked(40, 125));
    EXPECT_FALSE(inked(40, 150));
}

TEST_F(TextReveal, ALineCutAtEightyCharactersGoesOnInTheNextRow)
{
    pickfont(2);
    const std::string longline = std::string(80, 'i') + "ijk\nnext";
    revealtext(20, 100, longline.c_str());
    EXPECT_TRUE(inked(20, 100));
    EXPECT_TRUE(inked(20, 125));  // "ijk": no character lost at the cut
    EXPECT_TRUE(inked(20, 150));  // "next"
    EXPECT_FALSE(inked(20, 175));
}

TEST_F(TextReveal, APageOfFifteenLinesWaitsForAKeyAndStartsAgainAtTheTop) {
    std::string text;
    for (int i = 1; i <= 16; ++i) text += "Line " + std::to_string(i) + "\n";
    presskey();
    revealtext(40, 100, text.c_str());
    EXPECT_EQ(keywaiting(), 0);  // taken after the fifteenth line
    EXPECT_TRUE(inked(40, 100));  // the sixteenth, in the first row
    for (int row = 1; row < 15; ++row) EXPECT_FALSE(inked(40, 100 + 25 * row)) << row;
    EXPECT_EQ(revealpage(105), 15);
    EXPECT_EQ(revealpage(160), 12);  // the page ends inside the screen
    EXPECT_EQ(revealpage(470), 1);
}

TEST_F(TextReveal, EveryEndTextLineFitsTheBandInThePlainFont) {
    // Every line of both end texts within the band; none cut at 80.
    for (const char* text : {defeattext, victorytext}) {
        std::string s(text);
        size_t start = 0;
        while (start <= s.size()) {
            size_t end = s.find('\n', start);
            if (end == std::string::npos) end = s.size();
            const std::string line = s.substr(start, end - start);
            EXPECT_LE(measuretext(line.c_str()), revealbandwidth) << line;
            EXPECT_LE(line.size(), size_t(reveallinechars)) << line;
            start = end + 1;
        }
    }
}

}  // namespace

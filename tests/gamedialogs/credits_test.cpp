// The credits window: its greys and its scrolling.
#include <gtest/gtest.h>

#include <vector>

#include "gamedialogs/credits.h"
#include "platform/font.h"

namespace {

std::vector<uint8_t> greypalette() {
    std::vector<uint8_t> p(768, 0);
    for (int i = 0; i < 64; ++i) p[3 * (100 + i)] = p[3 * (100 + i) + 1] = p[3 * (100 + i) + 2] = uint8_t(i);
    return p;
}

}  // namespace

TEST(Credits, NearestGrey) {
    std::vector<uint8_t> p = greypalette();
    EXPECT_EQ(nearestcreditcolour(1, 1, 1, p.data()), 101);
    EXPECT_EQ(nearestcreditcolour(58, 58, 58, p.data()), 158);
    // Nothing near enough (only a palette of 8-bit values can be that far):
    // colour 0.
    std::vector<uint8_t> far(768, 200);
    EXPECT_EQ(nearestcreditcolour(1, 1, 1, far.data()), 0);
    // Entry 240 and above are not searched.
    std::vector<uint8_t> high(768, 63);
    high[3 * 245] = high[3 * 245 + 1] = high[3 * 245 + 2] = 30;
    EXPECT_NE(nearestcreditcolour(30, 30, 30, high.data()), 245);
}

TEST(Credits, SlotsRunFromDarkToBright) {
    std::vector<uint8_t> p = greypalette();
    initcredits(p.data());
    EXPECT_EQ(credits.grey[0], 101);
    EXPECT_EQ(credits.grey[19], 158);
    EXPECT_EQ(credits.blank, 17);
    EXPECT_EQ(credits.top, 0);
}

TEST(Credits, AfterTheLastLineTheWindowRunsEmpty) {
    std::vector<uint8_t> p = greypalette();
    initcredits(p.data());
    std::vector<uint8_t> area(size_t(creditw) * credith);
    int rows = fontrows ? fontrows : 11;
    // 17 blanks and 65 lines, each rows pixels, after the first 2 x rows.
    int steps = 0;
    while (credits.top < creditcount && credits.blank != 20 && steps < 100000) {
        creditstep(area.data());
        ++steps;
        if (credits.top == 0 && credits.blank == 20) break;
    }
    EXPECT_EQ(credits.top, 0);
    EXPECT_EQ(credits.blank, 20);
    EXPECT_EQ(credits.offset, 0);
    EXPECT_EQ(steps, 2 * rows + (17 + 65 - 1) * rows);
    EXPECT_EQ(std::string(creditlines[0]).find("KELVORIN") != std::string::npos, true);
}

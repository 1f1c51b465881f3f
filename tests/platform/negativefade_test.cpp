// The whole-palette fade from the negative that follows the intro films.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/fade.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"

// The fade after the films: from the negative, one unit per write, over
// entries 0-247 only (the cursor's colours above them are left alone).
TEST(NegativeFade, TheNegativeFadeStepsOneUnitAtATime) {
    std::vector<uint8_t> palette(768);
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i * 7 % 64);
    palette[30] = 10, palette[31] = 50, palette[32] = 5;  // entry 10
    palette[0] = 0, palette[1] = 63, palette[2] = 32;     // entry 0: the longest way
    const auto steps = negativefadesteps(palette.data());
    ASSERT_EQ(steps.size(), 66u);  // the negative, 64 steps, the palette
    for (const auto& s : steps) ASSERT_EQ(s.size(), size_t(negativefadeentries) * 3);
    EXPECT_EQ(steps[0][30], 53);
    EXPECT_EQ(steps[0][31], 13);
    EXPECT_EQ(steps[0][32], 58);
    for (size_t k = 1; k < steps.size(); ++k)
        for (size_t i = 0; i < steps[k].size(); ++i) {
            const int before = steps[k - 1][i], now = steps[k][i], target = palette[i];
            ASSERT_LE(std::abs(now - target), std::abs(before - target)) << k << " " << i;
            ASSERT_LE(std::abs(now - before), 1) << k << " " << i;
        }
    for (size_t i = 0; i < steps[64].size(); ++i) ASSERT_EQ(steps[64][i], palette[i]) << i;
    EXPECT_EQ(steps.back(), std::vector<uint8_t>(palette.begin(), palette.begin() + negativefadeentries * 3));
}

TEST(NegativeFade, TheNegativeFadeLeavesTheCursorColours) {
    machine::resetfortest();
    const uint8_t cursor[3] = {1, 2, 3};
    writedac(250, 1, cursor);
    std::vector<uint8_t> palette(768, 40);
    fadefromnegative(palette.data());
    const machine::rgb6 kept = machine::dacentry(250), faded = machine::dacentry(10);
    EXPECT_EQ(kept.r, 1);
    EXPECT_EQ(kept.g, 2);
    EXPECT_EQ(kept.b, 3);
    EXPECT_EQ(faded.r, 40);
    EXPECT_EQ(faded.b, 40);
}

/*
 * Pins the random generator to exact numbers, since the same seed has to give the same game.
 * seedrandom sets the shared randomseed, each randomint advances it and scales it to a value below
 * n, and mulmod does the large multiplication modulo 100000000. Each test seeds first, because the
 * state is global and carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include "world/random.h"

// 31419 x 31415821 ends in 53679999, and one more is the new seed 53680000. Its upper four digits,
// 5368, times 100 and divided by 10000 give 53.
TEST(WorldRandom, FirstDrawFromTheStartSeed) {
    seedrandom(31419);
    EXPECT_EQ(randomint(100), 53);
    EXPECT_EQ(randomseed, 53680000);
}

TEST(WorldRandom, SeedZeroGivesZeroThenThirtyOne) {
    seedrandom(0);
    EXPECT_EQ(randomint(100), 0);
    EXPECT_EQ(randomint(100), 31);
}

TEST(WorldRandom, OneAlwaysGivesZero) {
    seedrandom(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(randomint(1), 0);
}

TEST(WorldRandom, ZeroGivesZeroAndStillAdvances) {
    seedrandom(777);
    int32_t before = randomseed;
    // A draw with n = 0 still uses up one step, so the draws after it do not shift.
    EXPECT_EQ(randomint(0), 0);
    EXPECT_NE(randomseed, before);
}

TEST(WorldRandom, SameSeedSameSequence) {
    int a[50], b[50];
    seedrandom(424242);
    for (int& v : a) v = randomint(1000);
    seedrandom(424242);
    for (int& v : b) v = randomint(1000);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a[i], b[i]);
}

TEST(WorldRandom, ResultStaysBelowN) {
    seedrandom(0);
    for (int i = 0; i < 200000; ++i) ASSERT_LT(randomint(100), 100);
    seedrandom(99999999);
    for (int i = 0; i < 200000; ++i) ASSERT_LT(randomint(3), 3);
}

TEST(WorldRandom, MulmodMatchesWideArithmetic) {
    const int32_t cases[][2] = {{31419, 31415821}, {99999999, 31415821}, {1766000000, 31415821},
                                {0, 31415821},     {12345678, 87654321}, {10000, 10000}};
    for (auto& c : cases) {
        int64_t want = (static_cast<int64_t>(c[0]) * c[1]) % 100000000;
        EXPECT_EQ(mulmod(c[0], c[1]), want) << c[0] << " x " << c[1];
    }
}

TEST(WorldRandom, ClockSecondsAreAValidSeed) {
    seedrandom(1766000000);
    for (int i = 0; i < 1000; ++i) {
        int v = randomint(10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ASSERT_GE(randomseed, 0);
        ASSERT_LT(randomseed, 100000000);
    }
}

// Clock seeds stay the clock's seconds, and never turn negative past 2038.
TEST(WorldRandom, ClockSeedStaysNonNegative) {
    EXPECT_EQ(clockseed(946684800), 946684800);
    EXPECT_EQ(clockseed(2147483647), 2147483647);
    EXPECT_GE(clockseed(2147483648LL), 0);
    EXPECT_GE(clockseed(4102444800LL), 0);  // 2100
}

// The marks of letters other than 'c' and the column bits of a row.
#include <gtest/gtest.h>

#include "world/knownmarks.h"

// A row's columns are split over two 64-bit words, and h picks the word: column 70 is bit 70 - 64
// = 6 of word 1. Ranges include both ends, are cut to the chosen word, and give 0 when c0 lies
// above c1.
TEST(WorldKnownMarks, ColumnBitsOfEachWord) {
    const struct {
        int c0, c1, h;
        uint64_t bits;
    } cases[] = {
        {0, 74, 0, ~uint64_t(0)},       {0, 74, 1, (uint64_t(1) << 11) - 1},
        {3, 5, 0, 0x38},                {63, 64, 0, uint64_t(1) << 63},
        {63, 64, 1, 1},                 {70, 70, 1, uint64_t(1) << 6},
        {10, 5, 0, 0},                  {0, 20, 1, 0},
    };
    for (const auto& k : cases) EXPECT_EQ(columnbits(k.c0, k.c1, k.h), k.bits) << k.c0 << "-" << k.c1 << " " << k.h;
}

TEST(WorldKnownMarks, EveryLetterButCIsMarked) {
    knownmarks m;
    m.clearall(2);
    m.note(2, 1, 10, 70, 'c');
    EXPECT_EQ(m.bits[2][1][10][1], 0u);
    m.note(2, 1, 10, 70, 'm');
    m.note(2, 1, 10, 3, knowngoal);
    EXPECT_EQ(m.bits[2][1][10][1], uint64_t(1) << 6);
    EXPECT_EQ(m.bits[2][1][10][0], uint64_t(1) << 3);
    EXPECT_TRUE(m.anyrow(2, 1, 0, 10));
    EXPECT_FALSE(m.anyrow(2, 1, 11, 74));
    m.bits[2][1][10][1] = 0;
    m.clearrow(2, 1, 10);
    // The row's own mark sums up both words, so clearrow may drop it only when both are 0. Word 1
    // is emptied first, yet bit 3 of word 0 keeps the row marked.
    EXPECT_TRUE(m.rowmarked(2, 1, 10));  // the goal's bit is left in the row
    m.bits[2][1][10][0] = 0;
    m.clearrow(2, 1, 10);
    EXPECT_FALSE(m.anyrow(2, 1, 0, 74));
    m.markall(2);
    EXPECT_EQ(m.bits[2][4][74][1], ~uint64_t(0));
    EXPECT_TRUE(m.rowmarked(2, 4, 74));
}

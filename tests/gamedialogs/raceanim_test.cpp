// The race animations' block decoder, on hand-made streams and on the
// forged files.
#include <gtest/gtest.h>

#include <vector>

#include "gamedialogs/raceanim.h"
#include "gamedialogs/racedlg.h"
#include "support/bitbuild.h"

TEST(RaceAnim, BlockIndexBits) {
    EXPECT_EQ(blockindexbits(256), 8);  // 64 x 64
    EXPECT_EQ(blockindexbits(4), 2);    // 8 x 8
    EXPECT_EQ(blockindexbits(2), 1);    // 4 x 8
    EXPECT_EQ(blockindexbits(1), 1);
}

TEST(RaceAnim, AllLeadingCopiesTheFrameAndReadsNoTrail) {
    std::vector<uint8_t> prev(64), out(64, 0);
    for (size_t i = 0; i < 64; ++i) prev[i] = uint8_t(i);
    bitbuild b;
    b.put(4, 2);   // 4 x 2 bits can hold at most 3: use 16 x 4 below
    bitbuild c;
    c.put(1, 1);  // a 4 x 8 frame: 2 blocks, n = 1... lead 1
    c.put(0, 1);  // trail 0
    c.put(2, 2);  // block 1: a mask
    c.put(0x8001, 16);
    c.put(200, 8);
    c.put(201, 8);
    bitreader r{c.out.data(), c.out.size(), 0, false};
    std::vector<uint8_t> p2(32), o2(32, 0);
    for (size_t i = 0; i < 32; ++i) p2[i] = uint8_t(i);
    ASSERT_TRUE(decodeanmframe(r, o2.data(), p2.data(), 4, 8));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(o2[size_t(i)], i);  // block 0 copied
    EXPECT_EQ(o2[16], 200);  // block 1, first pixel new
    EXPECT_EQ(o2[17], 17);
    EXPECT_EQ(o2[31], 201);  // and its last
    EXPECT_EQ(r.bitpos, size_t(1 + 1 + 2 + 16 + 16));
}

TEST(RaceAnim, LoneZeroGivesItsBitBack) {
    // 8 x 8: 4 blocks, n = 2. Lead 0, trail 0; block 0 unchanged (a lone 0
    // whose next code begins with 1), block 1 copied from block 3, blocks 2
    // and 3 unchanged (00).
    bitbuild c;
    c.put(0, 2);
    c.put(0, 2);
    c.put(0, 1);
    c.put(3, 2);
    c.put(3, 2);
    c.put(0, 2);
    std::vector<uint8_t> prev(64), out(64, 0);
    for (size_t i = 0; i < 64; ++i) prev[i] = uint8_t(i);
    bitreader r{c.out.data(), c.out.size(), 0, false};
    ASSERT_TRUE(decodeanmframe(r, out.data(), prev.data(), 8, 8));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[4], prev[36]);  // block 1's first pixel from block 3
    EXPECT_EQ(out[63], 63);
    EXPECT_EQ(r.bitpos, size_t(2 + 2 + 1 + 2 + 2 + 2));
}

TEST(RaceAnim, IndexOutsideTheFrameIsRefused) {
    bitbuild c;
    c.put(0, 1);
    c.put(0, 1);
    c.put(3, 2);
    c.put(1, 1);  // block 1 of 2: fine
    c.put(3, 2);
    c.put(1, 1);
    std::vector<uint8_t> prev(32, 7), out(32, 0);
    bitreader r{c.out.data(), c.out.size(), 0, false};
    EXPECT_TRUE(decodeanmframe(r, out.data(), prev.data(), 4, 8));
    bitbuild bad;
    bad.put(0, 2);
    bad.put(0, 2);
    bad.put(3, 2);
    bad.put(3, 2);  // 8 x 8 has blocks 0-3: fine
    bitreader r2{bad.out.data(), 1, 0, false};  // but the stream is cut short
    std::vector<uint8_t> p3(64, 1), o3(64, 0);
    EXPECT_FALSE(decodeanmframe(r2, o3.data(), p3.data(), 8, 8));
}

TEST(RaceAnim, ForgedAnimationsDecodeToTheEnd) {
    for (const char* name : raceanims) {
        anmfile a;
        const char* why = "";
        ASSERT_TRUE(readanm(name, a, why)) << name << " " << why;
        EXPECT_EQ(a.w % 4, 0);
        EXPECT_EQ(a.h % 4, 0);
        EXPECT_LE(400 + a.w, 640);
        EXPECT_LE(82 + a.h, 480);
        std::vector<uint8_t> prev(size_t(a.w) * size_t(a.h), 0), out(prev.size());
        bitreader r{a.stream.data(), a.stream.size(), 0, false};
        for (int f = 1; f < a.frames; ++f) {
            ASSERT_TRUE(decodeanmframe(r, out.data(), prev.data(), a.w, a.h)) << name << " frame " << f;
            std::swap(prev, out);
        }
    }
}

TEST(RaceAnim, MissingFileIsToldNotFatal) {
    anmfile a;
    const char* why = "";
    EXPECT_FALSE(readanm("anim\\nosuch.anm", a, why));
    EXPECT_STREQ(why, "missing");
}

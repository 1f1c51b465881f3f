// The intro films' decoder: the literal runs, the block codes, and the
// forged films read to their ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "shell/introfilm.h"
#include "support/bitbuild.h"

namespace {


// Exercises the film decoder layer by layer: byte runs, move codes, then whole frames. A frame is
// built from a bit stream holding a code for each 8 by 8 block, a separate buffer of literal
// pixels, and the previous frame. The small tests pack their own bit streams, while the last one
// walks complete film files and swaps the two frame buffers after each picture.
std::vector<uint8_t> runs(std::vector<uint8_t> packed) {
    std::vector<uint8_t> out(100);
    out.resize(unpackruns(packed.data(), packed.size(), out.data(), out.size()));
    return out;
}

}  // namespace

TEST(IntroFilm, LiteralRuns) {
    // A byte of 224 or more repeats the byte before it, value minus 222 more times: 224 adds two
    // 5s to the first, and 255 adds 33 nines to make 34.
    EXPECT_EQ(runs({5, 224, 7}), (std::vector<uint8_t>{5, 5, 5, 7}));
    EXPECT_EQ(runs({9, 255}), std::vector<uint8_t>(34, 9));
    EXPECT_EQ(runs({1, 2, 3}), (std::vector<uint8_t>{1, 2, 3}));
    std::vector<uint8_t> small(4);
    EXPECT_EQ(unpackruns(std::vector<uint8_t>{9, 255}.data(), 2, small.data(), small.size()), 4u);  // cut
}

// Codes above 16 count backwards as 16 minus the code, so 17 gives -1 and 31 gives -15; 0 and 15
// stand for themselves.
TEST(IntroFilm, MoveOffsets) {
    EXPECT_EQ(moveoffset(17), -1);
    EXPECT_EQ(moveoffset(31), -15);
    EXPECT_EQ(moveoffset(15), 15);
    EXPECT_EQ(moveoffset(0), 0);
}

TEST(IntroFilm, AllZeroCodesShowThePreviousFrame) {
    const int w = 352, h = 16;
    std::vector<uint8_t> prev(size_t(w) * h), out(prev.size(), 0);
    for (size_t i = 0; i < prev.size(); ++i) prev[i] = uint8_t(i * 7);
    bitbuild codes;
    // 352 by 16 pixels make 44 by 2 blocks, each coded as a single 0 bit. No block takes new
    // pixels, so the literals can be null with length 0.
    for (int k = 0; k < 2 * 44; ++k) codes.put(0, 1);
    bitreader r{codes.out.data(), codes.out.size(), 0, false};
    ASSERT_TRUE(decodevcfframe(r, nullptr, 0, out.data(), prev.data(), w, h));
    EXPECT_EQ(out, prev);
}

TEST(IntroFilm, MovedAndNewBlocks) {
    const int w = 352, h = 16;
    std::vector<uint8_t> prev(size_t(w) * h), out(prev.size(), 0);
    // 352 leaves 101 over when divided by 251, so neighbouring rows differ and a copy from the
    // wrong row shows.
    for (size_t i = 0; i < prev.size(); ++i) prev[i] = uint8_t(i % 251);
    bitbuild codes;
    // Block 0: new pixels. Block 45 (row 1, column 1): from 1 row up and 8
    // columns left (a = 17, b = 24). The rest unchanged.
    codes.put(3, 2);
    for (int k = 1; k < 45; ++k) codes.put(0, 1);
    codes.put(2, 2);
    codes.put(17, 5);
    codes.put(24, 5);
    for (int k = 46; k < 88; ++k) codes.put(0, 1);
    std::vector<uint8_t> literals(64);
    for (int i = 0; i < 64; ++i) literals[size_t(i)] = uint8_t(200 + i % 20);
    bitreader r{codes.out.data(), codes.out.size(), 0, false};
    ASSERT_TRUE(decodevcfframe(r, literals.data(), literals.size(), out.data(), prev.data(), w, h));
    EXPECT_EQ(out[0], 200);
    // Literals fill a block row by row, eight to a row, so row 1, column 1 takes number 9, which
    // is 209.
    EXPECT_EQ(out[size_t(w) + 1], literals[9]);
    size_t at = size_t(8) * w + 8;
    EXPECT_EQ(out[at], prev[at - size_t(w) - 8]);
    // The block's last pixel is 7 rows and 7 columns in; moved by -1 row and -8 columns, its
    // source is 6 rows down and 1 column back.
    EXPECT_EQ(out[at + size_t(7) * w + 7], prev[at + size_t(6) * w - 1]);
}

TEST(IntroFilm, BlocksMovedOutsideOrMissingLiteralsAreRefused) {
    const int w = 352, h = 8;
    std::vector<uint8_t> prev(size_t(w) * h, 3), out(prev.size());
    bitbuild up;  // block 0 from one row above the frame
    up.put(2, 2);
    up.put(17, 5);
    up.put(0, 5);
    bitreader r{up.out.data(), up.out.size(), 0, false};
    EXPECT_FALSE(decodevcfframe(r, nullptr, 0, out.data(), prev.data(), w, h));
    bitbuild lit;  // new pixels with none in the stream
    lit.put(3, 2);
    bitreader r2{lit.out.data(), lit.out.size(), 0, false};
    EXPECT_FALSE(decodevcfframe(r2, nullptr, 0, out.data(), prev.data(), w, h));
}

TEST(IntroFilm, ForgedFilmsDecodeToTheEnd) {
    for (const char* name : {"cd\\scn1.vcf", "cd\\scn2.vcf"}) {
        FILE* f = machine::dosopen(name, "rb");
        ASSERT_NE(f, nullptr) << name;
        std::vector<uint8_t> head(778);
        ASSERT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
        auto le32 = [](const uint8_t* p) { return int(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24); };
        int w = le32(&head[768]), h = le32(&head[772]), frames = head[776] | head[777] << 8;
        EXPECT_EQ(w, 352);
        EXPECT_EQ(h % 8, 0);
        EXPECT_LE(h, 380);
        // The first frame has no predecessor in the file, so it is decoded against a flat 128.
        std::vector<uint8_t> prev(size_t(w) * size_t(h), 128), out(prev.size()), lit(prev.size() + 8000);
        for (int i = 0; i < frames; ++i) {
            uint8_t lens[8];
            ASSERT_EQ(std::fread(lens, 1, 8, f), 8u);
            // The first length covers the block codes alone and the second the whole frame, so the
            // packed literals are the s - l bytes after the codes.
            int l = le32(lens), s = le32(lens + 4);
            std::vector<uint8_t> data(static_cast<size_t>(s));
            ASSERT_EQ(std::fread(data.data(), 1, data.size(), f), data.size());
            size_t n = unpackruns(data.data() + l, size_t(s - l), lit.data(), lit.size());
            // Values from 224 up are run counts in the packed form, so no unpacked pixel may reach
            // them.
            for (size_t k = 0; k < n; ++k) ASSERT_LT(lit[k], 224);
            bitreader r{data.data(), size_t(l), 0, false};
            ASSERT_TRUE(decodevcfframe(r, lit.data(), n, out.data(), prev.data(), w, h)) << name << " " << i;
            // The frame just decoded becomes the reference for the next one, and the older buffer
            // is written over.
            std::swap(prev, out);
        }
        // The frame count and the lengths together must account for the file to its last byte.
        EXPECT_EQ(std::fgetc(f), EOF);
        std::fclose(f);
    }
}

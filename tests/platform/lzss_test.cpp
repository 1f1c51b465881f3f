// The picture decoder: its window model and the stream's word loading.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/lzss.h"
#include "platform/picbuf.h"

namespace {

using bytes = std::vector<uint8_t>;

// Builds streams by hand: fields packed into little-endian words from bit 31.
struct stream {
    bytes out;
    uint32_t cur = 0;
    int used = 0;
    stream& put(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            cur |= ((v >> i) & 1u) << (31 - used);
            if (++used == 32) word();
        }
        return *this;
    }
    void word() {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(cur >> (8 * i)));
        cur = 0;
        used = 0;
    }
    stream& literal(uint8_t b) { return put(0, 1).put(b, 8); }
    stream& copy(int pos, int len) { return put(1, 1).put(uint32_t(pos), 13).put(uint32_t(len - 3), 9); }
    bytes end() {
        put(1, 1).put(0, 22);
        if (used) word();
        word();  // the spare word
        return out;
    }
};

bytes decode(const bytes& s, uint32_t expected) {
    bytes out(expected, 0xEE);
    unpackinto(s.data(), uint32_t(s.size()), out.data(), expected);
    return out;
}

TEST(Lzss, CopyRepeatsTheOldWindowNotTheNewBytes) {
    bytes s{0x00, 0x02, 0xC0, 0x20, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(decode(s, 4), (bytes{0x41, 0x41, 0x03, 0x04}));
    // The same data through picbuf, twice: the window is reset each time.
    for (int pass = 0; pass < 2; ++pass) {
        unpack(s.data(), uint32_t(s.size()), 4);
        EXPECT_EQ(bytes(picbuf, picbuf + 4), (bytes{0x41, 0x41, 0x03, 0x04}));
    }
}

TEST(Lzss, InitialWindow) {
    uint8_t w[slidesize] = {};
    fillslide(w);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(w[k], uint8_t(k + 1)) << k;
    EXPECT_EQ(w[256], 3);
    EXPECT_EQ(w[257], 6);
    EXPECT_EQ(w[512], uint8_t(w[511] + 5));
    // Positions past 8191 stay zero until an append reaches them.
    bytes s = stream().literal(7).end();
    decode(s, 1);
    for (int k = 8192; k < slidesize; ++k) ASSERT_EQ(unpackwindow()[k], 0) << k;
}

TEST(Lzss, OneWordStreamDecodesNothing) {
    bytes s{0x12, 0x34, 0x56, 0x78};
    picbuf[0] = 9;
    unpack(s.data(), 4, 1);
    EXPECT_EQ(picbuf[0], 0);
    EXPECT_EQ(decode(s, 3), (bytes{0, 0, 0}));
}

TEST(Lzss, EndTokenStopsEvenWithDataAfterIt) {
    stream st;
    st.literal('x').put(1, 1).put(0, 22);  // the end, not at the end
    st.literal('y').literal('z');
    bytes s = st.end();
    EXPECT_EQ(decode(s, 3), (bytes{'x', 0, 0}));
}

TEST(Lzss, LengthField511Copies514) {
    bytes s = stream().copy(1, 514).end();
    bytes out = decode(s, 514);
    uint8_t w[slidesize] = {};
    fillslide(w);
    EXPECT_EQ(out, bytes(w + 1, w + 515));
    EXPECT_EQ(unpackposition(), 515u);
}

TEST(Lzss, WrapAfterACopyPast8191) {
    stream st;
    for (int i = 0; i < 8189; ++i) st.literal(uint8_t(i));  // position 1 -> 8190
    st.copy(100, 10);
    bytes s = st.end();
    uint8_t w[slidesize] = {};
    fillslide(w);
    bytes out = decode(s, 8189 + 10);
    EXPECT_EQ(unpackposition(), 8u);
    const uint8_t* win = unpackwindow();
    // Positions 8190-8199 hold the copy; 0-7 keep their old contents (the
    // fill at 0, the first literals after it): nothing moves to the start.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(win[8190 + k], out[8189 + k]);
    EXPECT_EQ(win[0], w[0]);
    for (int k = 1; k < 8; ++k) EXPECT_EQ(win[k], uint8_t(k - 1)) << k;
}

TEST(Lzss, LiteralAt8191WrapsToOne) {
    stream st;
    for (int i = 0; i < 8191; ++i) st.literal(uint8_t(i * 7));
    bytes s = st.end();
    decode(s, 8191);
    EXPECT_EQ(unpackposition(), 1u);
}

TEST(Lzss, AfterAWrapTheFirstPositionsAreStale) {
    // 8190 literals bring the position to 8191; a copy of 5 writes
    // 8191-8195 and wraps to 4. A copy from position 1 then reads the bytes
    // written there at the start, not the ones past 8191.
    stream st;
    for (int i = 0; i < 8190; ++i) st.literal(uint8_t(i % 200 + 1));
    st.copy(8000, 5).copy(1, 3);
    bytes s = st.end();
    bytes out = decode(s, 8190 + 5 + 3);
    EXPECT_EQ(unpackposition(), 7u);
    EXPECT_EQ(out[8195], out[0]);
    EXPECT_EQ(out[8196], out[1]);
    EXPECT_EQ(out[8197], out[2]);
}

TEST(Lzss, OutputIsCutAtTheExpectedLength) {
    bytes s = stream().copy(1, 100).end();
    bytes out(20, 0xEE);
    out.resize(30, 0xAA);  // guard bytes past the expected 20
    EXPECT_EQ(unpackinto(s.data(), uint32_t(s.size()), out.data(), 20), 20u);
    for (int k = 20; k < 30; ++k) EXPECT_EQ(out[k], 0xAA);
}

TEST(Lzss, TruncatedStreamIsZeroFilled) {
    stream st;
    for (int i = 0; i < 40; ++i) st.literal(uint8_t(i + 1));
    bytes s = st.end();
    bytes cut(s.begin(), s.begin() + 10);  // 2.5 words
    bytes out = decode(cut, 40);
    // The full words give 7 literals (a token starts only while the next
    // word lies in the data); the rest is zero.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(out[k], k + 1);
    for (int k = 7; k < 40; ++k) EXPECT_EQ(out[k], 0) << k;
}

TEST(Lzss, EmptyAndTinyDataAreHarmless) {
    EXPECT_EQ(decode(bytes{}, 5), bytes(5, 0));
    EXPECT_EQ(decode(bytes{0xFF}, 2), bytes(2, 0));
    unpack(nullptr, 0, 0);
    EXPECT_EQ(picbuf[0], 0);
}

TEST(Lzss, OversizedExpectedLengthIsCutAtPicbuf) {
    bytes s = stream().literal(1).end();
    unpack(s.data(), uint32_t(s.size()), picbufsize + 5000);
    EXPECT_EQ(picbuf[0], 1);
    EXPECT_EQ(picbuf[picbufsize - 1], 0);
}

}  // namespace

// The forge's LZSS encoder against the game's own decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "lzssenc.h"
#include "platform/lzss.h"

namespace {

using forge::bytes;

bytes decode(const bytes& stream, size_t n) {
    bytes out(n);
    unpackinto(stream.data(), uint32_t(stream.size()), out.data(), uint32_t(n));
    return out;
}

bytes randombytes(size_t n, uint32_t seed, int range = 256) {
    std::mt19937 g(seed);
    bytes b(n);
    for (auto& v : b) v = uint8_t(g() % uint32_t(range));
    return b;
}

struct roundtrip {
    const char* name;
    bytes image;
};

std::vector<roundtrip> cases() {
    std::vector<roundtrip> c;
    c.push_back({"empty", {}});
    c.push_back({"one byte", {42}});
    c.push_back({"random 640x480", randombytes(640 * 480, 1)});
    c.push_back({"flat 640x480", bytes(640 * 480, 0)});
    c.push_back({"flat 255", bytes(20000, 255)});
    c.push_back({"few colours", randombytes(100000, 2, 3)});
    // Exactly the initial window, then shifted copies of it: long matches
    // against the fill that straddle the wrap.
    {
        uint8_t w[slidesize] = {};
        fillslide(w);
        bytes b(w + 1, w + 8192);
        b.insert(b.end(), w + 5, w + 8000);
        b.insert(b.end(), w + 7000, w + 8192);
        bytes r = randombytes(30000, 3, 16);
        b.insert(b.end(), r.begin(), r.end());
        c.push_back({"window and wrap", b});
    }
    {
        // A repeating row pattern across several wraps.
        bytes b;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) b.push_back(uint8_t((x / 7 + y / 5) % 40 + 17));
        c.push_back({"stripes 640x480", b});
    }
    {
        // Runs that end right at and after position 8191.
        bytes b = randombytes(8185, 4);
        for (int i = 0; i < 2000; ++i) b.push_back(uint8_t(i % 3));
        c.push_back({"straddle", b});
    }
    return c;
}

TEST(LzssEncoder, RoundTripsThroughTheGameDecoder) {
    for (const roundtrip& r : cases()) {
        bytes s = forge::lzssencode(r.image);
        EXPECT_EQ(s.size() % 4, 0u) << r.name;
        EXPECT_EQ(decode(s, r.image.size()), r.image) << r.name;
        // Decoding asks no more than the stream makes: the end token is reached.
        bytes out(r.image.size() + 8, 0xAB);
        EXPECT_EQ(unpackinto(s.data(), uint32_t(s.size()), out.data(), uint32_t(out.size())), r.image.size())
            << r.name;
    }
}

TEST(LzssEncoder, LiteralStreamsAreValid) {
    for (const roundtrip& r : cases()) {
        if (r.image.size() > 50000) continue;
        bytes s = forge::lzssliterals(r.image.data(), r.image.size());
        EXPECT_EQ(decode(s, r.image.size()), r.image) << r.name;
    }
}

TEST(LzssEncoder, CompressesAndIsDeterministic) {
    bytes flat(640 * 480, 0);
    bytes s = forge::lzssencode(flat);
    EXPECT_LT(s.size(), 3000u);  // 514-byte copies of 23 bits each
    EXPECT_EQ(s, forge::lzssencode(flat));
}

TEST(LzssEncoder, EmptyImageIsTheEndTokenAndASpareWord) {
    bytes s = forge::lzssencode(bytes{});
    EXPECT_EQ(s, (bytes{0, 0, 0, 0x80, 0, 0, 0, 0}));
}

}  // namespace

// Picture sets: the head reader's checks, the palette it hands back, and
// decoding pictures from a set at any base.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "mediafiles.h"
#include "platform/gamepalette.h"
#include "platform/picbuf.h"
#include "platform/picture.h"
#include "videofixture.h"

namespace {

using namespace mediafiles;

// The process number keeps test programs running side by side from sharing a file.
std::string tmpname(const char* leaf) { return "testtmp" + std::to_string(getpid()) + "_" + leaf; }

// The order of the members matters: file is written before f opens it, and the destructor closes f
// before file's own destructor removes it. f is null if the open fails.
struct openset {
    tempfile file;
    FILE* f;
    openset(const char* leaf, const bytes& content) : file(tmpname(leaf), content), f(std::fopen(file.name.c_str(), "rb")) {}
    ~openset() {
        if (f) std::fclose(f);
    }
};

// Pixels step by 13 modulo 256, giving 1, 14, 27 for seed 1, so a shifted or repeated byte shows.
// They depend on the size and seed but not on x and y.
picture pic(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t seed = 1) {
    picture p{x, y, w, h, {}};
    for (int32_t i = 0; i < w * h; ++i) p.pixels.push_back(uint8_t(seed + i * 13));
    return p;
}

TEST(PictureSet, ReadsHeadersAndForcesBlackAndWhite) {
    bytes pal = palettebytes(30);
    openset s("a.fin", finset({pic(-5, 7, 4, 3), pic(0, 0, 10, 2)}, pal));
    ASSERT_TRUE(s.f);
    std::vector<finitem> items;
    uint8_t got[768] = {};
    ASSERT_EQ(readfinset(s.f, items, got, true), finstatus::ok);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].x, -5);
    EXPECT_EQ(items[0].y, 7);
    EXPECT_EQ(items[0].w, 4);
    EXPECT_EQ(items[0].h, 3);
    // The data begins after 7 + 768 + 4 = 779 bytes of head and 24 bytes for each of the two
    // items, at 827.
    EXPECT_EQ(items[0].offset, 779 + 48);
    EXPECT_EQ(items[1].offset, items[0].offset + items[0].size);
    EXPECT_EQ(got[0] + got[1] + got[2], 0);
    EXPECT_EQ(got[765], 255);
    EXPECT_EQ(got[767], 255);
    EXPECT_EQ(got[3], 30);
    EXPECT_EQ(std::ftell(s.f), 779 + 48);

    // The second picture is read before the first, so unpackfinitem must seek by the item's offset
    // and not rely on where the file stands.
    unpackfinitem(s.f, items[1], 0);
    EXPECT_EQ(bytes(picbuf, picbuf + 20), pic(0, 0, 10, 2).pixels);
    unpackfinitem(s.f, items[0], 0);
    EXPECT_EQ(bytes(picbuf, picbuf + 12), pic(0, 0, 4, 3).pixels);
}

TEST(PictureSet, WithoutTheFlagThePaletteIsLeftAlone) {
    openset s("b.fin", finset({pic(0, 0, 2, 2)}));
    uint8_t got[768];
    // 99 differs from the 7 that fills the file's palette, so any write would show.
    std::fill(got, got + 768, 99);
    std::vector<finitem> items;
    ASSERT_EQ(readfinset(s.f, items, got, false), finstatus::ok);
    EXPECT_EQ(got[0], 99);
    EXPECT_EQ(got[767], 99);
}

TEST(PictureSet, SetInsideALargerFileReadsFromItsBase) {
    bytes file(123, 0x55);
    bytes set = finset({pic(1, 2, 6, 5, 40)});
    file.insert(file.end(), set.begin(), set.end());
    openset s("c.fdg", file);
    // readfinset starts at the file's current position, but item offsets count from the set's
    // first byte. The base must be passed again when unpacking: 123 + 803 = 926 here.
    std::fseek(s.f, 123, SEEK_SET);
    std::vector<finitem> items;
    ASSERT_EQ(readfinset(s.f, items, nullptr, false), finstatus::ok);
    unpackfinitem(s.f, items[0], 123);
    EXPECT_EQ(bytes(picbuf, picbuf + 30), pic(0, 0, 6, 5, 40).pixels);
}

TEST(PictureSet, PutFinItemPlacesByTheCallerAndThePicture) {
    videotest::startup();
    openset s("p.fin", finset({picture{-5, 3, 4, 2, bytes(8, 77)}}));
    std::vector<finitem> items;
    ASSERT_EQ(readfinset(s.f, items, nullptr, false), finstatus::ok);
    // The caller's (10, 20) plus the picture's own (-5, 3) gives (5, 23), so its four columns are
    // 5 to 8.
    putfinitem(s.f, items[0], 0, 10, 20);
    uint8_t row[640];
    grabrect(row, 0, 23, 640, 24);
    EXPECT_EQ(row[4], 0);
    EXPECT_EQ(row[5], 77);  // 5 left of the caller's x
    EXPECT_EQ(row[8], 77);
    EXPECT_EQ(row[9], 0);
    // Half off the screen: the part on it is drawn, nothing else.
    putfinitem(s.f, items[0], 0, 3, 0);
    // Now x is 3 - 5 = -2, so columns 0 and 1 are the two that remain.
    grabrect(row, 0, 3, 640, 4);
    EXPECT_EQ(row[0], 77);
    EXPECT_EQ(row[1], 77);
    EXPECT_EQ(row[2], 0);
}

struct damage {
    const char* name;
    size_t at;  // byte to overwrite (from the start of the set)
    uint32_t value;
    finstatus expect;
};

// Offsets 779 to 799 are the six fields of the first item, four bytes apart: x, y, w, h, offset
// and size. The count sits before them at 775.
TEST(PictureSet, RejectsWhatTheFileCannotHold) {
    const damage cases[] = {
        {"magic", 0, 0x7473616C /* "last" -> "lasts" wrong */, finstatus::wrongformat},
        {"count beyond the file", 775, 1000, finstatus::damaged},
        {"negative count", 775, 0xFFFFFFFF, finstatus::damaged},
        {"x beyond 16 bits", 779, 40000, finstatus::damaged},
        {"y beyond 16 bits", 783, 0xFFFF0000, finstatus::damaged},
        {"zero width", 787, 0, finstatus::damaged},
        {"negative height", 791, 0xFFFFFFFE, finstatus::damaged},
        {"more than 640 x 480", 787, 641 * 480, finstatus::damaged},
        {"offset beyond the file", 795, 100000, finstatus::damaged},
        {"negative offset", 795, 0xFFFFFF00, finstatus::damaged},
        {"size beyond the file", 799, 5000, finstatus::damaged},
    };
    for (const damage& d : cases) {
        bytes set = finset({pic(0, 0, 3, 3), pic(0, 0, 2, 2)});
        if (d.at == 0) set[4] = 'x';
        else set32(set, d.at, d.value);
        // A height of 1 gives 307,680 pixels, just over the 640 x 480 = 307,200 allowed.
        if (d.at == 787 && d.value == 641 * 480) set32(set, 791, 1);
        openset s("d.fin", set);
        std::vector<finitem> items;
        EXPECT_EQ(readfinset(s.f, items, nullptr, false), d.expect) << d.name;
        EXPECT_TRUE(items.empty()) << d.name;
    }
    // Too short for the head at all.
    openset s("e.fin", bytes{'l', 'a', 's', 't', 'c', 'o', 'm', 1, 2});
    std::vector<finitem> items;
    EXPECT_EQ(readfinset(s.f, items, nullptr, false), finstatus::damaged);
}

TEST(PictureSet, BiggestPictureIsAccepted) {
    bytes set = finset({pic(0, 0, 1, 1)});
    set32(set, 787, 640);
    set32(set, 791, 480);
    // The declared size is checked against the file's length, so the file has to grow first. The
    // added zeros are not decoded, as the test stops at the headers.
    set.resize(set.size() + 400000, 0);  // room for the declared data
    set32(set, 799, 400000);
    openset s("f.fin", set);
    std::vector<finitem> items;
    EXPECT_EQ(readfinset(s.f, items, nullptr, false), finstatus::ok);
}

using PictureSetDeath = testing::Test;

TEST(PictureSetDeath, WrongMagicIsFatalAsWrongFormat) {
    bytes set = finset({pic(0, 0, 2, 2)});
    set[0] = 'X';
    openset s("g.fin", set);
    // EXPECT_EXIT matches its pattern against stderr, so the child redirects stdout there first.
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            readfinheader(s.f, nullptr, false, "dlgs\\g.fin");
        },
        testing::ExitedWithCode(1), "\nError opening wrong format");
}

TEST(PictureSetDeath, DamagedSetIsFatalWithItsName) {
    bytes set = finset({pic(0, 0, 2, 2)});
    // Fifty items would need 1200 bytes of headers, more than this file holds.
    set32(set, 775, 50);
    openset s("h.fin", set);
    // The first dot in the pattern stands for the backslash of the name passed in, which here
    // serves the message and not the opening.
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            readfinheader(s.f, nullptr, false, "dlgs\\h.fin");
        },
        testing::ExitedWithCode(1), "\nError opening dlgs.h\\.fin");
}

TEST(GamePalette, NearestColourRangeAndTies) {
    // The palette is global, so it is kept here and put back at the end for later tests.
    uint8_t saved[768];
    std::copy(gamepalette, gamepalette + 768, saved);
    // Red repeats every 64 entries, so 20, 84, 148 and 212 hold the same colour and the lowest
    // index must win.
    for (int i = 0; i < 256; ++i) {
        gamepalette[i * 3] = uint8_t(i % 64);
        gamepalette[i * 3 + 1] = 20;
        gamepalette[i * 3 + 2] = 40;
    }
    // Exact colour of entry 20; 30 and 40 equally near to a colour between
    // them (entries 30 and 40 hold red 30 and 40 of the same green, blue).
    EXPECT_EQ(nearestcolour(20, 20, 40), 20);
    // Full green pushes the whole range away from the colour asked for; entries 30 and 40 are then
    // brought back, each 5 away from red 35, and the lower one is expected.
    for (int i = 17; i <= 247; ++i) gamepalette[i * 3 + 1] = 63;
    gamepalette[30 * 3 + 1] = 0;
    gamepalette[40 * 3 + 1] = 0;
    gamepalette[30 * 3] = 30;
    gamepalette[40 * 3] = 40;
    EXPECT_EQ(nearestcolour(35, 0, 40), 30);
    // Black and white never fall outside 17-247, even with 0 and 255 exact.
    gamepalette[0] = gamepalette[1] = gamepalette[2] = 0;
    gamepalette[765] = gamepalette[766] = gamepalette[767] = 63;
    int b = nearestcolour(0, 0, 0), w = nearestcolour(63, 63, 63);
    EXPECT_GE(b, 17);
    EXPECT_LE(b, 247);
    EXPECT_GE(w, 17);
    EXPECT_LE(w, 247);
    std::copy(saved, saved + 768, gamepalette);
}

}  // namespace

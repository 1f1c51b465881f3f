/*
 * Programs the emulated palette through the VGA ports and checks what comes out: stored entries,
 * bytes read back from the port, and the colours of rendered pixels. The tests that look at pixels
 * first set mode 0x101, then put palette indexes in vram and convert a page into a 640 by 480
 * buffer of 0xRRGGBB values.
 */
#include <vector>

#include "machinetest.h"

using namespace machine;

class machinedac : public machinetest {};

namespace {
// The index goes first because it picks the entry that the next three data writes fill, in the
// order red, green, blue.
void writeentry(uint8_t i, uint8_t r, uint8_t g, uint8_t b) {
    outport(0x3C8, i);
    outport(0x3C9, r);
    outport(0x3C9, g);
    outport(0x3C9, b);
}
}  // namespace

TEST_F(machinedac, keepsthelowsixbits) {
    struct row {
        uint8_t written, stored;
    };
    // Bits 6 and 7 are dropped, not clamped: 0x41 is 65, and 65 & 63 leaves 1, while 64 leaves 0.
    for (row c : {row{0, 0}, row{63, 63}, row{64, 0}, row{255, 63}, row{0x7F, 63}, row{0x41, 1}}) {
        writeentry(7, c.written, c.written, c.written);
        rgb6 e = dacentry(7);
        EXPECT_EQ(e.r, c.stored) << int(c.written);
        EXPECT_EQ(e.g, c.stored);
        EXPECT_EQ(e.b, c.stored);
    }
}

TEST_F(machinedac, indexadvancesafterthreecomponentsandwraps) {
    outport(0x3C8, 255);
    // The index is set once. Three writes fill entry 255, then it wraps, so 4, 5 and 6 land in
    // entry 0.
    for (uint8_t v : {1, 2, 3, 4, 5, 6}) outport(0x3C9, v);
    EXPECT_EQ(dacentry(255).r, 1);
    EXPECT_EQ(dacentry(255).b, 3);
    EXPECT_EQ(dacentry(0).r, 4);
    EXPECT_EQ(dacentry(0).b, 6);
    // Read back through the read index.
    outport(0x3C7, 255);
    EXPECT_EQ(inport(0x3C9), 1);
    EXPECT_EQ(inport(0x3C9), 2);
    EXPECT_EQ(inport(0x3C9), 3);
    EXPECT_EQ(inport(0x3C9), 4);
}

TEST_F(machinedac, outputwidensthesixbits) {
    ASSERT_TRUE(vbesetmode(0x101));
    writeentry(5, 63, 32, 1);
    writeentry(6, 0, 0, 0);
    vram()[0] = 5;
    vram()[1] = 6;
    std::vector<uint32_t> f(640 * 480);
    shownframergb(f.data());
    EXPECT_EQ(f[0], 0xFF8204u);  // 63 -> 255, 32 -> 130, 1 -> 4
    EXPECT_EQ(f[1], 0u);
}

TEST_F(machinedac, pixelmaskselectstheshownentry) {
    ASSERT_TRUE(vbesetmode(0x101));
    writeentry(0x05, 10, 20, 30);
    writeentry(0x15, 40, 50, 60);
    writeentry(0x00, 1, 1, 1);
    vram()[0] = 0x15;
    std::vector<uint32_t> f(640 * 480);
    struct row {
        uint8_t mask;
        rgb6 seen;
    };
    // The mask is ANDed with the pixel before the lookup: 0x15 & 0x0F is 0x05, so the second row
    // shows that entry although vram still holds 0x15.
    for (row c : {row{0xFF, {40, 50, 60}}, row{0x0F, {10, 20, 30}}, row{0x00, {1, 1, 1}}}) {
        outport(0x3C6, c.mask);
        EXPECT_EQ(pixelmask(), c.mask);
        EXPECT_EQ(inport(0x3C6), c.mask);
        shownframergb(f.data());
        // Six bits widen to eight by repeating the top two bits at the bottom: 40 becomes 160 | 2,
        // which is 162.
        uint32_t want = uint32_t(c.seen.r << 2 | c.seen.r >> 4) << 16 | uint32_t(c.seen.g << 2 | c.seen.g >> 4) << 8 |
                        uint32_t(c.seen.b << 2 | c.seen.b >> 4);
        EXPECT_EQ(f[0], want) << int(c.mask);
    }
}

TEST_F(machinedac, pagergbreadsanypage) {
    ASSERT_TRUE(vbesetmode(0x101));
    writeentry(9, 63, 0, 0);
    vram()[327680 + 640 * 2 + 3] = 9;  // page 1, (3, 2)
    std::vector<uint32_t> f(640 * 480);
    pagergb(327680, f.data());
    EXPECT_EQ(f[640 * 2 + 3], 0xFF0000u);
    // Page 0 is still on display here, so the pixel drawn on page 1 must not show yet.
    shownframergb(f.data());
    EXPECT_EQ(f[640 * 2 + 3], 0u);
    // Row 512 times 640 bytes is 327680, the offset written above.
    ASSERT_TRUE(vbesetdisplaystart(0, 512));
    EXPECT_EQ(displaystart(), 327680u);
    shownframergb(f.data());
    EXPECT_EQ(f[640 * 2 + 3], 0xFF0000u);
}

/*
 * Checks the emulated video card as a program meets it through VBE and BIOS calls: the information
 * it reports, the modes it accepts, where the display starts and how many text rows there are.
 * Tests imitate other hardware by changing the shared description behind card() before making the
 * call, and leave it changed for the fixture's reset.
 */
#include "machinetest.h"

using namespace machine;

class machinevbe : public machinetest {};

TEST_F(machinevbe, thedefaultcardisthegamescard) {
    vbeinfo info = vbecontrollerinfo();
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.version, 0x0200);
    EXPECT_EQ(info.modelist, (std::vector<uint16_t>{0x101}));
    // Counted in blocks of 64 KB: 16 of them make the 1024 KB that vramsize reports below.
    EXPECT_EQ(info.totalmemory64k, 16);
    vbemode m;
    ASSERT_TRUE(vbemodeinfo(0x101, m));
    EXPECT_EQ(m.width, 640);
    EXPECT_EQ(m.height, 480);
    EXPECT_EQ(m.pitch, 640);
    EXPECT_EQ(m.bitsperpixel, 8);
    EXPECT_EQ(m.memorymodel, 4);
    EXPECT_EQ(m.attributes & 1, 1);
    EXPECT_FALSE(vbemodeinfo(0x103, m));
    EXPECT_EQ(vramsize(), 1024u * 1024);
}

TEST_F(machinevbe, configuredcards) {
    card().present = false;
    EXPECT_FALSE(vbecontrollerinfo().ok);
    vbemode m;
    EXPECT_FALSE(vbemodeinfo(0x101, m));
    EXPECT_FALSE(vbesetmode(0x101));

    // Starts again from the defaults, which brings back present and mode 0x101 before the next
    // changes.
    card() = vbecard{};
    card().memorykb = 512;
    card().displaystart = false;
    vbemode second;
    // The other fields keep their defaults, so the new mode differs in number, depth and memory
    // model.
    second.number = 0x111;
    second.bitsperpixel = 16;
    second.memorymodel = 6;
    card().modes.push_back(second);
    vbeinfo info = vbecontrollerinfo();
    // 512 KB divided by 64 is 8.
    EXPECT_EQ(info.totalmemory64k, 8);
    EXPECT_EQ(info.modelist, (std::vector<uint16_t>{0x101, 0x111}));
    ASSERT_TRUE(vbesetmode(0x101));
    EXPECT_GE(vramsize(), 2u * 327680);  // room for two pages whatever the card says
    EXPECT_FALSE(vbesetdisplaystart(0, 512));
}

TEST_F(machinevbe, modesetandtextmode) {
    EXPECT_FALSE(graphicsmode());
    EXPECT_EQ(biosgetmode(), 3);
    vram()[100] = 7;
    // The flag bits are removed before the mode is looked up: 0x4101 is 0x101 with bit 14 set, and
    // 0x8101 is 0x101 with bit 15.
    ASSERT_TRUE(vbesetmode(0x4101));  // with the linear-buffer bit
    EXPECT_TRUE(graphicsmode());
    EXPECT_EQ(vram()[100], 0);  // cleared
    vram()[100] = 7;
    ASSERT_TRUE(vbesetmode(0x8101));  // keep the memory
    EXPECT_EQ(vram()[100], 7);
    EXPECT_FALSE(vbesetmode(0x105));
    biossetmode(3);
    EXPECT_FALSE(graphicsmode());
    EXPECT_EQ(biosgetmode(), 3);
}

TEST_F(machinevbe, unsupportedmodeisrefused) {
    // Bit 0 of the attributes marks a mode as supported; the mode stays in the list but can no
    // longer be set.
    card().modes[0].attributes = 0;
    EXPECT_FALSE(vbesetmode(0x101));
    EXPECT_FALSE(graphicsmode());
}

TEST_F(machinevbe, displaystartandcrtc) {
    ASSERT_TRUE(vbesetmode(0x101));
    EXPECT_EQ(displaystart(), 0u);
    EXPECT_TRUE(vbesetdisplaystart(10, 10));
    // Row 10 times a pitch of 640, plus column 10.
    EXPECT_EQ(displaystart(), 6410u);
    EXPECT_TRUE(vbesetdisplaystart(0, 512));
    EXPECT_EQ(displaystart(), 327680u);
    // Registers 0x0C and 0x0D hold the high and low byte of the start address. They cover 16 bits,
    // so the comparison masks off the rest.
    outport(0x3D4, 0x0C);
    outport(0x3D5, 0x12);
    outport(0x3D4, 0x0D);
    outport(0x3D5, 0x34);
    EXPECT_EQ(displaystart() & 0xFFFF, 0x1234u);
}

TEST_F(machinevbe, dacwidthstaysatsixbits) {
    int answered = 0;
    ASSERT_TRUE(vbesetdacwidth(8, answered));
    // The call succeeds although 8 bits were refused, so a caller must scale its colours by the
    // width answered, not the one it asked for.
    EXPECT_EQ(answered, 6);
    card().present = false;
    EXPECT_FALSE(vbesetdacwidth(8, answered));
}

TEST_F(machinevbe, textrows) {
    EXPECT_EQ(biostextrows(), 25);
    settextrows(50);
    EXPECT_EQ(biostextrows(), 50);
    // Setting the text mode again undoes the 50 rows; loading the 8x8 font then brings them back,
    // as 400 scan lines hold 50 rows of 8.
    biossetmode(3);
    EXPECT_EQ(biostextrows(), 25);
    biosload8x8font();
    EXPECT_EQ(biostextrows(), 50);
}

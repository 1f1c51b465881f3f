// Finding the VESA BIOS, the page arithmetic and the choice of mode, on
// mode lists of our own and on configured virtual cards.
#include "videofixture.h"

namespace {

using namespace videotest;

// Sets the plain mode fields and leaves lastpage and pagebytes for calcpages to work out, either
// in the table test or through paged.
modeinfo mode(int w, int h, int bpl, int bpp, int model, uint16_t number = 0x101) {
    modeinfo m;
    m.number = number;
    m.width = w;
    m.height = h;
    m.bytesperline = bpl;
    m.bitsperpixel = bpp;
    m.memorymodel = model;
    return m;
}

struct pagecase {
    const char* name;
    modeinfo m;
    int32_t memkb;
    bool displaystart;
    // lastpage is the highest page index, so 0 means a single page. In the first case 640 * 480 =
    // 307200 bytes round up to 327680 (five steps of 64 KB), and 1048576 bytes hold three such
    // pages, hence 2.
    int32_t lastpage, pagebytes;
};

TEST(CalcPages, Table) {
    // In the planar cases a page takes its bytes from each of four planes, so a quarter of the
    // memory counts. For 320x200, 40 * 200 = 8000 rounds up to 8192, and 256 KB / 4 = 65536 holds
    // eight of those, which makes 7 the last page.
    const pagecase cases[] = {
        {"game mode, 1 MB", mode(640, 480, 640, 8, 4), 1024, true, 2, 327680},
        {"game mode, 640 KB", mode(640, 480, 640, 8, 4), 640, true, 1, 327680},
        {"game mode, 512 KB", mode(640, 480, 640, 8, 4), 512, true, 0, 327680},
        {"no display start", mode(640, 480, 640, 8, 4), 4096, false, 0, 327680},
        {"planar 640x480", mode(640, 480, 80, 4, 3), 1024, true, 3, 65536},
        {"planar without display start", mode(640, 480, 80, 4, 3), 1024, false, 0, 65536},
        {"planar 320x200 rounds to 8 KB", mode(320, 200, 40, 4, 3), 256, true, 7, 8192},
        {"planar 640x200 rounds to 16 KB", mode(640, 200, 80, 4, 3), 256, true, 3, 16384},
        {"planar 640x350 rounds to 32 KB", mode(640, 350, 80, 4, 3), 256, true, 1, 32768},
        {"16 bits", mode(640, 480, 1280, 16, 6), 1024, true, 0, 655360},
        {"no size", mode(0, 0, 0, 8, 4), 1024, true, 0, 0},
    };
    for (const pagecase& c : cases) {
        // Several cases expect 0, so the outputs start at -1 to show up a result that was not
        // written.
        int32_t last = -1, bytes = -1;
        calcpages(c.m, c.memkb, c.displaystart, last, bytes);
        EXPECT_EQ(last, c.lastpage) << c.name;
        EXPECT_EQ(bytes, c.pagebytes) << c.name;
    }
}

// Takes its own copy of the mode and lets calcpages write the page figures into it, with display
// start present.
modeinfo paged(modeinfo m, int32_t memkb = 1024) {
    calcpages(m, memkb, true, m.lastpage, m.pagebytes);
    return m;
}

TEST(PickVideoMode, TheLastQualifyingModeWins) {
    const modeinfo good1 = paged(mode(640, 480, 640, 8, 4, 0x101));
    const modeinfo good2 = paged(mode(640, 480, 640, 8, 4, 0x120));
    const modeinfo small = paged(mode(640, 480, 640, 8, 4, 0x121), 512);
    const modeinfo wide = paged(mode(800, 600, 800, 8, 4, 0x103));
    // 4096 KB leaves room for six pages of 655360 bytes, so this mode is turned down for its depth
    // and not for want of memory.
    const modeinfo deep = paged(mode(640, 480, 1280, 16, 6, 0x111), 4096);
    const modeinfo planar = paged(mode(640, 480, 640, 8, 3, 0x122), 4096);
    // The result is a position in the list, not a mode number.
    EXPECT_EQ(pickvideomode({good1, wide, good2, deep}), 2);
    // Position decides, not the number: 0x101 wins over 0x120 because it comes later, and the
    // one-page mode after it does not count.
    EXPECT_EQ(pickvideomode({good2, good1, small}), 1);
    EXPECT_EQ(pickvideomode({small, wide, deep, planar}), -1);
    EXPECT_EQ(pickvideomode({}), -1);
    EXPECT_TRUE(modequalifies(good1));
    EXPECT_FALSE(modequalifies(small));
}

class DisplayTest : public ::testing::Test {
protected:
    // The tests rewrite machine::card() at will, so each one has to start again from the default
    // card, whose list holds 0x101 alone.
    void SetUp() override {
        freshmachine();
        hooktimer(60);
    }
};

machine::vbemode cardmode(uint16_t number, int w = 640, int h = 480, int bpp = 8, int model = 4) {
    machine::vbemode m;
    m.number = number;
    m.width = uint16_t(w);
    m.height = uint16_t(h);
    // Bits are rounded up to whole bytes per pixel: 8 bits at 640 give a pitch of 640, 16 bits
    // give 1280.
    m.pitch = uint16_t(w * ((bpp + 7) / 8));
    m.bitsperpixel = uint8_t(bpp);
    m.memorymodel = uint8_t(model);
    return m;
}

TEST_F(DisplayTest, TheGameCardGivesTwoPagesOf327680) {
    // The return value is the VBE version word, major number in the high byte.
    EXPECT_EQ(detectvbe(1), 0x0200);
    EXPECT_EQ(vbememkb, 1024);
    EXPECT_EQ(displaystartok, 1);
    EXPECT_EQ(modelist[0], 0x101);
    EXPECT_EQ(modelist[1], 0xFFFF);
    EXPECT_FALSE(machine::graphicsmode());  // the test mode was put back

    choosevideomode();
    EXPECT_TRUE(machine::graphicsmode());
    EXPECT_EQ(xlimit, 639);
    EXPECT_EQ(ylimit, 479);
    EXPECT_EQ(scanpitch, 640);
    EXPECT_EQ(lastpage, 2);
    EXPECT_EQ(pagebytes, 327680);
    EXPECT_EQ(colourlimit, 0xFF);
    EXPECT_EQ(granshift, 0);
    // -1 is no bank number: straight after the mode is set no bank counts as mapped.
    EXPECT_EQ(mappedbank, -1);
    EXPECT_EQ(plotproc, &plot8);
    EXPECT_EQ(wipeproc, &wipe8);
    // Our machine shows its retrace: the calibration finds it.
    EXPECT_EQ(noretrace, 0);
    // This must be fatal, because a negative pacetimer would index outside timers on the next
    // line.
    ASSERT_GE(pacetimer, 0);
    const uint32_t period = timers[pacetimer].period;  // a packed field: copy it
    EXPECT_EQ(period, 2u);
}

TEST_F(DisplayTest, OfTwoQualifyingModesTheLaterIsSet) {
    // The 800x600 mode stands between the two good ones, so the search has to pass over it and go
    // on.
    machine::card().modes = {cardmode(0x101), cardmode(0x103, 800, 600), cardmode(0x130)};
    checkvbe();
    choosevideomode();
    // The BIOS call answers with the low byte of the mode number, 0x30 for 0x130 and 0x01 for
    // 0x101.
    EXPECT_EQ(machine::biosgetmode(), 0x30);
}

TEST_F(DisplayTest, Mode6AIsNeverQueried) {
    // By size and depth 0x6A would qualify, and being later it would win if it were queried.
    machine::card().modes = {cardmode(0x101), cardmode(0x6A)};
    checkvbe();
    EXPECT_EQ(modelist[0], 0x101);
    EXPECT_EQ(modelist[1], 0);  // its slot, which no query answers
    EXPECT_EQ(modelist[2], 0xFFFF);
    choosevideomode();
    EXPECT_EQ(machine::biosgetmode(), 0x01);
}

TEST_F(DisplayTest, ALongBiosListIsCutAtTheTerminatorSlot) {
    machine::card().modes.clear();
    for (uint16_t i = 0; i < 70; ++i) machine::card().modes.push_back(cardmode(uint16_t(0x200 + i), 320, 200));
    machine::card().modes.push_back(cardmode(0x101));  // beyond what the list keeps
    EXPECT_EQ(detectvbe(0), 0x0200);
    // Entries keep the card's order up to the slot before the last, and the last slot is kept for
    // the terminator.
    EXPECT_EQ(modelist[modelistmax - 2], 0x200 + modelistmax - 2);
    EXPECT_EQ(modelist[modelistmax - 1], 0xFFFF);
}

// Modes 0x13 and 0x12 are answered although the card lists 0x101 alone.
TEST_F(DisplayTest, QueryModeKnowsTheStandardModes) {
    modeinfo m;
    ASSERT_EQ(querymode(0x13, m), 1);
    EXPECT_EQ(m.width, 320);
    EXPECT_EQ(m.height, 200);
    EXPECT_EQ(m.bitsperpixel, 8);
    EXPECT_EQ(m.memorymodel, 4);
    ASSERT_EQ(querymode(0x12, m), 1);
    // 640 pixels at one bit per plane take 80 bytes.
    EXPECT_EQ(m.bytesperline, 80);
    EXPECT_EQ(m.memorymodel, 3);
    EXPECT_EQ(querymode(0x11, m), 0);
    EXPECT_EQ(querymode(0x00, m), 0);
}

TEST_F(DisplayTest, QueryModeRefusesUnsupportedAndReportsDirectColour) {
    machine::vbemode off = cardmode(0x105);
    off.attributes = 0;
    // The card claims memory model 4 for the 16-bit mode, yet querymode must answer 6, so the
    // depth overrules the card's model.
    machine::card().modes = {cardmode(0x101), off, cardmode(0x111, 640, 480, 16, 4)};
    modeinfo m;
    EXPECT_EQ(querymode(0x105, m), 0);
    EXPECT_EQ(querymode(0x999, m), 0);
    ASSERT_EQ(querymode(0x111, m), 1);
    EXPECT_EQ(m.memorymodel, 6);
    EXPECT_EQ(m.bitsperpixel, 16);
}

// Both modes report 16 bits on the card, and only the reserved bit tells them apart: 16 - 1 = 15.
TEST_F(DisplayTest, SixteenBitsWithOneReservedBitAreFifteen) {
    machine::vbemode fifteen = cardmode(0x110, 640, 480, 16, 6);
    fifteen.reservedmasksize = 1;
    machine::vbemode sixteen = cardmode(0x111, 640, 480, 16, 6);
    machine::card().modes = {fifteen, sixteen};
    modeinfo m;
    ASSERT_EQ(querymode(0x110, m), 1);
    EXPECT_EQ(m.bitsperpixel, 15);
    ASSERT_EQ(querymode(0x111, m), 1);
    EXPECT_EQ(m.bitsperpixel, 16);
}

// The shift is the power of two by which the granularity divides 64 KB: at 16 KB there are four
// steps to a bank, so the shift is 2.
TEST_F(DisplayTest, GranularityGivesTheBankShift) {
    const struct {
        uint16_t kb;
        int32_t shift;
    } cases[] = {{64, 0}, {32, 1}, {16, 2}, {4, 4}, {1, 6}};
    for (auto c : cases) {
        machine::vbemode m = cardmode(0x101);
        m.granularitykb = c.kb;
        machine::card().modes = {m};
        ASSERT_EQ(setvbemode(0x101), 1);
        EXPECT_EQ(granshift, c.shift) << c.kb;
    }
}

TEST_F(DisplayTest, FiftyTextRowsComeBack) {
    machine::settextrows(50);
    checkvbe();
    // Detection by itself must leave the 50 rows as they were.
    EXPECT_EQ(machine::biostextrows(), 50);
    choosevideomode();
    EXPECT_EQ(had50rows, 1);
    restoretextmode();
    EXPECT_FALSE(machine::graphicsmode());
    EXPECT_EQ(machine::biostextrows(), 50);
}

TEST_F(DisplayTest, TwentyFiveRowsStayTwentyFive) {
    checkvbe();
    choosevideomode();
    restoretextmode();
    EXPECT_EQ(had50rows, 0);
    EXPECT_EQ(machine::biostextrows(), 25);
}

using DisplayDeathTest = DisplayTest;

// The death tests use this as a regular expression searched for in the child's stderr, so its dots
// match any character.
const char* const notfound =
    "\nCould not find the required video mode\nPlease refer to README.md for possible solutions.";

void detectandchoose() {
    // Death tests look at stderr alone, so what the game prints on stdout has to be sent there. It
    // happens in the child process and leaves the test runner's own output as it is.
    stdouttostderr();
    checkvbe();
    choosevideomode();
}

TEST_F(DisplayDeathTest, A512KCardHasNoMode) {
    // 512 KB is 524288 bytes, room for one page of 327680, and one page is not enough.
    machine::card().memorykb = 512;
    EXPECT_EXIT(detectandchoose(), ::testing::ExitedWithCode(1), notfound);
}

TEST_F(DisplayDeathTest, ABiosWithoutDisplayStartHasNoMode) {
    // Without display start calcpages reports a last page of 0 however much memory there is, so
    // the mode fails like the one on the 512 KB card.
    machine::card().displaystart = false;
    EXPECT_EXIT(detectandchoose(), ::testing::ExitedWithCode(1), notfound);
}

TEST_F(DisplayDeathTest, NoQualifyingModeOnTheList) {
    machine::card().modes = {cardmode(0x103, 800, 600), cardmode(0x111, 640, 480, 16, 6)};
    EXPECT_EXIT(detectandchoose(), ::testing::ExitedWithCode(1), notfound);
}

TEST_F(DisplayDeathTest, NoVbeOrAnOldOneEndsTheGame) {
    const char* const needvbe =
        "\nKelvorin requires a VESA VBE 1.2 compatible SuperVGA.\nPlease refer to README.md for possible solutions.";
    machine::card().present = false;
    EXPECT_EXIT(detectandchoose(), ::testing::ExitedWithCode(1), needvbe);
    // The card has to be present again, or the run would end on its absence before the version 1.1
    // is looked at.
    machine::card().present = true;
    machine::card().version = 0x0101;
    EXPECT_EXIT(detectandchoose(), ::testing::ExitedWithCode(1), needvbe);
}

TEST_F(DisplayTest, Vbe12IsEnough) {
    // This is the lowest version that passes; the test above refuses 0x0101.
    machine::card().version = 0x0102;
    checkvbe();
    choosevideomode();
    EXPECT_EQ(lastpage, 2);
}

}  // namespace

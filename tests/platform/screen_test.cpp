// The pages, rectangle transfers, hidden redraws, retrace waits and palette
// writes.
#include <numeric>
#include <vector>

#include "videofixture.h"

namespace {

using namespace videotest;

constexpr int W = machine::screenw;
constexpr int H = machine::screenh;

// Byte i is seed + i * 7 + i / 13, cut to eight bits. Without the i / 13 part the run would repeat
// every 256 bytes, and a transfer off by 256 would still match.
std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 7 + i / 13);
    return v;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { startup(); }
};

TEST_F(ScreenTest, StartUpLeavesBothPagesBlackAndPageZeroDrawnAndShown) {
    // Paint both pages first: clearing must reach each of them.
    std::memset(machine::vram(), 9, machine::vramsize());
    clearpages();
    EXPECT_EQ(drawpage, 0);
    EXPECT_EQ(shownpage, 0);
    EXPECT_EQ(pageorigin, 0u);
    EXPECT_EQ(machine::displaystart(), 0u);
    for (size_t i = 0; i < framebytes; ++i) {
        ASSERT_EQ(page(0)[i], 0) << i;
        ASSERT_EQ(page(1)[i], 0) << i;
    }
}

// Page 0 is white and on show, so the black frame below comes from the pixel mask and not from an
// empty page. beginhiddendraw clears the mask and moves drawing to the other page; endhiddendraw
// shows that page and opens the mask again.
TEST_F(ScreenTest, AHiddenRedrawIsDarkAndEndsOnTheOtherPage) {
    std::vector<uint32_t> rgb(framebytes);
    uint8_t white[3] = {63, 63, 63};
    writedac(7, 1, white);
    fillarea(7, 0, 0, W, H);  // page 0, on show

    beginhiddendraw();
    EXPECT_EQ(hiddendraw, 1);
    EXPECT_EQ(drawpage, 1);
    EXPECT_EQ(shownpage, 0);
    EXPECT_EQ(machine::pixelmask(), 0);
    fillarea(7, 0, 0, 10, 10);  // lands on the hidden page
    EXPECT_EQ(page(1)[0], 7);
    machine::shownframergb(rgb.data());
    EXPECT_TRUE(std::all_of(rgb.begin(), rgb.end(), [](uint32_t c) { return c == 0; }));

    endhiddendraw();
    EXPECT_EQ(hiddendraw, 0);
    EXPECT_EQ(drawpage, 1);
    EXPECT_EQ(shownpage, 1);
    EXPECT_EQ(machine::pixelmask(), 0xFF);
    EXPECT_EQ(machine::displaystart(), uint32_t(pagebytes));  // line 512, pixel 0
    machine::shownframergb(rgb.data());
    EXPECT_EQ(rgb[0], 0xFFFFFFu & 0xFFFFFF);
    // Pixel 10 is the first one right of the 10 x 10 fill. Page 0 would be white here, so black
    // proves that page 1 is on show.
    EXPECT_EQ(rgb[10], 0u);

    // The next pair comes back to page 0.
    beginhiddendraw();
    EXPECT_EQ(drawpage, 0);
    endhiddendraw();
    EXPECT_EQ(shownpage, 0);
    EXPECT_EQ(machine::displaystart(), 0u);
}

// selectdrawpage redirects the fills but leaves drawpage alone, so selectdrawpage(drawpage) is the
// way back.
TEST_F(ScreenTest, SelectingAPageMovesOnlyWhereDrawingLands) {
    selectdrawpage(1);
    EXPECT_EQ(drawpage, 0);
    fillarea(4, 0, 0, 2, 1);
    EXPECT_EQ(page(1)[1], 4);
    selectdrawpage(drawpage);
    fillarea(5, 0, 0, 2, 1);
    EXPECT_EQ(page(0)[1], 5);
    EXPECT_EQ(page(1)[1], 4);
}

TEST_F(ScreenTest, GrabThenBlitIsAnIdentityOnEitherPage) {
    for (int p = 0; p < 2; ++p) {
        selectdrawpage(p);
        const auto screen = pattern(framebytes, uint8_t(p * 50 + 1));
        std::memcpy(activepage(), screen.data(), framebytes);
        std::vector<uint8_t> buf(size_t(120) * 77);
        grabrect(buf.data(), 250, 100, 370, 177);
        for (int y = 0; y < 77; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(buf[size_t(y) * 120 + size_t(x)], screen[size_t(100 + y) * W + size_t(250 + x)]);
        blitrect(buf.data(), 120, 77, 250, 100);
        EXPECT_EQ(0, std::memcmp(activepage(), screen.data(), framebytes)) << "page " << p;
    }
}

TEST_F(ScreenTest, BlitWritesZerosAndOnlyItsRectangle) {
    fillarea(5, 0, 0, W, H);
    std::vector<uint8_t> zeros(size_t(4) * 3, 0);
    blitrect(zeros.data(), 4, 3, 10, 20);
    int zero = 0;
    // The source's zeros are written like other colours, not treated as transparent. Counting over
    // the whole frame also catches strays outside the 4 x 3 rectangle.
    for (size_t i = 0; i < framebytes; ++i) zero += activepage()[i] == 0;
    EXPECT_EQ(zero, 12);
    EXPECT_EQ(activepage()[20 * W + 10], 0);
    EXPECT_EQ(activepage()[22 * W + 13], 0);
    EXPECT_EQ(activepage()[23 * W + 13], 5);
    EXPECT_EQ(page(1)[20 * W + 10], 0);  // from the start-up clear; not touched
}

TEST_F(ScreenTest, BlitSubrectSkipsTheSourceMargin) {
    // A 6 x 4 source with rows 10 apart: the window is its first 6 columns.
    std::vector<uint8_t> src(40);
    std::iota(src.begin(), src.end(), uint8_t(1));
    // The last argument is the bytes to skip after each row, not the row pitch: 6 + 4 = 10. Pixel
    // (5, 3) of the window therefore reads src[35], which holds 36.
    blitsubrect(src.data(), 6, 4, 100, 200, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(activepage()[size_t(200 + y) * W + size_t(100 + x)], 1 + y * 10 + x);
    EXPECT_EQ(activepage()[200 * W + 106], 0);
}

TEST_F(ScreenTest, FillAreaExcludesTheFarCorner) {
    fillarea(3, 5, 6, 8, 10);
    int n = 0;
    for (size_t i = 0; i < framebytes; ++i) n += activepage()[i] == 3;
    EXPECT_EQ(n, 3 * 4);
    EXPECT_EQ(activepage()[6 * W + 5], 3);
    EXPECT_EQ(activepage()[9 * W + 7], 3);
    fillarea(4, 5, 5, 5, 9);  // empty
    fillarea(4, 9, 5, 5, 9);  // inverted
    for (size_t i = 0; i < framebytes; ++i) ASSERT_NE(activepage()[i], 4);
}

TEST_F(ScreenTest, CursorTransfersTakeOddWidths) {
    const auto src = pattern(size_t(3) * 5, 40);
    // 637 + 3 = 640 and 475 + 5 = 480, so the rectangle ends exactly in the page's bottom right
    // corner. At three bytes a row, a copy in steps of two would miss or overrun a byte.
    cursorblit(src.data(), 3, 5, 637, 475);
    std::vector<uint8_t> back(src.size());
    cursorgrab(back.data(), 637, 475, 640, 480);
    EXPECT_EQ(back, src);
}

TEST_F(ScreenTest, TransfersOffThePageAreClippedToIt) {
    const auto src = pattern(size_t(4) * 4, 1);
#ifndef NDEBUG
    // Debug builds stop at such a call.
    EXPECT_DEATH(blitrect(src.data(), 4, 4, -2, -2), "outside the page");
    EXPECT_DEATH(fillarea(8, 600, 470, 700, 500), "outside the page");
    return;
#endif
    // Page 1 gets a colour that no later call here writes, so the loop further down finds any byte
    // that ran past the end of page 0.
    std::memset(page(1), 6, framebytes);
    // Top left: only the bottom-right 2 x 2 of the source lands.
    blitrect(src.data(), 4, 4, -2, -2);
    EXPECT_EQ(activepage()[0], src[2 * 4 + 2]);
    EXPECT_EQ(activepage()[1], src[2 * 4 + 3]);
    EXPECT_EQ(activepage()[W], src[3 * 4 + 2]);
    EXPECT_EQ(activepage()[2], 0);
    // Across the right edge: nothing wraps onto the next row.
    blitrect(src.data(), 4, 4, 638, 10);
    EXPECT_EQ(activepage()[10 * W + 638], src[0]);
    EXPECT_EQ(activepage()[10 * W + 639], src[1]);
    EXPECT_EQ(activepage()[11 * W + 0], 0);
    // Past the bottom: the next page is never reached.
    blitrect(src.data(), 4, 4, 100, 478);
    fillarea(8, 600, 470, 700, 500);
    fillarea(8, -5, -5, 0, 3);  // wholly off: nothing
    for (size_t i = 0; i < framebytes; ++i) ASSERT_EQ(page(1)[i], 6) << i;
    EXPECT_EQ(activepage()[479 * W + 639], 8);
    EXPECT_EQ(activepage()[0 * W + 0], src[10]);

    // A grab off the page fills only the part that was on it.
    std::vector<uint8_t> buf(16, 0xEE);
    // The buffer keeps the pitch of the 4 columns asked for, so the four pixels on the page land
    // in buf[0], [1], [4] and [5]. Packed to the clipped width, row 479 would have started at
    // buf[2].
    grabrect(buf.data(), 638, 478, 642, 482);
    EXPECT_EQ(buf[0], activepage()[478 * W + 638]);
    EXPECT_EQ(buf[2], 0xEE);
    EXPECT_EQ(buf[8], 0xEE);
}

TEST_F(ScreenTest, ShowPageWithoutASecondPageDoesNothing) {
    // With lastpage at 0 there is no page to flip to and the display start stays put. The
    // hidden-draw pair must still open the pixel mask again, or the screen would stay dark.
    lastpage = 0;
    showpage(1);
    EXPECT_EQ(machine::displaystart(), 0u);
    beginhiddendraw();
    endhiddendraw();
    EXPECT_EQ(machine::displaystart(), 0u);
    EXPECT_EQ(machine::pixelmask(), 0xFF);
}

TEST_F(ScreenTest, RetraceOffReturnsAtOnce) {
    retraceoff = 1;
    const uint64_t before = machine::nowus();
    const uint64_t ticks = machine::tickcount();
    syncretrace();
    EXPECT_EQ(machine::nowus(), before);
    EXPECT_EQ(machine::tickcount(), ticks);
}

TEST_F(ScreenTest, WithoutARetraceTheWaitIsOneTick) {
    freetimer(pacetimer);
    // A pacing timer with a period of one tick makes the wait one tick long. The first syncretrace
    // uses up the tick already begun, so the second measures a whole one.
    pacetimer = newtimer(1);
    noretrace = 1;
    syncretrace();  // lands on a tick boundary
    const uint64_t ticks = machine::tickcount();
    syncretrace();
    EXPECT_EQ(machine::tickcount(), ticks + 1);
}

TEST_F(ScreenTest, TheWaitEndsAtTheEndOfARetrace) {
    const uint64_t before = machine::retracecount();
    syncretrace();
    // Bit 3 of port 0x3DA is set during vertical retrace, so a clear bit means the wait ran past
    // the retrace and not just to its start.
    EXPECT_EQ(machine::inport(0x3DA) & 0x08, 0);
    EXPECT_GE(machine::retracecount(), before + 1);
    EXPECT_LE(machine::retracecount(), before + 2);
}

TEST_F(ScreenTest, WriteDacKeepsSixBitsAndStopsAtEntry255) {
    uint8_t triples[30];
    for (int i = 0; i < 30; ++i) triples[i] = uint8_t(0x40 + i);
    const machine::rgb6 zero = machine::dacentry(0);
    // Entries stop at 255, so six of the ten are written, from the first 18 bytes. Masking with
    // 0x3F turns 0x40 + i into i: entry 250 starts with 0 and 1, and the blue of entry 255 is 17.
    writedac(250, 10, triples);
    EXPECT_EQ(machine::dacentry(250).r, 0x00);
    EXPECT_EQ(machine::dacentry(250).g, 0x01);
    EXPECT_EQ(machine::dacentry(255).b, (0x40 + 17) & 0x3F);
    EXPECT_EQ(machine::dacentry(0).r, zero.r);  // no wrap to entry 0
    EXPECT_EQ(machine::dacentry(0).g, zero.g);
}

}  // namespace

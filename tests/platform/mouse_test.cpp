/*
 * Drives the software cursor end to end: reports go in through mouseisr or machine::mouseevent,
 * readers such as trackmouse and readclick turn them into the global mouse state, and the results
 * are read back from the screen's pixels. Cursor tests swap in plain solid frames, so counting the
 * pixels that differ from the ground reveals trails, ghosts and wrong clipping. A second group
 * feeds whole and spoiled cursor files to loadcursors, and a third runs startmouse with the real
 * file. The state is global, so each fixture resets it before and after a test, and the order
 * save, draw, restore matters throughout.
 */
#include "platform/mouse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/timer.h"

namespace {

// The frames' colours run from 248 to 254, so no cursor pixel can be mistaken for this one.
constexpr uint8_t ground = 7;  // the screen's colour under the cursor

// A frame of solid rows (0x0B w ... 0x00) in one colour; with a hole, the
// middle of every row but the first and last is a skip.
cursorframe solidframe(int w, int h, uint8_t colour, int xoff = 0, int yoff = 0, bool hole = false) {
    // A row is a list of runs closed by 0x00: 0x0B, a count and that many colours, or 0x17 and a
    // count of pixels to skip. With a hole and w = 8, a middle row is 0x0B 1 c, 0x17 6, 0x0B 1 c,
    // 0x00, which still adds up to 8 pixels.
    cursorframe f;
    f.xoff = xoff;
    f.yoff = yoff;
    f.w = w;
    f.h = h;
    for (int r = 0; r < h; ++r) {
        // The hole needs at least one pixel between the two borders, so frames up to 2 wide stay
        // solid.
        if (hole && r > 0 && r < h - 1 && w > 2) {
            f.data.insert(f.data.end(), {0x0B, 1, colour, 0x17, uint8_t(w - 2), 0x0B, 1, colour});
        } else {
            f.data.push_back(0x0B);
            f.data.push_back(uint8_t(w));
            f.data.insert(f.data.end(), size_t(w), colour);
        }
        f.data.push_back(0x00);
    }
    // Taken last, when the rows are complete, because fileof writes this field into the file as it
    // stands.
    f.size = int32_t(f.data.size());
    return f;
}

// The right and bottom edges given to cursorgrab are exclusive, so x + 1 and y + 1 fetch exactly
// one byte.
uint8_t pixel(int x, int y) {
    uint8_t p = 0;
    cursorgrab(&p, x, y, x + 1, y + 1);
    return p;
}

void fillscreen(uint8_t colour) {
    std::vector<uint8_t> row(machine::screenw, colour);
    for (int y = 0; y < machine::screenh; ++y) cursorblit(row.data(), machine::screenw, 1, 0, y);
}

// Pixels of the screen that are not the ground.
int marked() {
    // Reads the page selected for drawing, one row at a time. An 8 x 8 solid cursor fully on the
    // screen gives 64; more than that means a trail or a second cursor.
    std::vector<uint8_t> row(machine::screenw);
    int n = 0;
    for (int y = 0; y < machine::screenh; ++y) {
        cursorgrab(row.data(), 0, y, machine::screenw, y + 1);
        for (uint8_t p : row) n += p != ground;
    }
    return n;
}

// The game's mode on a fresh machine, without the clock; retrace waits
// return at once, so nothing here depends on time.
void startdisplay() {
    // Everything is reset before the mode is set, so no test inherits a page, palette or cursor
    // from the one before. The function returns void because ASSERT_EQ requires it.
    machine::resetfortest();
    resettimersfortest();
    resetdisplayfortest();
    resetdrawingfortest();
    resetscreenfortest();
    resetspritesfortest();
    resetmousefortest();
    detectvbe(0);
    // VBE mode 0x101 is 640 x 480 with one byte per pixel; the clipping tests' numbers rest on
    // that size.
    ASSERT_EQ(setvbemode(0x101), 1);
    clearpages();
    retraceoff = 1;
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        startdisplay();
        fillscreen(ground);
    }
    void TearDown() override { resetmousefortest(); }

    // Frames of w x h, each its own colour (frame i in 248 + i % 7).
    static void useframes(int w, int h, int xoff = 0, int yoff = 0, bool hole = false) {
        // The full number of frames is built because the tests index the set by pointerframe and
        // waitframe as well as by the busy frames. Frames next to each other differ in colour, so
        // one pixel tells which of them is on the screen.
        cursorframes.clear();
        for (int i = 0; i < cursorframesneeded; ++i)
            cursorframes.push_back(solidframe(w, h, uint8_t(248 + i % 7), xoff, yoff, hole));
        // The hot spot is the negated offset: with an offset of -3 the frame starts 3 pixels left
        // of the pointer, and the pointer lies on the frame's column 3.
        cursorhotx = -xoff;
        cursorhoty = -yoff;
        curcursor = pointerframe;
    }
    // The pointer moved by the driver, as its handler would store it.
    static void moveto(int x, int y, uint16_t buttons = 0) {
        // The driver counts eight units to a pixel, so x = 300 arrives as 2400. This stores the
        // report and draws nothing; a reader such as trackmouse must run before mousex changes.
        mouseisr(1, buttons, uint16_t(x * 8), uint16_t(y * 8));
    }
    // The cursor shown at (x, y), as startmouse leaves it.
    static void showat(int x, int y) {
        // The position comes first because saveunder clips against it, and the save comes before
        // the drawing, or the saved area would hold the cursor's own pixels and a later restore
        // would paint them back.
        placepointer(x, y);
        saveunder();
        drawcursor();
    }
    static uint8_t pointercolour() { return uint8_t(248 + pointerframe % 7); }
};

// At (636, 476) a 32 x 32 frame has 640 - 636 = 4 columns and 480 - 476 = 4 rows on the screen, so
// 16 pixels are marked. Clipping on these sides shrinks the saved size and leaves cursorclipx and
// cursorclipy at 0.
TEST_F(CursorTest, SavedAreaIsClippedAtTheRightAndBottom) {
    useframes(32, 32);
    placepointer(636, 476);
    saveunder();
    EXPECT_EQ(cursorsavew, 4);
    EXPECT_EQ(cursorsaveh, 4);
    EXPECT_EQ(cursorclipx, 0);
    EXPECT_EQ(cursorclipy, 0);
    drawcursor();
    EXPECT_EQ(marked(), 16);
}

// The 10 x 12 frame starts at (-3, -3), so 7 columns and 9 rows remain. The clip values hold the
// negative start, which tells the drawing how much of the frame to pass over.
TEST_F(CursorTest, NegativeOffsetsClipAtTheLeftAndTop) {
    useframes(10, 12, -3, -3);
    placepointer(0, 0);
    saveunder();
    EXPECT_EQ(cursorclipx, -3);
    EXPECT_EQ(cursorclipy, -3);
    EXPECT_EQ(cursorsavew, 7);
    EXPECT_EQ(cursorsaveh, 9);
    drawcursor();
    EXPECT_EQ(marked(), 7 * 9);
    // The clip does not stick: away from the edge the whole frame shows.
    restoreunder();
    placepointer(100, 100);
    saveunder();
    EXPECT_EQ(cursorclipx, 0);
    EXPECT_EQ(cursorclipy, 0);
    EXPECT_EQ(cursorsavew, 10);
}

// Nothing is drawn between the two saves, so no restore is needed. The second frame starts at 636
// - 3 = 633 and has 7 columns left, and the -3 from the first save must not carry over.
TEST_F(CursorTest, RightClipResetsAnEarlierLeftClip) {
    useframes(10, 10, -3, -3);
    placepointer(0, 0);
    saveunder();
    ASSERT_EQ(cursorclipx, -3);
    placepointer(636, 476);
    saveunder();
    EXPECT_EQ(cursorclipx, 0);
    EXPECT_EQ(cursorclipy, 0);
    EXPECT_EQ(cursorsavew, 640 - 633);
}

// The hole covers columns 51 to 56 and rows 61 to 66, so (53, 63) lies inside it and 64 - 36 = 28
// border pixels are drawn.
TEST_F(CursorTest, SkippedPixelsShowTheScreen) {
    useframes(8, 8, 0, 0, true);
    showat(50, 60);
    EXPECT_EQ(pixel(50, 60), pointercolour());
    EXPECT_EQ(pixel(53, 63), ground);
    EXPECT_EQ(marked(), 8 * 8 - 6 * 6);
}

// The count of 64 proves both halves of a move: the old place was restored and the cursor was
// drawn once at the new one.
TEST_F(CursorTest, TrackMouseMovesTheCursorWithoutTrails) {
    useframes(8, 8);
    showat(100, 100);
    moveto(300, 200);
    trackmouse();
    EXPECT_EQ(mousex, 300);
    EXPECT_EQ(mousey, 200);
    EXPECT_EQ(cursorlastx, 300);
    EXPECT_EQ(pixel(100, 100), ground);
    EXPECT_EQ(pixel(300, 200), pointercolour());
    EXPECT_EQ(marked(), 64);
}

// Bit 0 of the button word is the left button and bit 1 the right. With 2 in the word mouseright
// must read 1, not the masked value 2.
TEST_F(CursorTest, ButtonsReadAsZeroOrOne) {
    useframes(8, 8);
    showat(10, 10);
    moveto(10, 10, 3);
    trackmouse();
    EXPECT_EQ(mouseleft, 1);
    EXPECT_EQ(mouseright, 1);
    moveto(10, 10, 2);
    trackmouse();
    EXPECT_EQ(mouseleft, 0);
    EXPECT_EQ(mouseright, 1);
}

// The counter is stepped before the frame is shown, so the first call gives 1. Frame 5 is passed
// over and 19 wraps to 0: 1 to 4, then 6 to 19, then 0, 1, 2 make the 21 calls.
TEST_F(CursorTest, BusyAnimationSkipsFiveAndTrackMouseEndsIt) {
    useframes(8, 8);
    showat(100, 100);
    std::vector<int> shown;
    for (int i = 0; i < 21; ++i) {
        animatebusy();
        shown.push_back(curcursor);
    }
    std::vector<int> want{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2};
    EXPECT_EQ(shown, want);
    EXPECT_EQ(pixel(100, 100), uint8_t(248 + 2 % 7));
    trackmouse();
    EXPECT_EQ(curcursor, pointerframe);
    EXPECT_EQ(pixel(100, 100), pointercolour());
    EXPECT_EQ(marked(), 64);
}

// trackmouse ends a busy animation but must leave the wait symbol alone while still moving it;
// showpointer is what brings the pointer back.
TEST_F(CursorTest, WaitSymbolSurvivesTrackMouse) {
    useframes(8, 8);
    showat(100, 100);
    showwaitcursor(1);
    EXPECT_EQ(curcursor, waitframe);
    EXPECT_EQ(pixel(100, 100), uint8_t(248 + waitframe % 7));
    moveto(120, 100);
    trackmouse();
    EXPECT_EQ(curcursor, waitframe);
    showpointer();
    EXPECT_EQ(curcursor, pointerframe);
    EXPECT_EQ(pixel(120, 100), pointercolour());
    EXPECT_EQ(marked(), 64);
}

// While hidden, animatebusy must advance neither the frame nor its counter, or the animation would
// start partway through when next shown.
TEST_F(CursorTest, BusyAnimationOnlyWhileShown) {
    useframes(8, 8);
    showat(100, 100);
    cursoroff();
    animatebusy();
    EXPECT_EQ(curcursor, pointerframe);
    EXPECT_EQ(busyframe, 0);
    EXPECT_EQ(marked(), 0);
}

// cursoroff and cursoron count: two calls off take the level from 1 to -1, the first call on gives
// 0, which is still hidden, and the second gives 1 and draws.
TEST_F(CursorTest, HidingNests) {
    useframes(8, 8);
    showat(100, 100);
    cursoroff();
    EXPECT_EQ(marked(), 0);
    cursoroff();
    cursoron();
    EXPECT_EQ(cursorlevel, 0);
    EXPECT_EQ(marked(), 0);
    cursoron();
    EXPECT_EQ(cursorlevel, 1);
    EXPECT_EQ(pixel(100, 100), pointercolour());
    EXPECT_EQ(marked(), 64);
}

// A drop that ignored the level would draw a cursor that the caller has hidden.
TEST_F(CursorTest, LiftAndDropWhileHiddenDoNothing) {
    useframes(8, 8);
    showat(100, 100);
    cursoroff();
    liftcursor();
    dropcursor();
    EXPECT_EQ(marked(), 0);
}

// The 4 x 4 patch lies wholly under the 8 x 8 cursor. dropcursor has to save the area again; with
// the old save, moving away would put back the ground over the patch and (103, 103) would read 7
// instead of 33.
TEST_F(CursorTest, LiftAndDropKeepTheSavedAreaTrue) {
    useframes(8, 8);
    showat(100, 100);
    liftcursor();
    std::vector<uint8_t> spot(4 * 4, 33);
    cursorblit(spot.data(), 4, 4, 102, 102);  // drawn under the lifted cursor
    dropcursor();
    moveto(200, 200);
    trackmouse();
    EXPECT_EQ(pixel(103, 103), 33);
    EXPECT_EQ(pixel(100, 100), ground);
}

// cursoron must save under the new position and record it in cursorlastx. If the old save stayed
// in force, the next move would restore around (100, 100) and leave a cursor behind at (200, 150).
TEST_F(CursorTest, NoGhostWhenShownAgainElsewhere) {
    useframes(8, 8);
    showat(100, 100);
    cursoroff();
    moveto(200, 150);
    trackmouse();  // hidden: nothing is drawn
    EXPECT_EQ(marked(), 0);
    cursoron();
    EXPECT_EQ(pixel(200, 150), pointercolour());
    EXPECT_EQ(cursorlastx, 200);
    moveto(300, 300);
    trackmouse();
    EXPECT_EQ(pixel(200, 150), ground);
    EXPECT_EQ(pixel(300, 300), pointercolour());
    EXPECT_EQ(marked(), 64);
}

// readmouse updates the position without touching the screen, so the pointer moves between lift
// and drop. The drop has to save and draw at the new place for the next move to erase the right
// area.
TEST_F(CursorTest, NoGhostAfterADropElsewhere) {
    useframes(8, 8);
    showat(100, 100);
    liftcursor();
    moveto(200, 150);
    readmouse();
    dropcursor();
    moveto(300, 300);
    trackmouse();
    EXPECT_EQ(marked(), 64);
    EXPECT_EQ(pixel(300, 300), pointercolour());
}

// The drawing goes to the other page and endhiddendraw brings that page into view. Doing it twice
// covers both directions of the switch, as a leftover cursor would show up when its page is used
// again.
TEST_F(CursorTest, HiddenRedrawLeavesNoTrailOnEitherPage) {
    useframes(8, 8);
    showat(100, 100);
    beginhiddendraw();
    fillscreen(ground);  // the new screen, drawn out of sight
    moveto(250, 250);
    trackmouse();
    endhiddendraw();
    EXPECT_EQ(pixel(250, 250), pointercolour());
    EXPECT_EQ(marked(), 64);
    // The page shown before was left with the cursor lifted.
    int shown = drawpage;
    // marked reads the page selected for drawing, so the old page is selected for the count and
    // the shown one is put back before the next redraw.
    selectdrawpage(1 - shown);
    EXPECT_EQ(marked(), 0);
    selectdrawpage(shown);
    // And once more, back onto the first page.
    beginhiddendraw();
    fillscreen(ground);
    moveto(400, 300);
    trackmouse();
    endhiddendraw();
    EXPECT_EQ(pixel(400, 300), pointercolour());
    EXPECT_EQ(marked(), 64);
    moveto(10, 10);
    trackmouse();
    EXPECT_EQ(marked(), 64);
}

// A release followed by more reads does not clear the latch, while the position goes on following
// the pointer, here from 40 to 41. The caller consumes the click by writing 0.
TEST_F(CursorTest, ClickLatchStaysUntilCleared) {
    moveto(40, 50, 1);
    readclick();
    EXPECT_EQ(clicklatch, 1);
    EXPECT_EQ(clickx, 40);
    EXPECT_EQ(clicky, 50);
    moveto(41, 50, 0);
    for (int i = 0; i < 3; ++i) readclick();
    EXPECT_EQ(clicklatch, 1);
    EXPECT_EQ(clickx, 41);
    clicklatch = 0;
    readclick();
    EXPECT_EQ(clicklatch, 0);
}

// The raw position must be set along with the pixel one, or the next read would derive the old
// place from the driver's units again.
TEST_F(CursorTest, PlacePointerSetsEverything) {
    placepointer(17, 23);
    EXPECT_EQ(rawmousex, 17 * 8);
    EXPECT_EQ(rawmousey, 23 * 8);
    EXPECT_EQ(mousex, 17);
    EXPECT_EQ(mousey, 23);
}

// ------------------------------------------------------------ the cursor file

// Decodes a frame's rows; false when they are not w x h.
bool decode(const cursorframe& f, std::vector<int>& px) {
    // Pixels start as -1, so skipped ones stay apart from every colour value. A row fails if its
    // runs pass w or stop short of it, and at() throws if the data ends early.
    px.assign(size_t(f.w * f.h), -1);
    size_t at = 0;
    for (int r = 0; r < f.h; ++r) {
        int x = 0;
        for (;;) {
            uint8_t code = f.data.at(at++);
            if (code == 0) break;
            int n = f.data.at(at++);
            for (int i = 0; i < n; ++i, ++x) {
                if (x >= f.w) return false;
                if (code == 0x0B) px[size_t(r * f.w + x)] = f.data.at(at++);
            }
        }
        if (x != f.w) return false;
    }
    // Bytes left over after the last row are an error too, so the rows must use up the data
    // exactly.
    return at == f.data.size();
}

TEST(CursorFile, TheForgedSetIsWhatTheCursorNeeds) {
    machine::resetfortest();
    std::vector<cursorframe> frames;
    // Eight entries of three bytes, for colours 248 to 255.
    uint8_t pal[24];
    ASSERT_TRUE(loadcursors("spr\\m2.spr", pal, frames));
    ASSERT_EQ(frames.size(), 22u);
    for (size_t i = 0; i < frames.size(); ++i) {
        const cursorframe& f = frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(f.xoff, 0);
        EXPECT_EQ(f.yoff, 0);
        EXPECT_GE(f.w, 1);
        EXPECT_LE(f.w, 20);
        EXPECT_GE(f.h, 1);
        EXPECT_LE(f.h, 20);
        std::vector<int> px;
        ASSERT_TRUE(decode(f, px));
        int drawn = 0;
        for (int p : px) {
            if (p < 0) continue;
            ++drawn;
            EXPECT_GE(p, 248);
            EXPECT_LE(p, 254);
        }
        EXPECT_GT(drawn, 20);
    }
    std::vector<int> tip;
    decode(frames[pointerframe], tip);
    EXPECT_GE(tip[0], 248) << "the pointer's tip is its top-left pixel";
    // The busy frames differ from one another.
    for (int i = 0; i < 20; ++i) {
        // Frame 5 is not part of the busy animation, so 4 is compared with 6. Frame 19 has no busy
        // frame after it in the list, only the wrap to 0.
        if (i == 5 || i == 19) continue;
        int next = i == 4 ? 6 : i + 1;
        EXPECT_NE(frames[size_t(i)].data, frames[size_t(next)].data) << i;
    }
}

// A cursor file image from frames, as the forge lays it out.
std::vector<uint8_t> fileof(const std::vector<cursorframe>& frames, int32_t count) {
    // The seven letters and a 768-byte palette make 775 bytes, so the count starts at offset 775.
    // It is a parameter of its own, and each size is copied from the frame, so a header can
    // disagree with what follows.
    std::vector<uint8_t> f(775, 0);
    std::copy_n("sprites", 7, f.begin());
    auto put32 = [&](int32_t v) {
        // Low byte first; the cast to unsigned makes negative values come out as two's complement,
        // so -5 is written FB FF FF FF.
        for (int i = 0; i < 4; ++i) f.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    };
    put32(count);
    for (const cursorframe& fr : frames) {
        put32(fr.xoff);
        put32(fr.yoff);
        put32(fr.w);
        put32(fr.h);
        put32(fr.size);
        f.insert(f.end(), fr.data.begin(), fr.data.end());
    }
    return f;
}

struct badfile {
    const char* name;
    int count;     // frames in the header
    int badframe;  // index of the frame to spoil, or -1
    // A width of 0 keeps the frame's normal 8 x 8.
    int w, h;      // its header size
    int spoil;     // 0 none, 1 a bad code, 2 a short row, 3 cut the file short, 4 a wild offset
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const badfile& b, std::ostream* os) { *os << b.name; }

class CursorFileBad : public ::testing::TestWithParam<badfile> {};

TEST_P(CursorFileBad, IsRefused) {
    machine::resetfortest();
    const badfile& b = GetParam();
    std::vector<cursorframe> frames;
    for (int i = 0; i < 22; ++i) frames.push_back(solidframe(8, 8, 250));
    if (b.badframe >= 0) {
        cursorframe& f = frames[size_t(b.badframe)];
        if (b.w) f = solidframe(b.w, b.h, 250);
        if (b.spoil == 1) f.data[0] = 0x42;
        if (b.spoil == 4) f.xoff = -100000;
        // One row of two pixels under a header that still says 8 x 8. The size field is brought
        // into line so that the rows themselves are what the loader must object to.
        if (b.spoil == 2) {
            f.data = {0x0B, 2, 250, 250, 0x00};
            f.size = int32_t(f.data.size());
        }
    }
    std::vector<uint8_t> image = fileof(frames, b.count);
    // An 8 x 8 solid frame takes 8 x 11 = 88 bytes, so the last frame announces 88 with 83 left in
    // the file.
    if (b.spoil == 3) image.resize(image.size() - 5);
    const std::string name = std::string("cursortest_") + b.name + ".spr";
    FILE* out = std::fopen(name.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(image.data(), 1, image.size(), out);
    std::fclose(out);

    std::vector<cursorframe> got;
    uint8_t pal[24];
    EXPECT_FALSE(loadcursors(name.c_str(), pal, got));
    // The output must stay empty even when good frames come before the bad one, as with frame 21.
    EXPECT_TRUE(got.empty());
    std::remove(name.c_str());
}

// Each case breaks one rule in an otherwise good set of 22 frames. The sizes of 81 sit just past
// the 80 x 80 that loads below. The names become test names and file names, so they are plain
// letters.
INSTANTIATE_TEST_SUITE_P(Files, CursorFileBad,
                         ::testing::Values(badfile{"fewframes", 21, -1, 0, 0, 0},
                                           badfile{"negativecount", -5, -1, 0, 0, 0},
                                           badfile{"hugecount", 1 << 30, -1, 0, 0, 0},
                                           badfile{"toowide", 22, 3, 81, 4, 0},
                                           badfile{"tootall", 22, 21, 4, 81, 0},
                                           badfile{"badcode", 22, 5, 0, 0, 1},
                                           badfile{"shortrow", 22, 7, 0, 0, 2},
                                           badfile{"truncated", 22, -1, 0, 0, 3},
                                           badfile{"wildoffset", 22, 5, 0, 0, 4}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CursorFile, AGoodHandMadeFileLoads) {
    machine::resetfortest();
    std::vector<cursorframe> frames;
    for (int i = 0; i < 22; ++i) frames.push_back(solidframe(80, 80, 249));
    std::vector<uint8_t> image = fileof(frames, 22);
    // The palette starts at byte 7 and entry 248 at 7 + 248 * 3 = 751. It must come back as
    // pal[0], because loadcursors hands over the entries from 248 on.
    image[751] = 63;  // entry 248's red
    FILE* out = std::fopen("cursortest_good.spr", "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(image.data(), 1, image.size(), out);
    std::fclose(out);
    std::vector<cursorframe> got;
    uint8_t pal[24];
    EXPECT_TRUE(loadcursors("cursortest_good.spr", pal, got));
    EXPECT_EQ(got.size(), 22u);
    EXPECT_EQ(pal[0], 63);
    std::remove("cursortest_good.spr");
}

// loadcursors reports a missing file to its caller; ending the program over it is left to
// startmouse.
TEST(CursorFile, MissingFileIsNull) {
    machine::resetfortest();
    std::vector<cursorframe> got;
    uint8_t pal[24];
    EXPECT_FALSE(loadcursors("spr\\nosuch.spr", pal, got));
}

// ------------------------------------------------------------ start and stop

class StartMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        startdisplay();
        fillscreen(ground);
    }
    void TearDown() override {
        stopmouse();
        resetmousefortest();
    }
};

TEST_F(StartMouseTest, ShowsTheCursorAtTheCentreInItsColours) {
    ASSERT_EQ(startmouse(), 1);
    EXPECT_EQ(mousex, 320);
    EXPECT_EQ(mousey, 240);
    EXPECT_EQ(cursorlevel, 1);
    EXPECT_EQ(curcursor, pointerframe);
    EXPECT_EQ(cursorframes.size(), 22u);
    EXPECT_NE(pixel(320, 240), ground) << "the pointer's tip";
    for (int i = 0; i < 8; ++i) {
        machine::rgb6 e = machine::dacentry(248 + i);
        EXPECT_EQ(e.r, cursorpalette[i * 3]) << i;
        EXPECT_EQ(e.g, cursorpalette[i * 3 + 1]) << i;
        EXPECT_EQ(e.b, cursorpalette[i * 3 + 2]) << i;
    }
}

TEST_F(StartMouseTest, FollowsTheDriversEvents) {
    ASSERT_EQ(startmouse(), 1);
    // The position is in pixels here, unlike the eighths that mouseisr takes, and the event has to
    // pass through the handler startmouse installed.
    machine::mouseevent(123, 45, 1);
    trackmouse();
    EXPECT_EQ(mousex, 123);
    EXPECT_EQ(mousey, 45);
    EXPECT_EQ(mouseleft, 1);
    EXPECT_EQ(mouseright, 0);
    EXPECT_NE(pixel(123, 45), ground);
    EXPECT_EQ(pixel(320, 240), ground);
}

// A click let go before the game reads the mouse: trackmouse and readclick
// each see the button held once, then up.
TEST_F(StartMouseTest, AQuickClickIsSeenOnceByEachReader) {
    ASSERT_EQ(startmouse(), 1);
    for (unsigned bit : {1u, 2u}) {
        machine::mouseevent(100, 100, bit);
        // Polling after the press and again after the release delivers both before any reader
        // runs, so the current button state alone would show nothing.
        machine::poll();
        machine::mouseevent(100, 100, 0);
        machine::poll();
        trackmouse();
        EXPECT_EQ(mouseleft, bit == 1 ? 1 : 0) << bit;
        EXPECT_EQ(mouseright, bit == 2 ? 1 : 0) << bit;
        trackmouse();
        EXPECT_EQ(mouseleft, 0) << bit;
        EXPECT_EQ(mouseright, 0) << bit;
        // trackmouse has already used up its view of the click, yet readclick must still see it.
        // clicklatch needs clearing by hand between reads, while clickright drops to 0 by itself.
        clicklatch = 0;
        readclick();
        EXPECT_EQ(clicklatch, bit == 1 ? 1 : 0) << bit;
        EXPECT_EQ(clickright, bit == 2 ? 1 : 0) << bit;
        clicklatch = 0;
        readclick();
        EXPECT_EQ(clicklatch, 0) << bit;
        EXPECT_EQ(clickright, 0) << bit;
    }
}

TEST_F(StartMouseTest, NoDriverIsZero) {
    machine::setmousepresent(false);
    EXPECT_EQ(startmouse(), 0);
}

TEST(StartMouseDeath, AMissingCursorFileEndsTheProgram) {
    // The statement runs in a child process, so the change of folder does not reach the other
    // tests. Exit code 9 keeps a failed chdir apart from the expected 1.
    EXPECT_EXIT(
        {
            machine::resetfortest();
            resetmousefortest();
            std::filesystem::path empty = std::filesystem::temp_directory_path() / "kelvorin_nocursor";
            std::filesystem::create_directories(empty);
            if (chdir(empty.c_str()) != 0) std::exit(9);
            startmouse();
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace

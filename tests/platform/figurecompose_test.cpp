// Unit figures: which frames a design draws, where its layers go, and the
// composed figure against small golden pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"

namespace {

// A frame from rows of characters: '.' is clear, any other character is
// drawn in its own code.
spriteframe framefrom(const std::vector<std::string>& rows, int x = 0, int y = 0) {
    // Encodes each row as pairs of code and length, with the pixels after a copy, and closes it
    // with spriteend. "AB." becomes copy 2, A, B, skip 1, end. The width is taken from the first
    // row, so there must be at least one row and all must be equally long.
    spriteframe f;
    f.x = int8_t(x), f.y = int8_t(y);
    f.w = uint8_t(rows[0].size()), f.h = uint8_t(rows.size());
    for (const std::string& r : rows) {
        size_t i = 0;
        while (i < r.size()) {
            // A length is stored in one byte, so a run is cut at 255.
            size_t j = i;
            bool clear = r[i] == '.';
            while (j < r.size() && (r[j] == '.') == clear && j - i < 255) ++j;
            f.data.push_back(clear ? spriteskip : spritecopy);
            f.data.push_back(uint8_t(j - i));
            if (!clear)
                for (size_t k = i; k < j; ++k) f.data.push_back(uint8_t(r[k]));
            i = j;
        }
        f.data.push_back(spriteend);
    }
    return f;
}

// A set of 1 x 1 frames, frame i drawn in colour i + 1.
std::vector<spriteframe> numbered(int n, int x = 0, int y = 0) {
    std::vector<spriteframe> s;
    // Codes above 127 may turn negative as char, but framefrom casts them back to uint8_t, so
    // frame 137 still paints colour 138.
    for (int i = 0; i < n; ++i) s.push_back(framefrom({std::string(1, char(i + 1))}, x, y));
    return s;
}

class FigureTest : public ::testing::Test {
protected:
    static constexpr int W = 64, H = 8;
    std::vector<uint8_t> buf = std::vector<uint8_t>(W * H, 0);

    void SetUp() override {
        resetfiguresfortest();
        resetspritesfortest();
        // The sets are as long as the game's own, so the highest frame numbers can be reached and
        // the step past the end can be tested.
        figuresprites = numbered(138);
        weaponsprites = numbered(55);
        wizsprites = numbered(48);
        enginesprites = numbered(30);
        smallsprites = numbered(9, 3, 0);  // badges three pixels right of the figure
        drawbuf = buf.data(), drawwidth = W, drawheight = H;
    }
    void TearDown() override {
        freefiguresprites();
        resetfiguresfortest();
    }
    uint8_t at(int x, int y) const { return buf[size_t(y * W + x)]; }
};

struct layercase {
    const char* what;
    // 200 marks a layer that the design lacks. A weapon of 300 + n picks engine frame n, so 305
    // draws frame 5 in colour 6.
    int body, weapon, armour, extra;
    uint32_t flags;
    int figure;  // the colour at the figure's origin: frame + 1, or 0 for nothing
    int badge;   // the colour at the badge's place
};

// The parameter interface is added to FigureTest because TestWithParam would bring in
// ::testing::Test a second time.
class FigureLayers : public FigureTest, public ::testing::WithParamInterface<layercase> {};

TEST_P(FigureLayers, DrawsTheFrameOfTheDesign) {
    const layercase& c = GetParam();
    magictier[1] = 9;  // out of range: taken as 5
    // Wizard frames come in groups of six per race: race 3 at tier 2 is frame 3 * 6 + 2 = 20,
    // colour 21. Race 1, with its tier cut to 5, is frame 6 + 5 = 11, colour 12.
    magictier[3] = 2;
    drawfigure(c.body, c.weapon, c.armour, c.extra, 40, 2, c.flags);
    EXPECT_EQ(at(40, 2), c.figure) << c.what;
    EXPECT_EQ(at(43, 2), c.badge) << c.what;
}

// Bodies have 15 frames each, the bare one first and then one for each armour from 67 to 80. Body
// 4 starts at frame 60, colour 61, and armour 70 adds 4, which gives colour 65. Creature 81 is
// frame 120 and mount 65 frame 136. The badge frame is the race plus one, so race 5 shows colour
// 7. It is asked for by bit 0x10000000, while creatures and engines carry it without that bit.
INSTANTIATE_TEST_SUITE_P(
    Designs, FigureLayers,
    ::testing::Values(layercase{"body 4 in armour 70", 4, 200, 70, 200, 4, 65, 0},
                      layercase{"body 4 without armour", 4, 200, 200, 200, 4, 61, 0},
                      layercase{"armour outside 67-80 is no armour", 4, 200, 0, 200, 4, 61, 0},
                      layercase{"bodies 8-10 have no frames", 9, 200, 200, 200, 0, 0, 0},
                      layercase{"a creature carries its badge", 81, 200, 200, 200, 2, 121, 4},
                      layercase{"an engine alone, with the badge", 2, 305, 70, 64, 5, 6, 7},
                      layercase{"an engine past the set draws nothing", 2, 400, 200, 200, 1, 0, 0},
                      layercase{"wizard of race 3 at tier 2", 200, 20, 200, 200, 3, 21, 0},
                      layercase{"race byte 9 counts as race 0", 200, 20, 200, 200, 9, 1, 0},
                      layercase{"a tier above 5 is 5", 200, 20, 200, 200, 1, 12, 0},
                      layercase{"mount 65", 200, 200, 200, 65, 0, 137, 0},
                      layercase{"extra 0 is no mount", 200, 200, 200, 0, 0, 0, 0},
                      layercase{"weapon 8 at its offset", 200, 8, 200, 200, 0, 1, 0},
                      layercase{"weapon 62", 200, 62, 200, 200, 0, 55, 0},
                      layercase{"badge bits", 200, 8, 200, 200, 0x10000005, 1, 7},
                      layercase{"everything absent", 200, 200, 200, 200, 0x10000000, 0, 0}));

TEST_F(FigureTest, WeaponsGoToTheRacesOffsets) {
    // The middle index is the weapon less 8, so 10 belongs to weapon 18. Race 2 then draws it at
    // 40 - 3 = 37 and 2 + 4 = 6.
    weaponoffsets[2][10][0] = -3, weaponoffsets[2][10][1] = 4;
    drawfigure(200, 18, 200, 200, 40, 2, 2);
    EXPECT_EQ(at(37, 6), 11);
    drawfigure(200, 18, 200, 200, 20, 0, 1);  // race 1 has no offset set
    EXPECT_EQ(at(20, 0), 11);
}

TEST_F(FigureTest, MirroredAdvarBodiesMoveThirtyLeft) {
    // The mesh writes colour 0, which could not be seen on a cleared buffer, hence the background
    // of 250.
    std::fill(buf.begin(), buf.end(), 250);
    // Dithered and mirrored: the mesh of a 1 x 1 frame stores colour 0.
    drawfigure(2, 200, 200, 200, 40, 0, 0x00010106);
    // Bit 0x10000 mirrors, 0x100 dithers and the low byte is race 6. Mirroring takes the body from
    // x 40 to 10.
    EXPECT_EQ(at(10, 0), 0);
    EXPECT_EQ(at(40, 0), 250);
    std::fill(buf.begin(), buf.end(), 250);
    drawfigure(2, 200, 200, 200, 40, 0, 0x00000106);  // not mirrored: at its place
    EXPECT_EQ(at(40, 0), 0);
    EXPECT_EQ(at(10, 0), 250);
}

// The two mounts shift by different amounts when mirrored: 65 goes 15 to the left, 66 goes 10 to
// the right.
TEST_F(FigureTest, MirroredMountsShift) {
    drawfigure(200, 200, 200, 65, 40, 0, 0x00010000);
    EXPECT_EQ(at(25, 0), 137);
    drawfigure(200, 200, 200, 66, 40, 1, 0x00010000);
    EXPECT_EQ(at(50, 1), 138);
}

TEST_F(FigureTest, NoTargetDrawsNothing) {
    drawbuf = nullptr;
    drawfigure(4, 8, 70, 65, 0, 0, 0);  // must not crash
    SUCCEED();
}

TEST_F(FigureTest, SavesAndRestoresTheTarget) {
    savedrawtarget();
    uint8_t other[4];
    drawbuf = other, drawwidth = 2, drawheight = 2;
    // The target has to be put back before other, a local array, goes out of scope.
    restoredrawtarget();
    EXPECT_EQ(drawbuf, buf.data());
    EXPECT_EQ(drawwidth, W);
}

// Weapons run from 8 to 62, so 7 and 63 are the nearest values outside. The game ends with code 0
// here, not 1.
TEST(FigureDeath, IllegalWeaponEndsTheGame) {
    EXPECT_EXIT(drawfigure(0, 7, 200, 200, 0, 0, 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(drawfigureicon(0, 63, 200, 200, 0, 0, 0), ::testing::ExitedWithCode(0), "");
}

// ------------------------------------------------------------ golden pictures

std::vector<std::string> picture(const std::vector<uint8_t>& b, int w, int h) {
    // Turns a buffer back into the notation of framefrom, with colour 0 as a dot, so that a failed
    // comparison can be read as a picture.
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string r;
        for (int x = 0; x < w; ++x) r += b[size_t(y * w + x)] ? char(b[size_t(y * w + x)]) : '.';
        rows.push_back(r);
    }
    return rows;
}

class GoldenFigure : public FigureTest {
protected:
    std::vector<uint8_t> small = std::vector<uint8_t>(10 * 5, 0);
    void SetUp() override {
        // The base has to run first, because the lines below replace some of its frames and its
        // draw target.
        FigureTest::SetUp();
        figuresprites[0] = framefrom({"AB.", "A..", "AAA"});
        weaponsprites[0] = framefrom({"W.", "WW"}, 9, 9);  // its own offsets are not used
        weaponoffsets[0][0][0] = 4, weaponoffsets[0][0][1] = 0;
        smallsprites[1] = framefrom({"b"}, 7, 3);
        drawbuf = small.data(), drawwidth = 10, drawheight = 5;
    }
};

TEST_F(GoldenFigure, Plain) {
    // From 2,1 the weapon's offset of 4,0 puts it at 6,1 and the badge's own 7,3 puts it at 9,4.
    drawfigure(0, 8, 200, 200, 2, 1, 0x10000000);
    std::vector<std::string> want = {"..........", "..AB..W...", "..A...WW..", "..AAA.....", ".........b"};
    EXPECT_EQ(picture(small, 10, 5), want);
}

TEST_F(GoldenFigure, Mirrored) {
    // Body and weapon are each flipped within their own width, while their places and the badge
    // stay the same.
    drawfigure(0, 8, 200, 200, 2, 1, 0x10010000);
    std::vector<std::string> want = {"..........", "...BA..W..", "....A.WW..", "..AAA.....", ".........b"};
    EXPECT_EQ(picture(small, 10, 5), want);
}

TEST_F(GoldenFigure, ClippedAtTheTargetsEdge) {
    // The body's first column falls at x -1 and its third row at y 5, so both are lost. The weapon
    // keeps its place at -1 + 4 = 3.
    drawfigure(0, 8, 200, 200, -1, 3, 0);
    std::vector<std::string> want = {"..........", "..........", "..........", "B..W......", "...WW....."};
    EXPECT_EQ(picture(small, 10, 5), want);
}

TEST_F(GoldenFigure, IconAlignsToTheBodysTop) {
    figuresprites[0] = framefrom({"AB.", "A..", "AAA"}, 1, 2);  // drawn with its top at y
    weaponoffsets[0][0][0] = 5, weaponoffsets[0][0][1] = 3;      // from the figure's top: y - 2
    // The body's x offset still counts, 1 + 1 = 2, but its y offset of 2 is taken away from every
    // layer. The weapon therefore lands at 1 + 5 = 6 and 0 + 3 - 2 = 1.
    drawfigureicon(0, 8, 200, 200, 1, 0, 0);
    std::vector<std::string> want = {"..AB......", "..A...W...", "..AAA.WW..", "..........", ".........."};
    EXPECT_EQ(picture(small, 10, 5), want);
}

TEST_F(GoldenFigure, IconOfAnEngineCarriesTheBadge) {
    enginesprites[1] = framefrom({"EE", "EE"}, 3, 7);
    // The engine and the badge keep their x offsets of 3 and 7, but both start at row 1, whatever
    // their y offsets are. The badge appears although its flag bit is not set.
    drawfigureicon(200, 301, 200, 200, 0, 1, 0);
    std::vector<std::string> want = {"..........", "...EE..b..", "...EE.....", "..........", ".........."};
    EXPECT_EQ(picture(small, 10, 5), want);
}

// ------------------------------------------------------------ the step animation

int highlights = 0, steps = 0;
std::vector<int> highlightys;

class MoveTest : public FigureTest {
protected:
    void SetUp() override {
        machine::resetfortest();
        resettimersfortest();
        resetscreenfortest();
        FigureTest::SetUp();
        allocfigurebufs();
        retraceoff = 1;
        // The counters are globals, as the hooks below capture nothing, so they would carry over
        // from one test to the next.
        highlights = steps = 0;
        highlightys.clear();
        moveanimhighlight = [](int32_t, int32_t y, uint8_t*, int32_t, int32_t) {
            ++highlights;
            highlightys.push_back(y);
        };
        moveanimstep = [] { ++steps; };
    }
    void TearDown() override {
        // The buffers from allocfigurebufs are given back here, since the base knows nothing of
        // them.
        freefigurebufs();
        FigureTest::TearDown();
    }
};

TEST_F(MoveTest, UpwardStepShowsEighteenFramesWithNineWaits) {
    uint8_t* before = drawbuf;
    animatemove(4, 200, 200, 200, 10, 10, '8', 108, 144, 36, 72, 4);
    // The highlight moves from y 72 to 38 in 18 frames, which makes 17 moves of two pixels. The
    // step hook runs once for every two frames.
    EXPECT_EQ(highlights, 18);
    EXPECT_EQ(steps, 9);
    // front and back must not be called on an empty vector, so this check is fatal.
    ASSERT_EQ(highlightys.size(), 18u);
    EXPECT_EQ(highlightys.front(), 72);
    EXPECT_EQ(highlightys.back(), 72 - 34);
    EXPECT_EQ(drawbuf, before);  // the target is given back
}

TEST_F(MoveTest, OtherDirectionsAndOversizeAreasDoNothing) {
    animatemove(4, 200, 200, 200, 10, 10, '5', 108, 144, 36, 72, 4);
    animatemove(4, 200, 200, 200, 10, 10, 'x', 108, 144, 36, 72, 4);
    // The first two calls fail on the direction and this one on its area, 432 by 217 where the
    // test above used 108 by 144.
    animatemove(4, 200, 200, 200, 10, 10, '6', 432, 217, 36, 72, 4);
    EXPECT_EQ(highlights, 0);
}

}  // namespace

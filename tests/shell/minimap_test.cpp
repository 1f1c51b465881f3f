// The three minimaps: the four modes' pixels, black for unknown cells, the
// view frame and dots at the origin's edges, the side maps at levels 0 and 4.
#include "mapviewfixture.h"

#include "shell/mapunits.h"

namespace {

using mapviewtest::fixture;
using mapviewtest::fnv;
using mapviewtest::screenarea;
using mapviewtest::screenpixel;

// Renders single minimap pixels and whole minimap screen strips from the fixture's known level and
// compares them with expected colours, saved pixels or stored hashes. A cell covers a 2 x 2 block,
// so column c and row r start at pixel (2c, 2r) and 75 cells fill 150 pixels. On screen the maps
// share x 480 to 629, with the upper at y 7, the middle at y 165 and the lower at y 323. Pixel
// tests go through pix; drawing tests set the origin with view before they draw.
class minimap : public fixture {
protected:
    // Looks through the eyes of whoever is curplayer at the call, so a test must switch players
    // before it reads a pixel.
    uint8_t pix(int level, int x, int y) { return minimappixel(*gs, level, x, y, gs->curplayer); }
};

// Cell (60,60) lies outside player 0's known bands. It is given to player 0 to show that even an
// own cell stays black while unknown.
TEST_F(minimap, unknowncellsareblackineverymode) {
    gs->curplayer = 0;
    gs->map[0][60][60].owner = 0;
    for (int mode = 0; mode < 4; ++mode) {
        gs->minimapmode[0] = uint8_t(mode);
        for (int d = 0; d < 4; ++d) EXPECT_EQ(pix(0, 120 + d % 2, 120 + d / 2), 0) << mode;
    }
}

TEST_F(minimap, modezeroshowstheground) {
    const uint8_t t = gs->map[0][10][10].mapcolour;
    for (int d = 0; d < 4; ++d) EXPECT_EQ(pix(0, 20 + d % 2, 20 + d / 2), t);
}

// The owner's colour lands where x + y is even and the ground shows through elsewhere: (6,6) and
// (7,7) are owned, (7,6) and (6,7) are terrain.
TEST_F(minimap, ownedcellisacheckerinmodeone) {
    fillminimapcolours();
    gs->minimapmode[0] = 1;
    gs->map[0][3][3].owner = 0;  // player 0 is a berg: index 2
    const uint8_t t = gs->map[0][3][3].mapcolour;
    EXPECT_EQ(pix(0, 6, 6), minimapcolours[2]);
    EXPECT_EQ(pix(0, 7, 7), minimapcolours[2]);
    EXPECT_EQ(pix(0, 7, 6), t);
    EXPECT_EQ(pix(0, 6, 7), t);
    // A farmed cell (owner + 20) is the same owner's.
    gs->map[0][3][4].owner = 20;
    EXPECT_EQ(pix(0, 8, 6), minimapcolours[2]);
}

TEST_F(minimap, visibleenemystackissolidinmodetwo) {
    fillminimapcolours();
    gs->minimapmode[0] = 2;
    gs->curplayer = 1;
    // curplayer is 1 only while the group is made, so that player 0 then looks at another side's
    // stack.
    creategroup(*gs, 0, 4, 4, designword(5, 9, 0, 0), 1);
    gs->curplayer = 0;
    const uint8_t stored = gs->map[0][4][4].mapcolour;
    for (int d = 0; d < 4; ++d) EXPECT_EQ(pix(0, 8 + d % 2, 8 + d / 2), minimapcolours[5]);
    // The stack's colour is worked out for the pixel and must not be written into the cell's
    // terrain colour.
    EXPECT_EQ(gs->map[0][4][4].mapcolour, stored);
    EXPECT_EQ(stackcolourat(*gs, 0, 4, 4), 5);
    gs->map[0][4][4].grouplist->group->visibility = 'i';
    EXPECT_EQ(stackcolourat(*gs, 0, 4, 4), 10);
}

TEST_F(minimap, ownsightinmodethree) {
    fillminimapcolours();
    gs->minimapmode[0] = 3;
    EXPECT_EQ(pix(0, 0, 0), minimapcolours[2]);           // 'c'
    EXPECT_EQ(pix(0, 90, 90), gs->map[0][45][45].mapcolour);  // 'm'
}

// Origin 65 puts the frame at 480 + 130 = 610 and 165 + 130 = 295, and its 20 pixels end exactly
// on the map's last column and row.
TEST_F(minimap, framespanattheoriginsedge) {
    view(65, 65);
    drawminimap(*gs);
    drawviewframe(*gs, 65, 65);
    for (int x = 610; x <= 629; ++x) {
        EXPECT_EQ(screenpixel(x, 295), framecolour) << x;
        EXPECT_EQ(screenpixel(x, 314), framecolour) << x;
    }
    for (int y = 295; y <= 314; ++y) {
        EXPECT_EQ(screenpixel(610, y), framecolour) << y;
        EXPECT_EQ(screenpixel(629, y), framecolour) << y;
    }
    // Level 0: no dot on the upper map; a dot on the lower one.
    EXPECT_EQ(screenpixel(489 + 130, 16 + 130), 0);
    EXPECT_EQ(screenpixel(489 + 130, 332 + 130), framecolour);
}

TEST_F(minimap, movingtheframerestoresthepixels) {
    view(0, 0);
    drawminimap(*gs);
    drawlevelmaps(*gs);
    std::vector<uint8_t> clean = screenarea(480, 7, 630, 473);
    drawviewframe(*gs, 0, 0);
    drawviewframe(*gs, 30, 30);
    drawviewframe(*gs, 65, 0);
    // Where the first two frames stood, the maps are as rendered.
    std::vector<uint8_t> now = screenarea(480, 7, 630, 473);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            // The strip starts at y 7, so row 158 is the middle map's first. The last frame starts
            // at x 130, outside the 120 columns compared.
            const size_t at = size_t(y + 158) * 150 + size_t(x);
            ASSERT_EQ(now[at], clean[at]) << x << "," << y;
        }
}

TEST_F(minimap, sidemapsblackpasttheworld) {
    view(10, 10, 0);
    drawlevelmaps(*gs);
    EXPECT_EQ(fnv(screenarea(480, 7, 630, 157)), fnv(std::vector<uint8_t>(150 * 150, 0)));
    view(10, 10, 4);
    drawlevelmaps(*gs);
    EXPECT_EQ(fnv(screenarea(480, 323, 630, 473)), fnv(std::vector<uint8_t>(150 * 150, 0)));
    EXPECT_NE(fnv(screenarea(480, 7, 630, 157)), fnv(std::vector<uint8_t>(150 * 150, 0)));
}

// A view origin and the hash expected for the 150 x 466 strip. A hash of 0 makes the test fail and
// print the computed value.
struct goldencase {
    int col, row;
    uint64_t hash;
};
class minimapgolden : public fixture, public ::testing::WithParamInterface<goldencase> {};

TEST_P(minimapgolden, threemapschecksum) {
    const goldencase& g = GetParam();
    // Level 1 has a neighbour above and below, so both side maps have a level to draw.
    view(g.col, g.row, 1);
    gs->minimapmode[0] = 1;
    gs->map[1][2][2].owner = 0;
    drawlevelmaps(*gs);
    drawminimap(*gs);
    drawviewframe(*gs, g.col, g.row);
    uint64_t h = fnv(screenarea(480, 7, 630, 473));
    if (g.hash == 0) ADD_FAILURE() << "minimap hash 0x" << std::hex << h << "ull";
    else EXPECT_EQ(h, g.hash) << std::hex << h;
}

INSTANTIATE_TEST_SUITE_P(edges, minimapgolden,
                         ::testing::Values(goldencase{0, 0, 0xf460975e557c2501ull}, goldencase{65, 65, 0x185e02035d159f71ull},
                                           goldencase{0, 65, 0x2facc9ca97fe0f51ull}));

}  // namespace

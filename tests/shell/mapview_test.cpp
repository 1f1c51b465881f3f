// The map window's ground: floors, tiles, fog, the buffer's range at the
// origin's edges 0 and 65, scrolling and level changes.
#include "mapviewfixture.h"

#include "shell/mapunits.h"
#include "shell/viewer.h"

namespace {

using mapviewtest::fixture;
using mapviewtest::fnv;
using mapviewtest::screenarea;

class mapview : public fixture {};

uint8_t bufpixel(const gamestate& gs, int x, int y) { return gs.viewbuf[size_t(y) * viewbufsize + size_t(x)]; }

TEST_F(mapview, knowncellsshowfloorsandtiles) {
    view(5, 5);
    drawterrain(*gs);
    // Farmland (13, tile 0) at (10,10): buffer cell (6,6), its tile square at +8.
    const int x = (10 - 5 + 1) * 36, y = (10 - 5 + 1) * 36;
    EXPECT_EQ(bufpixel(*gs, x + 10, y + 10), 20);
    // A floor cell's corner shows its floor variant.
    EXPECT_EQ(bufpixel(*gs, (37 - 5 + 1) * 36 - 36 * 26, 0), bufpixel(*gs, 0, 0));
    const int fx = (6 - 5 + 1) * 36, fy = (5 - 5 + 1) * 36;  // floor row 5
    EXPECT_EQ(bufpixel(*gs, fx + 1, fy + 1), 60 + floorat(6, 5));
}

TEST_F(mapview, rockunderrockhasnofloor) {
    view(0, 0);
    std::fill(gs->viewbuf.get(), gs->viewbuf.get() + viewbufsize * viewbufsize, uint8_t(7));
    drawterrain(*gs);
    // Row 0 rock: no floor, but its tile (rock 19 at +8 square).
    const int x = (1 + 1) * 36, y = 36;
    EXPECT_EQ(bufpixel(*gs, x + 1, y + 1), 7);
    EXPECT_EQ(bufpixel(*gs, x + 10, y + 10), 20 + 19);
    // Row 6 is rock below the floor of row 5: it has a floor.
    const int y6 = (6 + 1) * 36;
    EXPECT_EQ(bufpixel(*gs, x + 1, y6 + 1), 60 + floorat(1, 6));
    // Row 7 is rock below rock: none.
    const int y7 = (7 + 1) * 36;
    EXPECT_EQ(bufpixel(*gs, x + 1, y7 + 1), 7);
}

TEST_F(mapview, wallshapeoverlaybeneaththetile) {
    view(15, 15);
    drawterrain(*gs);
    // 217: overlay tile 22, then tile 9 over it (both the same square here).
    const int x = (20 - 15 + 1) * 36, y = (20 - 15 + 1) * 36;
    EXPECT_EQ(bufpixel(*gs, x + 10, y + 10), 20 + 9);
}

TEST_F(mapview, unknowncellsarefogged) {
    view(55, 55);
    drawterrain(*gs);
    // Cell (60,60) is 'n' for player 0: the blob's middle is colour 0.
    const int x = (60 - 55 + 1) * 36, y = (60 - 55 + 1) * 36;
    EXPECT_EQ(bufpixel(*gs, x + 18, y + 18), 0);
    // Player 1 sees it.
    gs->curplayer = 1;
    drawterrain(*gs);
    EXPECT_NE(bufpixel(*gs, x + 18, y + 18), 0);
}

TEST_F(mapview, originzeroleavesthesparecolumnalone) {
    view(0, 0);
    std::fill(gs->viewbuf.get(), gs->viewbuf.get() + viewbufsize * viewbufsize, uint8_t(3));
    drawterrain(*gs);
    for (int y = 0; y < viewbufsize; y += 7) EXPECT_EQ(bufpixel(*gs, 5, y), 3) << y;
    for (int x = 0; x < viewbufsize; x += 7) EXPECT_EQ(bufpixel(*gs, x, 5), 3) << x;
}

TEST_F(mapview, originsixtyfiveleavesthecolumnpastthemapalone) {
    gs->curplayer = 1;
    view(65, 65);
    std::fill(gs->viewbuf.get(), gs->viewbuf.get() + viewbufsize * viewbufsize, uint8_t(3));
    drawterrain(*gs);
    // Column 75 would be at buffer x 396: nothing drawn beyond the fog's reach.
    EXPECT_EQ(bufpixel(*gs, 430, 200), 3);
    EXPECT_NE(bufpixel(*gs, 380, 200), 3);
}

// The window as the screen shows it at the origin's edges, with the solid
// test sprites: a fixed picture of these rules.
struct goldencase {
    int col, row, player;
    uint64_t hash;
};

class mapgolden : public fixture, public ::testing::WithParamInterface<goldencase> {};

TEST_P(mapgolden, windowchecksum) {
    const goldencase& g = GetParam();
    gs->curplayer = int16_t(g.player);
    view(g.col, g.row);
    drawterrain(*gs);
    drawunits(*gs);
    uint64_t h = fnv(screenarea(10, 10, 370, 370));
    if (g.hash == 0) {
        ADD_FAILURE() << "window hash at (" << g.col << "," << g.row << "): 0x" << std::hex << h << "ull";
    } else {
        EXPECT_EQ(h, g.hash) << std::hex << h;
    }
}

INSTANTIATE_TEST_SUITE_P(edges, mapgolden,
                         ::testing::Values(goldencase{0, 0, 0, 0xc835648eb2551263ull},
                                           goldencase{65, 65, 0, 0x426118e8a7307e83ull},
                                           goldencase{65, 0, 1, 0xc835648eb2551263ull},
                                           goldencase{0, 65, 1, 0xfee734ad6aff38c3ull},
                                           goldencase{33, 33, 0, 0x7ff433542ffb9643ull}));

TEST_F(mapview, scrollholdsthecolumnatsixtyfive) {
    view(65, 10);
    gs->selgroup = nullptr;
    scrollview(*gs, 1, 0);
    EXPECT_EQ(gs->viewcol, 65);
    scrollview(*gs, -3, -20);
    EXPECT_EQ(gs->viewcol, 62);
    EXPECT_EQ(gs->viewrow, 0);
}

TEST_F(mapview, aslideendsonthenewwindow) {
    view(20, 20);
    scrollview(*gs, 1, 0);
    std::vector<uint8_t> slid = screenarea(10, 10, 370, 370);
    drawterrain(*gs);
    drawunits(*gs);
    EXPECT_EQ(slid, screenarea(10, 10, 370, 370));
    EXPECT_EQ(gs->viewcol, 21);
}

TEST_F(mapview, whenaslideruns) {
    unitgroup g;
    EXPECT_TRUE(slidesfor(*gs, 1, 0));
    EXPECT_FALSE(slidesfor(*gs, 2, 0));
    gs->selgroup = &g;
    EXPECT_FALSE(slidesfor(*gs, 1, 0));  // keys with a group selected
    edgescroll = 1;
    EXPECT_TRUE(slidesfor(*gs, 1, 1));  // the pointer at an edge
    edgescroll = 0;
    gs->selgroup = nullptr;
    slideallowed = 0;
    EXPECT_FALSE(slidesfor(*gs, 0, 1));  // during a replay
}

TEST_F(mapview, hiddencomputerturndrawsnothing) {
    gs->players[0].human = 0;
    gs->singlehuman = 0;
    gs->showmoves = 1;
    view(0, 0);
    std::vector<uint8_t> before = screenarea(10, 10, 370, 370);
    std::fill(gs->viewbuf.get(), gs->viewbuf.get() + viewbufsize * viewbufsize, uint8_t(3));
    drawterrain(*gs);
    drawunits(*gs);
    EXPECT_EQ(bufpixel(*gs, 100, 100), 3);
    EXPECT_EQ(before, screenarea(10, 10, 370, 370));
}

TEST_F(mapview, acomputerturnshownliveusestheviewer) {
    gs->players[0].human = 0;
    gs->singlehuman = 1;
    gs->viewer = 1;
    EXPECT_FALSE(hiddencomputerturn(*gs));
    EXPECT_EQ(viewingplayer(*gs), 1);
    view(55, 55);
    drawterrain(*gs);
    const int x = (60 - 55 + 1) * 36, y = (60 - 55 + 1) * 36;
    EXPECT_NE(bufpixel(*gs, x + 18, y + 18), 0);  // player 1 sees it
    EXPECT_EQ(gs->curplayer, 0);
}

TEST_F(mapview, setviewlevelrebuildsthefloorgrid) {
    view(0, 0);
    setviewlevel(*gs, 3);
    EXPECT_EQ(gs->viewlevel, 3);
    EXPECT_EQ(gridseed, 1003);
}

}  // namespace

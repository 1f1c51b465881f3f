// The test card's art rows: drawn into the map window's bottom rows, with
// their animations changing the screen as they step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/gamepalette.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/spriteset.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"
#include "shell/cellanim.h"
#include "shell/testcardart.h"

namespace {

// Draws the test card's art on a freshly reset display and checks the screen before and after its
// animations step. The displays, timers and sprites are reset first, then the mode is set and the
// animations get their view buffer before anything is drawn. The helper copies a screen rectangle
// row by row, with x1 and y1 exclusive.
std::vector<uint8_t> screenarea(int x0, int y0, int x1, int y1) {
    std::vector<uint8_t> b(size_t((x1 - x0) * (y1 - y0)));
    grabrect(b.data(), x0, y0, x1, y1);
    return b;
}

TEST(TestCardArt, DrawsTheRowsAndRunsTheirAnimations) {
    machine::resetfortest();
    resettimersfortest();
    resetdisplayfortest();
    resetdrawingfortest();
    resetscreenfortest();
    resetspritesfortest();
    resetfiguresfortest();
    detectvbe(0);
    ASSERT_EQ(setvbemode(0x101), 1);
    clearpages();
    retraceoff = 1;
    // stepviewanims takes no buffer, so this one must stay alive while the animations run.
    std::vector<uint8_t> view(432 * 432, 0);
    resetviewanimsfortest();
    initviewanims(view.data());
    // Must come before setgamepalette, which puts this file's palette into use.
    auto tiles = needsprites("spr\\tile.spr", 24);  // its palette becomes the game's
    setgamepalette();
    drawtestcardart(view.data());
    auto rows = screenarea(10, 226, 370, 370);
    int drawn = 0;
    for (uint8_t p : rows) drawn += p >= 17 && p <= 247;
    // At least nine tenths of the 51,840 pixels, more than 46,656, must have a colour from 17 to
    // 247.
    EXPECT_GT(drawn, 360 * 144 * 9 / 10);
    EXPECT_EQ(screenarea(10, 10, 370, 226), std::vector<uint8_t>(360 * 216, 0));  // the rest is left alone
    // The second picture is taken nine steps after this one, and the two must differ.
    for (int i = 0; i < 5; ++i) stepviewanims();
    auto later = screenarea(10, 226, 370, 370);
    for (int i = 0; i < 9; ++i) stepviewanims();
    EXPECT_NE(screenarea(10, 226, 370, 370), later);
    if (const char* dir = std::getenv("KELVORIN_ARTSHEETS")) machine::writeshownpng(std::string(dir) + "/testcardart.png");
    freesprites(tiles);
    freefiguresprites();
    resetviewanimsfortest();
}

}  // namespace

// The level overview's colours and commands.
#include <gtest/gtest.h>

#include <memory>

#include "gamedialogs/overviewdlg.h"
#include "world/gamestate.h"

namespace {

// Checks which palette entry the level overview picks for a map cell and how its buttons change
// mode and level. The tests share a small state with two players, an otherwise untouched map and
// player 1 as the current one, so known[1] decides what is visible. Colours come from
// overviewcolour, with the terrain hook replaced where a recognisable plain colour is needed.
// Commands go through handleoverviewdlg, which needs an image buffer in place before it may draw.
std::unique_ptr<gamestate> state() {
    auto gs = std::make_unique<gamestate>();
    gs->map = makemap();
    makeplayers(*gs, 2);
    gs->curplayer = 1;
    return gs;
}

}  // namespace

TEST(Overview, UnseenCellsAreBlack) {
    auto gs = state();
    // mapcolour is given a value of its own so that a leak through the 'n' check would show as
    // something other than 0.
    mapcell& c = cellat(*gs, 0, 3, 4);
    c.known[1] = 'n';
    c.mapcolour = 99;
    for (int mode = 0; mode < 4; ++mode) EXPECT_EQ(overviewcolour(*gs, 0, 3, 4, mode, 0, 0), 0);
}

TEST(Overview, OwnersAreCheckeredWithTheMinimapColour) {
    auto gs = state();
    mapcell& c = cellat(*gs, 0, 3, 4);
    c.known[1] = 'm';
    c.owner = 2;
    // worldseams is global; the whole set of hooks is saved here and put back at the end, so that
    // the fixed 77 doesn't reach other tests.
    worldhooks saved = worldseams;
    worldseams.terraincolour = [](const mapcell&) -> uint8_t { return 77; };
    EXPECT_EQ(overviewcolour(*gs, 0, 3, 4, 0, 0, 0), 77);  // terrain only
    EXPECT_EQ(overviewcolour(*gs, 0, 3, 4, 1, 0, 0), 30);  // owner 2: entry 30
    EXPECT_EQ(overviewcolour(*gs, 0, 3, 4, 1, 1, 0), 77);  // the checkerboard
    EXPECT_EQ(overviewcolour(*gs, 0, 3, 4, 3, 0, 0), 77);  // seen now only
    // Mode 3 needs 'c'; 'm' above gave plain terrain. The result follows the current player, not
    // the owner: 20 for player 1, where owner 2 has 30, both fitting 10 * (number + 1).
    c.known[1] = 'c';
    EXPECT_EQ(overviewcolour(*gs, 0, 3, 4, 3, 0, 0), 20);  // the current player, 1
    // Twenty is taken off an owner marked this way: 22 - 20 = 2, hence entry 30 again.
    c.owner = 22;
    EXPECT_EQ(overviewcolour(*gs, 0, 3, 4, 1, 0, 0), 30);  // farmed this turn: still player 2's
    c.owner = 10;
    EXPECT_EQ(overviewcolour(*gs, 0, 3, 4, 1, 0, 0), 77);  // nobody: the plain colour
    worldseams = saved;
}

TEST(Overview, CommandsChangeModeAndLevel) {
    auto gs = state();
    overviewdlg o;
    makeoverviewdlg(o);
    initoverviewdlg(o, "dlgs\\sample.fdg", nullptr, gs.get());
    // No image is loaded here, so the buffer is made by hand; drawoverview ends the process when
    // there is none.
    o.image.assign(size_t(overviewside) * overviewside, 0);
    o.base.eventkind = eventbutton;
    o.base.command = 3;
    EXPECT_EQ(handleoverviewdlg(o), 5);
    EXPECT_EQ(o.mode, 3);
    o.base.command = 4;
    handleoverviewdlg(o);
    EXPECT_EQ(o.mode, 0);
    o.base.command = 6;
    handleoverviewdlg(o);
    EXPECT_EQ(o.level, 0);  // not below the first level
    // Six steps up from level 0 are more than there are levels, so stopping at 4 shows the upper
    // limit.
    for (int i = 0; i < 6; ++i) {
        o.base.command = 7;
        handleoverviewdlg(o);
    }
    EXPECT_EQ(o.level, 4);
    o.base.command = 5;
    EXPECT_EQ(handleoverviewdlg(o), 0);
    o.base.eventkind = eventpicture;
    EXPECT_EQ(handleoverviewdlg(o), 5);
    plaindlg p;
    makeplaindlg(p);
    EXPECT_EQ(handleplaindlg(p), 1);
}

// EXPECT_EXIT runs the call in a child process, so its exit with code 1 doesn't end the test run.
TEST(OverviewDeath, DrawingWithoutItsImageEndsTheGame) {
    auto gs = state();
    overviewdlg o;
    makeoverviewdlg(o);
    initoverviewdlg(o, "dlgs\\sample.fdg", nullptr, gs.get());
    EXPECT_EXIT(drawoverview(o, 0, false), testing::ExitedWithCode(1), "");  // its line goes to the text screen
}

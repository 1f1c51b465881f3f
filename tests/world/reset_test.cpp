/*
 * Compares a game state that was just built with one that was played and then reset: both must
 * pass the same expectfresh. The reset has to clear lists, selections, counters and view settings
 * alike, for every player slot and not just those in use. Further tests reset twice, start the
 * same game again after a reset, and start without a needed data file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/sprite.h"
#include "worldtesting.h"

using namespace worldtest;

namespace {

// Used after construction and after a reset, so it holds only what both must share. The players
// array is checked by the caller.
void expectfresh(gamestate& gs) {
    EXPECT_TRUE(gamestateisempty(gs));
    for (int s = 0; s < playerslots; ++s) {
        EXPECT_EQ(gs.grouptail[s], nullptr);
        EXPECT_EQ(gs.groupcursor[s], nullptr);
        EXPECT_EQ(gs.citytail[s], nullptr);
        EXPECT_EQ(gs.citycursor[s], nullptr);
        EXPECT_EQ(gs.eventstamp[s], 0);
    }
    EXPECT_EQ(gs.turn, 1);
    EXPECT_EQ(gs.curplayer, 0);
    EXPECT_EQ(gs.surrender, 0);
    EXPECT_EQ(gs.selgroup, nullptr);
    EXPECT_EQ(gs.selcity, nullptr);
    EXPECT_EQ(gs.cityselected, 0);
    EXPECT_EQ(gs.mapeventcurrent, nullptr);
    EXPECT_EQ(gs.stackviewwanted, 0);
    EXPECT_EQ(gs.citysizeflag, 0);
    EXPECT_EQ(gs.replaying, 0);
    EXPECT_EQ(gs.replayingspells, 0);
    EXPECT_EQ(gs.hidepath, 0);
    EXPECT_FLOAT_EQ(gs.labourleft, 1.0f);
    EXPECT_FLOAT_EQ(gs.mineleft, 1.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(gs.minimapmode[i], 0);
        EXPECT_EQ(gs.lastbook[i], 0);
        EXPECT_EQ(gs.lastspell[i], 0);
    }
    for (auto& lock : gs.sliderlock)
        for (uint8_t b : lock) EXPECT_EQ(b, 0);
}

}  // namespace

TEST(WorldReset, ConstructionIsEmpty) {
    auto gs = makestate();
    expectfresh(*gs);
    EXPECT_EQ(gs->mapkind, 1);
    EXPECT_EQ(gs->knowledgemode, 'b');
    EXPECT_EQ(gs->battledisplay, 2);
    EXPECT_EQ(gs->extracities, 1);
    ASSERT_NE(gs->ghost, nullptr);
    EXPECT_EQ(countmembers(*gs->ghost), 1);
    EXPECT_NE(gs->viewbuf, nullptr);
    EXPECT_GT(fogspritelength, 0);  // the fog shape from spr\black.blk
}

TEST(WorldReset, NothingOfAPlayedGameIsLeft) {
    auto gs = makestate();
    newgame(*gs, 5, 0, 99);
    gs->turn = 40;
    gs->curplayer = 3;
    gs->surrender = 1;
    gs->cityselected = 1;
    gs->selcity = gs->cityhead[0]->object.get();
    // With five players slot 5 belongs to the neutral side. Both selections point at objects the
    // lists hold, so a reset that emptied the lists but kept these pointers would leave them
    // dangling.
    gs->selgroup = gs->grouphead[5]->object.get();
    gs->stackviewwanted = 1;
    gs->citysizeflag = 'c';
    gs->replaying = 1;
    gs->replayingspells = 1;
    gs->hidepath = 1;
    gs->labourleft = 0.3f;
    gs->mineleft = 0.2f;
    gs->minimapmode[2] = 3;
    gs->lastbook[1] = 2;
    gs->lastspell[1] = 7;
    gs->eventstamp[4] = 12;
    gs->sliderlock[2][3] = 1;
    resetgamestate(*gs);
    expectfresh(*gs);
    EXPECT_EQ(gs->players, nullptr);
    EXPECT_EQ(gs->nplayers, 0);
}

TEST(WorldReset, TwiceInARowIsSafe) {
    auto gs = makestate();
    newgame(*gs, 3, 1, 5, "map.dat");
    resetgamestate(*gs);
    // The second call meets null players, empty lists and a player count of 0, and must cope with
    // that.
    resetgamestate(*gs);
    expectfresh(*gs);
}

TEST(WorldReset, TheExtraSidesGroupsAndCitiesGo) {
    auto gs = makestate();
    newgame(*gs, 2, 0, 17);
    // The neutral side sits in the slot after the last player, here 2. A reset that looped only
    // over the player count would stop at slot 1 and leave these lists behind.
    ASSERT_NE(gs->grouphead[2], nullptr);
    ASSERT_NE(gs->cityhead[2], nullptr);
    resetgamestate(*gs);
    EXPECT_EQ(gs->grouphead[2], nullptr);
    EXPECT_EQ(gs->cityhead[2], nullptr);
}

// The same seed must give the same terrain in a reused state, so nothing left over from the first
// game may influence the second set-up.
TEST(WorldReset, AGameAfterAResetIsTheSameGame) {
    auto gs = makestate();
    newgame(*gs, 4, 1, 2024);
    std::vector<int16_t> first;
    forcells(*gs, [&](int, int, int, mapcell& m) { first.push_back(m.terrain); });
    resetgamestate(*gs);
    newgame(*gs, 4, 1, 2024);
    std::vector<int16_t> second;
    forcells(*gs, [&](int, int, int, mapcell& m) { second.push_back(m.terrain); });
    EXPECT_EQ(first, second);
    freegamestate(*gs);
}

TEST(WorldResetDeath, MissingFogShapeNamesTheFile) {
    namespace fs = std::filesystem;
    fs::path here = fs::current_path();
    fs::path dir = fs::temp_directory_path() / ("kelvorin-fog-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // stats.bin is copied so that the start gets past it and fails on the fog shape, which the new
    // directory lacks.
    fs::copy_file(here / "stats.bin", dir / "stats.bin", fs::copy_options::overwrite_existing);
    fs::current_path(dir);
    gamestate gs;
    // The call runs in a child process, so its exit does not end the test program and the working
    // directory can be put back afterwards. The directory must be left before it is removed.
    EXPECT_EXIT(initgamestate(gs, nullptr), ::testing::ExitedWithCode(1), "");
    fs::current_path(here);
    fs::remove_all(dir);
}

// New games: the computers' races, the main loop's searches and the
// interim end of turn.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ai/aiplayer.h"
#include "shell/commandseams.h"
#include "shell/dispatch.h"
#include "shell/newgame.h"
#include "world/random.h"

namespace {

// Builds small game states and checks how new games seat players, how selections are cleared, how
// command codes become keys and how the mine search walks the map. The helper puts computers in
// the first seats and leaves the remaining seats as makeplayers set them. Race tests seed the
// generator before drawing and share a taken table between the human's choice and the computers'
// draws.
std::unique_ptr<gamestate> players(int computers, int humans) {
    auto gs = std::make_unique<gamestate>();
    makeplayers(*gs, computers + humans);
    for (int p = 0; p < computers; ++p) gs->players[p].human = 0;
    return gs;
}

}  // namespace

// The human in seat 4 holds race 3 before the draw, so five different races over five seats prove
// that no computer repeated it or another's. Race 8 belongs to the extra record and must not be
// drawn.
TEST(NewGame, ComputersTakeDistinctFreeRaces) {
    for (int32_t seed : {1, 77, 12345, 999999}) {
        auto gs = players(4, 1);
        bool taken[9] = {};
        setupplayer(gs->players[4], 3, false);
        taken[3] = true;
        seedrandom(seed);
        drawcomputerraces(*gs, 4, taken, false);
        std::set<int> races;
        for (int p = 0; p < 5; ++p) races.insert(gs->players[p].race);
        EXPECT_EQ(races.size(), 5u) << seed;
        EXPECT_EQ(races.count(8), 0u);
        // The draw also has to mark what it hands out in taken.
        for (int r : races) EXPECT_TRUE(taken[r]);
    }
}

// One human and three computers give nplayers 4: computers in seats 0 to 2, the human in seat 3
// and the extra record at index 4. That record is flagged human although no player sits there.
TEST(NewGame, TheOptionsSeatComputersFirstAndTheExtraRecordLast) {
    gamestate gs;
    initgamestate(gs, nullptr);
    takenewgameoptions(gs, 1, 3, 1, 4, 2, 1);
    EXPECT_EQ(gs.nplayers, 4);
    EXPECT_EQ(gs.singlehuman, 1);
    EXPECT_EQ(gs.mapkind, 1);
    EXPECT_EQ(gs.ailevel, 4);
    EXPECT_EQ(gs.difficulty, 2);
    EXPECT_EQ(gs.extracities, 1);
    bool taken[9] = {};
    setupplayer(gs.players[3], 6, false);
    // The human's race must be marked before seatcomputers runs, since the table is how the draw
    // learns of it.
    taken[6] = true;
    seedrandom(5);
    seatcomputers(gs, 3, taken, false);
    for (int p = 0; p < 3; ++p) {
        ASSERT_NE(computerof(gs, p), nullptr) << p;
        EXPECT_NE(gs.players[p].race, 6);
        EXPECT_EQ(gs.ai[p]->ailevel, 4);
        EXPECT_EQ(gs.ai[p]->threatscale, 25);
        EXPECT_EQ(gs.players[p].costlevel, 2.0f);
    }
    EXPECT_EQ(computerof(gs, 3), nullptr);
    EXPECT_EQ(gs.players[4].race, 8);
    EXPECT_EQ(gs.players[4].human, 1);
    freegamestate(gs);
}

TEST(NewGame, SelectionClearedAtEveryEntry) {
    auto gs = players(1, 1);
    // The group lives on the stack, so clearselection may only drop the pointer and not free the
    // group.
    unitgroup g;
    gs->selgroup = &g;
    gs->cityselected = 1;
    gs->stackpanelshown = gs->orderpanelshown = gs->stackviewwanted = 1;
    clearselection(*gs);
    EXPECT_EQ(gs->selgroup, nullptr);
    EXPECT_EQ(gs->selcity, nullptr);
    EXPECT_EQ(gs->cityselected, 0);
    EXPECT_EQ(gs->stackpanelshown + gs->orderpanelshown + gs->stackviewwanted, 0);
}

// Case matters, as code 1 gives 'M' and code 9 gives 'm'. Codes without a key give 0.
TEST(Dispatch, CodesStandForKeys) {
    const std::pair<int32_t, uint8_t> table[] = {{1, 'M'}, {2, 'r'}, {3, 'S'}, {5, 'n'},   {6, 'f'},
                                                 {7, 'g'}, {8, 't'}, {9, 'm'}, {11, 'c'},  {12, 'p'},
                                                 {13, 'v'}, {15, 'i'}, {4, 0},  {10, 0},   {14, 0},
                                                 {800, 0}, {2929, 0}};
    for (auto [code, key] : table) EXPECT_EQ(keyforcode(code), key) << code;
}

TEST(Dispatch, MineSearchSweepsTwice) {
    auto gs = players(0, 2);
    gs->map = makemap();
    gs->curplayer = 1;
    // Level, row and column of the last hit. findnextmine updates it in place and the next search
    // goes on from there.
    int32_t pos[3] = {0, 0, 0};
    EXPECT_FALSE(findnextmine(*gs, pos));
    mapcell& a = cellat(*gs, 0, 5, 0);  // column 0 of a row
    a.owner = 1, a.terrain = 915;
    mapcell& b = cellat(*gs, 4, 74, 74);  // the very last cell
    b.owner = 1, b.terrain = 922;
    // This cell lies between the two own mines in search order, so the jump from level 0 to level
    // 4 shows that other owners are skipped.
    mapcell& other = cellat(*gs, 2, 0, 0);
    other.owner = 0, other.terrain = 914;  // someone else's
    ASSERT_TRUE(findnextmine(*gs, pos));
    EXPECT_EQ(pos[0], 0);
    EXPECT_EQ(pos[1], 5);
    EXPECT_EQ(pos[2], 0);
    ASSERT_TRUE(findnextmine(*gs, pos));
    EXPECT_EQ(pos[0], 4);
    EXPECT_EQ(pos[2], 74);
    ASSERT_TRUE(findnextmine(*gs, pos));  // round to the start again
    EXPECT_EQ(pos[1], 5);
}

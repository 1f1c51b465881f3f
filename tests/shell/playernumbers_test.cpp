// The player on turn is one of the playing sides 0 to nplayers - 1. The
// extra side numbered nplayers (the neutral cities' owner, flagged human)
// never takes a turn, and it is current only while a new game places its
// cities: what asks about the player on turn leaves it out.
#include <gtest/gtest.h>

#include <memory>

#include "gamedialogs/researchdlg.h"
#include "gamedialogs/shareaverages.h"
#include "shell/viewer.h"
#include "world/gamestate.h"

TEST(PlayerNumbers, TheExtraSideIsNoPlayerOnTurn) {
    auto gs = std::make_unique<gamestate>();
    makeplayers(*gs, 2);
    setupplayer(gs->players[0], 0, false);
    setupplayer(gs->players[1], 1, false);
    setupplayer(gs->players[2], 8, false);
    gs->players[0].human = 0;
    gs->players[1].human = 1;
    gs->players[2].human = 1;
    for (int p = 0; p <= 2; ++p) gs->players[p].shareproduction = 0.5f;
    researchdlg dlg;
    dlg.gs = gs.get();
    const struct {
        int current;
        bool human, research, shares;
    } rows[] = {
        {0, false, true, true},   // a computer player
        {1, true, true, true},    // the human
        {2, false, false, false}, // the extra side
        {3, false, false, false}, // past every record
    };
    for (const auto& row : rows) {
        gs->curplayer = int16_t(row.current);
        EXPECT_EQ(ishumanplayer(*gs, row.current), row.human) << row.current;
        EXPECT_EQ(dialogresearch(dlg) != nullptr, row.research) << row.current;
        float shares[4] = {-1, -1, -1, -1};
        averageshares(*gs, shares);
        EXPECT_EQ(shares[0] == 0.5f, row.shares) << row.current;
    }
}

// War planning: the enemy and the march on the target cities.
#include <gtest/gtest.h>

#include "ai/war.h"
#include "rules/pathgrid.h"
#include "aigame.h"
#include "aitesting.h"

using namespace aitest;

TEST(AiWar, EnemyHasTheLargestShareOfThreat) {
    auto gs = makegame(4, 2);
    aiplayer& ai = *gs->ai[1];
    EXPECT_EQ(aichooseenemy(ai), 0);  // all equal: the lowest other player
    ai.threat[1] = 500;                // its own score never counts
    ai.threat[3] = 20;
    ai.threat[2] = 20;
    EXPECT_EQ(aichooseenemy(ai), 2);
    ai.threat[3] = 21;
    EXPECT_EQ(aichooseenemy(ai), 3);
}

TEST(AiWar, MarchGoesToTheNearestStandingTarget) {
    auto gs = aigame::newgame(3, 2, 5);
    aiplayer& ai = *gs->ai[0];
    const city& home = *gs->cityhead[0]->object;
    const city& far = *gs->cityhead[1]->object;
    gs->curplayer = 0;
    unitgroup* g = creategroup(*gs, home.level, home.row, home.col, designword(0, 14, 0, 0), 1);
    markallpaths(*gs->paths, gs->map);
    auto add = [&](int l, int r, int c, int d) {
        auto t = std::make_unique<aitarget>();
        t->level = uint8_t(l), t->row = uint8_t(r), t->col = uint8_t(c), t->distance = uint8_t(d);
        t->next = std::move(ai.targets);
        ai.targets = std::move(t);
    };
    add(far.level, far.row, far.col, 60);
    add(home.level, home.row, home.col, 5);  // its own city: given up
    ai.marching = 1;
    ai.phasecount = 7;
    aimarchon(ai, *gs, *g);
    EXPECT_EQ(ai.phasecount, 0);
    EXPECT_EQ(ai.targets->distance, 222);
    if (g->orderstring) {
        EXPECT_EQ(g->task, taskmarch);
        EXPECT_EQ(ai.marching, 1);
    } else {  // no way there: the march ends
        EXPECT_EQ(ai.marching, 0);
        EXPECT_EQ(g->role, rolefield);
    }
    ai.targets.reset();
    aimarchon(ai, *gs, *g);
    EXPECT_EQ(ai.marching, 0);
    EXPECT_EQ(g->role, rolefield);
    EXPECT_EQ(g->task, taskidle);
}

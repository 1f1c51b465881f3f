// A computer's refused dig of a hole goes on as a plain step only through
// a hole that leads the dig's way.
#include <gtest/gtest.h>

#include "aitesting.h"
#include "rules/dig.h"
#include "rules/orders.h"

namespace {

// One case: the way the group is told to dig, the terrain it stands on at level 2, and whether it
// should end up on the next level. The cells above and below always hold holes that lead back to
// level 2, so the outcome turns on the group's own cell alone.
struct holecase {
    char direction;
    int16_t here;
    bool steps;
};

// Runs "x" + direction for computer 0's group standing on a hole at level 2.
unitgroup* dighole(gamestate& gs, const holecase& c) {
    for (int l = 1; l <= 3; ++l) aitest::setterrain(gs, l, 10, 10, terrainfloor);
    aitest::setterrain(gs, 2, 10, 10, c.here);
    aitest::setterrain(gs, 1, 10, 10, terrainholedown);
    aitest::setterrain(gs, 3, 10, 10, terrainholeup);
    // Classified only after all the terrain is set, since the holes replace the floor laid first.
    for (int l = 1; l <= 3; ++l) classifycell(gs.map[l][10][10]);
    unitgroup* g = aitest::group(gs, 0, 2, 10, 10, 1, 22);
    g->moves = 2;
    const char orders[2] = {'x', c.direction};
    // The two letters have no terminator, so their length is passed to setorders.
    setorders(*g, orders, 2);
    // runorders is given no group: it works on the selected one, so player, group and cell must
    // all be set.
    gs.curplayer = 0;
    gs.selgroup = g;
    gs.sellevel = 2, gs.selrow = 10, gs.selcol = 10;
    runorders(gs);
    return g;
}

}  // namespace

TEST(AiDigRefused, AHoleDigStepsOnOnlyThroughAHoleThatWay) {
    const holecase cases[] = {
        {'u', terrainholeup, true},
        {'d', terrainholedown, true},
        {'u', terrainholedown, false},
        {'d', terrainholeup, false},
    };
    for (const holecase& c : cases) {
        auto gs = aitest::makegame(2, 1);
        unitgroup* g = dighole(*gs, c);
        // Up means a lower level number: from level 2, 'u' leads to 1 and 'd' to 3.
        const int level = c.steps ? (c.direction == 'u' ? 1 : 3) : 2;
        EXPECT_EQ(g->level, level) << c.direction << ' ' << c.here;
        // The order is used up whether or not the group moved, so a refused dig is not tried
        // again.
        EXPECT_EQ(g->orderlength, 0) << c.direction << ' ' << c.here;
        EXPECT_EQ(g->work, 'c') << c.direction << ' ' << c.here;
    }
}

TEST(AiDigRefused, APlottedTunnelOverOpenGroundWalksOnAsSteps) {
    auto gs = aitest::makegame(2, 1);
    for (int c = 10; c <= 12; ++c) aitest::setterrain(*gs, 2, 10, c, terrainfloor);
    for (int c = 10; c <= 12; ++c) classifycell(gs->map[2][10][c]);
    unitgroup* g = aitest::group(*gs, 0, 2, 10, 10, 1, 22);
    g->moves = 2;
    // Plotted as a dig from column 10 to column 12, although all three cells are already open.
    plotdigorder(*g, *gs, 10, 10, 10, 12);
    g->work = 'c';
    gs->curplayer = 0;
    gs->selgroup = g;
    gs->sellevel = 2, gs->selrow = 10, gs->selcol = 10;
    runorders(*gs);
    // Two columns on the two moves given: no step may cost more than a plain one.
    EXPECT_EQ(g->col, 12);
}

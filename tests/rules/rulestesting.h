// Shared helpers of the rules tests: a game state of rock with players and
// the rules' world hooks, cells carved open, groups placed.
#pragma once

#include <memory>
#include <string>

#include "rules/worldhooks.h"
#include "world/gamestate.h"
#include "world/worldtesting.h"

namespace rulestest {

// n players (the first `computers` of them computer players), every cell
// rock and unknown.
inline std::unique_ptr<gamestate> makegame(int n = 2, int computers = 0) {
    installpathsandsight();
    auto gs = worldtest::makestate();
    worldtest::makegameplayers(*gs, n, computers);
    worldtest::forcells(*gs, [](int, int, int, mapcell& m) {
        m.terrain = terrainrock;
        for (auto& k : m.known) k = 'n';
    });
    return gs;
}

// Sets a rectangle of cells (inclusive) on a level to a terrain code.
inline void carve(gamestate& gs, int level, int r0, int c0, int r1, int c1, int16_t terrain = terrainfloor) {
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) gs.map[level][r][c].terrain = terrain;
}

// A group of one unit of the design for player p (who becomes current).
inline unitgroup* place(gamestate& gs, int p, int level, int row, int col, int body = 1, int i1 = 0,
                        int i2 = 0, int i3 = 0) {
    gs.curplayer = static_cast<int16_t>(p);
    return creategroup(gs, level, row, col, designword(body, i1, i2, i3), 1);
}

inline std::string ordersof(const unitgroup& g) {
    return g.orderstring ? std::string(g.orderstring.get(), g.orderlength) : std::string();
}

}  // namespace rulestest

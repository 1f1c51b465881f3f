// A small world for the rules' tests: players, an all-floor map, and
// cities and groups put where a test wants them. No screen, no computer
// objects: every hook of the rules is empty unless a test sets one.
#pragma once

#include <memory>
#include <string>

#include "rules/rulesseams.h"
#include "rules/worldhooks.h"
#include "world/gamestate.h"
#include "world/worldtesting.h"

namespace rulestest {

// n players, the first `computers` of them computer players; races 0, 1,
// ... unless given. The map is floor everywhere.
inline std::unique_ptr<gamestate> makegame(int n, int computers = 0) {
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    makeplayers(*gs, n);
    for (int i = 0; i < n; ++i) {
        gs->players[i].human = i < computers ? 0 : 1;
        setupplayer(gs->players[i], i, false);
    }
    setupplayer(gs->players[n], 8, false);
    gs->singlehuman = (n - computers) == 1;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                gs->map[l][r][c].terrain = terrainfloor;
                classifycell(gs->map[l][r][c]);
            }
    return gs;
}

// A city of player p at the cell.
inline city& cityat(gamestate& gs, int p, int level, int row, int col, float population = 50.0f) {
    int keep = gs.curplayer;
    gs.curplayer = int16_t(p);
    city* c = foundcity(gs, level, row, col);
    gs.curplayer = int16_t(keep);
    c->population = population;
    return *c;
}

// A group of player p with n units of one design.
inline unitgroup& groupat(gamestate& gs, int p, int level, int row, int col, int body = 1, int item1 = 8,
                          int n = 1, int upkeep = 0) {
    int keep = gs.curplayer;
    gs.curplayer = int16_t(p);
    unitgroup* g = creategroup(gs, level, row, col, designword(body, item1, 0, 0), upkeep);
    for (int k = 1; k < n; ++k) {
        auto m = std::make_unique<groupmember>();
        m->body = uint8_t(body), m->item1 = uint8_t(item1), m->upkeep = int16_t(upkeep);
        m->hp = g->firstmember->hp;
        appendmember(*g, std::move(m));
    }
    gs.curplayer = int16_t(keep);
    return *g;
}

// Clears every rules hook when a test ends.
struct hookguard {
    ruleshooks saved = rulesseams;
    ~hookguard() { rulesseams = saved; }
};


// Like makegame, but every cell rock and unknown, and the rules' path and
// sight hooks in place.
inline std::unique_ptr<gamestate> rockgame(int n = 2, int computers = 0) {
    installpathsandsight();
    auto gs = makegame(n, computers);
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

// Shared helpers of the world tests: a game state built without screen or
// computer players, and new games set up on it.
#pragma once

#include <initializer_list>
#include <memory>

#include "world/gamestate.h"
#include "world/random.h"

namespace worldtest {

inline std::unique_ptr<gamestate> makestate() {
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    return gs;
}

// Players: the first `computers` are computer players, the rest human; the
// extra side last. Races 0, 1, 2, ... in order.
inline void makegameplayers(gamestate& gs, int n, int computers = 0) {
    makeplayers(gs, n);
    for (int i = 0; i < n; ++i) {
        gs.players[i].human = i < computers ? 0 : 1;
        setupplayer(gs.players[i], i, false);
    }
    setupplayer(gs.players[n], 8, false);
    gs.singlehuman = (n - computers) == 1;
}

// A whole new game from a seed.
inline void newgame(gamestate& gs, int n, int kind, int32_t seed, const char* file = "map.dat",
                    int extracities = 1) {
    seedrandom(seed);
    makegameplayers(gs, n);
    gs.mapkind = static_cast<uint8_t>(kind);
    gs.extracities = static_cast<uint8_t>(extracities);
    setupnewgame(gs, file);
}

template <class F>
void forcells(gamestate& gs, F f) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) f(l, r, c, gs.map[l][r][c]);
}

}  // namespace worldtest

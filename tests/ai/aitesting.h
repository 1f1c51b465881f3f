// Shared helpers of the computer player's tests: a game state with players
// and computer objects on a map of rock, and small builders for cells,
// groups and cities.
#pragma once

#include <memory>

#include "ai/aiplayer.h"
#include "ai/aiseams.h"
#include "combat/battlehooks.h"
#include "rules/pathgrid.h"
#include "world/owned.h"
#include "world/gamestate.h"
#include "world/random.h"
#include "world/worldtesting.h"

namespace aitest {

// n players, the first `computers` of them computer players (races 0, 1, ...
// unless given), on a map of rock; every computer gets its object.
inline std::unique_ptr<gamestate> makegame(int n, int computers, const int* races = nullptr) {
    installcombatseams();
    installaiseams();
    auto gs = worldtest::makestate();
    worldtest::makegameplayers(*gs, n, computers);
    gs->nplayers = int16_t(n);
    if (races)
        for (int p = 0; p < n; ++p) setupplayer(gs->players[p], races[p], false);
    loadstats(gs->itemtable);
    seedrandom(1);
    for (int p = 0; p < computers; ++p) makecomputerplayer(*gs, p, 0);
    if (worldseams.setfightplayers) worldseams.setfightplayers(*gs, n);
    return gs;
}

// The start of most fixtures: player 0 a computer (race 1) against a
// human player (race 3), with player 0 to move.
struct computerfixture {
    std::unique_ptr<gamestate> gs;
    aiplayer* ai;
    computerfixture() {
        const int races[2] = {1, 3};
        gs = makegame(2, 1, races);
        gs->curplayer = 0;
        ai = gs->ai[0].get();
    }
};

inline void setterrain(gamestate& gs, int l, int r, int c, int16_t code) {
    gs.map[l][r][c].terrain = code;
    noteterrain(gs, l, r, c);
}

// A computer with magic: player 0 on open floor (level 1, rows and columns
// 2 to 30), every zone counted, the monsters level given and 20000 magic
// points; its cities made as garrisons with no creature ordered.
struct spellfixture : computerfixture {
    player* pl;
    explicit spellfixture(int monsters = 5) {
        pl = &gs->players[0];
        for (int r = 2; r <= 30; ++r)
            for (int c = 2; c <= 30; ++c) setterrain(*gs, 1, r, c, terrainfloor);
        for (int l = 0; l < zonelevels; ++l)
            for (int zr = 0; zr < zonerows; ++zr)
                for (int zc = 0; zc < zonecols; ++zc) {
                    ai->zones[l][zr][zc] = aizone{};
                    ai->zones[l][zr][zc].landletter = ai->zones[l][zr][zc].armyletter = 'v';
                }
        pl->researchrecord->levels[areamonsters] = int16_t(monsters);
        pl->magicpoints = 20000;
    }
    city* garrisoncity(int r, int c) {
        city* made = foundcity(*gs, 1, r, c);
        made->aibuild = int16_t(rolegarrison);
        made->aibyte = nosummon;
        made->newcity = 0;
        return made;
    }
};

inline unitgroup* group(gamestate& gs, int owner, int l, int r, int c, int body, int i1 = 0, int i2 = 0,
                        int i3 = 0) {
    int16_t cur = gs.curplayer;
    gs.curplayer = int16_t(owner);
    unitgroup* g = creategroup(gs, l, r, c, designword(body, i1, i2, i3), 1);
    gs.curplayer = cur;
    return g;
}

// The player's knowledge bytes at the value every scratch map returns to.
inline void restknowledge(gamestate& gs, int p) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) gs.map[l][r][c].known[p] = 99;
}

// A path grid for the map as it stands, every open cell known.
inline void makepaths(gamestate& gs) {
    gs.paths = makeowned<pathgrid>();
    initpathgrid(*gs.paths, gs.fight.get(), gs.itemtable.get());
    markallpaths(*gs.paths, gs.map);
}

}  // namespace aitest

// Whole games of computer players without a screen: a new game on the
// fixed world (or a generated one), rounds of every living player's start
// of turn, a digest of the state after each round and the checks a round
// must keep. Used by the tests, the soak and the benchmark.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "ai/aiplayer.h"
#include "ai/aiseams.h"
#include "ai/zones.h"
#include "combat/battlehooks.h"
#include "rules/cellunits.h"
#include "rules/invariants.h"
#include "rules/pathgrid.h"
#include "rules/rulesseams.h"
#include "rules/startofturn.h"
#include "rules/worldhooks.h"
#include "world/gamestate.h"
#include "world/random.h"
#include "world/worldgen.h"

namespace aigame {

// n players, the first `computers` computer players, races 0, 1, ...;
// mapkind 0 is the fixed world used whole.
inline std::unique_ptr<gamestate> newgame(int n, int computers, int32_t seed, int mapkind = 0) {
    const char* file = "map.dat";
    installcombatseams();
    installpathsandsight();
    installaiseams();
    // Battles seed from the clock: a fixed one keeps the games replayable.
    battleseams.clockseconds = [] { return int64_t(946684800); };
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    loadstats(gs->itemtable);
    seedrandom(seed);
    gs->nplayers = int16_t(n);
    makeplayers(*gs, n);
    for (int p = 0; p < n; ++p) {
        gs->players[p].human = p < computers ? 0 : 1;
        setupplayer(gs->players[p], p, false);
    }
    setupplayer(gs->players[n], 8, false);
    gs->singlehuman = (n - computers) == 1;
    gs->mapkind = uint8_t(mapkind);
    setupcomputerplayers(*gs);
    if (mapkind != 2) {
        setupnewgame(*gs, file);
        return gs;
    }
    // A generated world is written beside the game: make it in a folder of
    // its own, then come back.
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kelvorin-ai-" + std::to_string(getpid()) + "-" + std::to_string(seed));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    generateworld(50.0f, 50.0f, 50.0f, n, 1, 5);
    gs->extracities = 1;
    setupnewgame(*gs, "ran.bin");
    std::filesystem::current_path(here);
    std::filesystem::remove_all(dir);
    return gs;
}

// The figures of a game, per player: battles (attacks made, and attacks
// met by a computer player), cities taken, magic points spent on the
// turn's spells and holes opened between levels. Battles and spells are
// counted through the hooks the rules already call; captures and holes
// come from the state before and after each player's turn.
struct figures {
    int battles[playerslots] = {}, captures[playerslots] = {}, holes[playerslots] = {};
    int64_t spellpoints[playerslots] = {};
};

namespace watch {
inline figures* counting = nullptr;
inline gamestate* game = nullptr;
inline decltype(rulesseams.aiattacked) attacked = nullptr;
inline decltype(rulesseams.aiafterbuilds) afterbuilds = nullptr;

// Each battle draws its seed from the clock once: the player on turn made it.
inline int64_t battleclock() {
    if (counting && game && game->curplayer >= 0 && game->curplayer < playerslots) ++counting->battles[game->curplayer];
    return int64_t(946684800);
}
inline void attackedhook(gamestate& gs, aiplayer& ai, int attacker) {
    if (counting && ai.selfindex >= 0 && ai.selfindex < playerslots) ++counting->battles[ai.selfindex];
    if (attacked) attacked(gs, ai, attacker);
}
// The turn's spells are cast after the builds: what that step spends.
inline void afterbuildshook(gamestate& gs, int p, aiplayer& ai) {
    const int32_t before = gs.players[p].magicpoints;
    if (afterbuilds) afterbuilds(gs, p, ai);
    if (counting && before > gs.players[p].magicpoints) counting->spellpoints[p] += before - gs.players[p].magicpoints;
}
}  // namespace watch

// Starts counting the figures of gs into f (after newgame).
inline void countfigures(gamestate& gs, figures& f) {
    watch::counting = &f;
    watch::game = &gs;
    if (rulesseams.aiattacked != watch::attackedhook) watch::attacked = rulesseams.aiattacked;
    if (rulesseams.aiafterbuilds != watch::afterbuildshook) watch::afterbuilds = rulesseams.aiafterbuilds;
    rulesseams.aiattacked = watch::attackedhook;
    rulesseams.aiafterbuilds = watch::afterbuildshook;
    battleseams.clockseconds = watch::battleclock;
}
inline void stopcounting() {
    if (rulesseams.aiattacked == watch::attackedhook) rulesseams.aiattacked = watch::attacked;
    if (rulesseams.aiafterbuilds == watch::afterbuildshook) rulesseams.aiafterbuilds = watch::afterbuilds;
    watch::counting = nullptr;
    watch::game = nullptr;
}

// What a turn changes on the map: city owners and holes.
struct mapsnapshot {
    std::vector<uint8_t> owner, hole;
    explicit mapsnapshot(const gamestate& gs)
        : owner(size_t(maplevels) * maprows * mapcols, noowner), hole(owner.size(), 0) {
        for (int p = 0; p <= gs.nplayers; ++p)
            for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get())
                owner[at(n->object->level, n->object->row, n->object->col)] = uint8_t(p);
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    const int16_t t = gs.map[l][r][c].terrain;
                    hole[at(l, r, c)] = t == 23 || t == 24;
                }
    }
    static size_t at(int l, int r, int c) { return (size_t(l) * maprows + size_t(r)) * mapcols + size_t(c); }
};

// Player p's turn took what was another's and opened what was closed.
inline void countturn(const mapsnapshot& before, const mapsnapshot& after, int p, figures& f) {
    for (size_t i = 0; i < before.owner.size(); ++i) {
        if (after.owner[i] == p && before.owner[i] != noowner && before.owner[i] != p) ++f.captures[p];
        if (after.hole[i] && !before.hole[i]) ++f.holes[p];
    }
}

inline int countunits(const gamestate& gs, int p) {
    int n = 0;
    for (const groupnode* g = gs.grouphead[p].get(); g; g = g->next.get())
        for (const groupmember* m = g->object->firstmember.get(); m; m = m->next.get()) ++n;
    return n;
}

// One line per player (the first `computers` are computer players): the
// figures so far.
inline void printfigures(const gamestate& gs, const figures& f, int rounds, int computers) {
    std::printf("after %d rounds:\n", rounds);
    for (int p = 0; p < gs.nplayers; ++p)
        std::printf("  player %d%s: %d cities, %d units, %d battles, %d captures, %lld spell points, %d holes%s\n", p,
                    p < computers ? "" : " (human)", countcities(gs, p), countunits(gs, p), f.battles[p],
                    f.captures[p], static_cast<long long>(f.spellpoints[p]), f.holes[p],
                    gs.players[p].alive ? "" : ", out");
    std::fflush(stdout);
}

// One round: every living player's start of turn in player order, then
// the turn counter. A human only ends his turns: his start of turn runs
// without the screen (no notices to answer, nothing replayed). With
// figures, what each turn took and opened is counted.
inline void playround(gamestate& gs, figures* f = nullptr) {
    for (int p = 0; p < gs.nplayers; ++p) {
        player& pl = gs.players[p];
        if (!pl.alive) continue;
        gs.curplayer = int16_t(p);
        const uint8_t human = pl.human;
        std::unique_ptr<mapsnapshot> before;
        if (f) before = std::make_unique<mapsnapshot>(gs);
        pl.human = 0;
        startofturn(gs);
        pl.human = human;
        if (f) countturn(*before, mapsnapshot(gs), p, *f);
    }
    gs.curplayer = 0;
    ++gs.turn;
}

// A digest of what the computer players decided: groups, orders, cities,
// builds, shares, their records and the generator.
inline uint64_t digest(gamestate& gs) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    auto mixf = [&](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        mix(u);
    };
    mix(uint64_t(randomseed));
    for (int p = 0; p <= gs.nplayers; ++p) {
        const player& pl = gs.players[p];
        mix(uint64_t(pl.bronze)), mix(uint64_t(pl.iron)), mix(uint64_t(pl.food)), mix(uint64_t(pl.magicpoints));
        mixf(pl.shareproduction), mixf(pl.shareresearch), mixf(pl.sharefifth);
        for (groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) {
            const unitgroup& g = *n->object;
            mix(g.level), mix(g.row), mix(g.col), mix(uint64_t(g.role)), mix(uint64_t(g.task)), mix(g.moves);
            for (int i = 0; i < g.orderlength; ++i) mix(uint8_t(g.orderstring[i]));
            for (const groupmember* m = g.firstmember.get(); m; m = m->next.get())
                mix(m->body), mix(m->item1), mix(m->item2), mix(m->item3), mix(uint64_t(m->hp));
        }
        for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
            const city& c = *n->object;
            mixf(c.population), mix(uint64_t(c.aibuild)), mix(c.aibyte), mix(uint64_t(c.buildcost));
            mix(c.builditem1), mix(c.builditem2), mix(c.builditem3), mixf(c.shareproduction);
        }
        if (aiplayer* ai = computerof(gs, p)) {
            mix(uint8_t(ai->stance)), mix(uint64_t(ai->ownthreat)), mix(uint64_t(ai->totalstrength));
            mix(uint8_t(ai->temperament)), mix(uint8_t(ai->researchfocus)), mix(ai->targetplayer);
            mix(ai->mustering), mix(ai->marching), mix(ai->phasecount);
            mix(ai->rallylevel), mix(ai->rallyrow), mix(ai->rallycol);
            mix(uint64_t(ai->citiesfounded)), mix(uint64_t(ai->workercount)), mix(uint64_t(ai->fallbackbuilds));
            for (const aideposit* d = ai->deposits.get(); d; d = d->next.get())
                mix(d->level), mix(d->row), mix(d->col), mix(uint64_t(d->kind)), mix(d->mined);
            for (const aitarget* t = ai->targets.get(); t; t = t->next.get())
                mix(t->level), mix(t->row), mix(t->col), mix(t->distance);
            for (int k = 0; k < playerslots; ++k) mix(uint64_t(ai->threat[k])), mixf(ai->armyshare[k]);
            for (int l = 0; l < zonelevels; ++l)
                for (auto& row : ai->zones[l])
                    for (const aizone& z : row) mix(uint64_t(z.zonecode)), mix(uint64_t(z.zonevalue));
        }
    }
    return h;
}

// What every round must keep; the first problem found, or "".
inline std::string checkround(gamestate& gs) {
    const std::vector<std::string> rules = checkinvariants(gs);
    if (!rules.empty()) return rules.front();
    // Every search leaves the grid ready for the next.
    if (gs.paths && !pathgridisrestored(*gs.paths)) return "the path grid left mid-search";
    for (int p = 0; p < gs.nplayers; ++p) {
        const player& pl = gs.players[p];
        const float shares = pl.shareproduction + pl.shareresearch + pl.sharelevel + pl.sharemagic;
        aiplayer* ai = computerof(gs, p);
        if (ai) {
            if (std::fabs(shares - 1.0f) > 1e-5f) return "shares of " + std::to_string(p);
            for (float s : {pl.shareproduction, pl.shareresearch, pl.sharelevel, pl.sharemagic, pl.sharefifth})
                if (s < 0.0f || s > 1.0f) return "a share out of range";
            for (int k = 0; k < ai->playercount; ++k)
                if (ai->threat[k] < 0) return "negative threat";
            if (ai->threat[p] != 0) return "threat of itself";
            if (ai->mustering && ai->marching) return "mustering and marching";
            if (!aiplayerissound(*ai, gs.nplayers)) return "computer " + std::to_string(p) + "'s record out of range";
        }
        for (int a = 0; a < 7; ++a)
            if (pl.researchrecord->levels[a] < 0 || pl.researchrecord->levels[a] > 5) return "research level";
        for (groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) {
            const unitgroup& g = *n->object;
            if (g.moves > 100) return "moves above 100 (player " + std::to_string(p) + ")";
            bool listed = false;
            for (const cellnode* c = gs.map[g.level][g.row][g.col].grouplist.get(); c; c = c->next.get())
                listed |= c->group == &g;
            if (!listed) return "a group off its cell";
            if (countcellunits(gs, g.level, g.row, g.col) > cellcapacity)
                return "more than ten units on a cell (level " + std::to_string(g.level) + ", row " +
                       std::to_string(g.row) + ", column " + std::to_string(g.col) + ", player " +
                       std::to_string(p) + ", role " + std::to_string(g.role) + ", task " + std::to_string(g.task) +
                       ")";
        }
    }
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c)
                for (const cellnode* n = gs.map[l][r][c].grouplist.get(); n; n = n->next.get())
                    if (n->group->level != l || n->group->row != r || n->group->col != c)
                        return "a group listed on another cell " + std::to_string(l) + "," + std::to_string(r) +
                               "," + std::to_string(c) + " role " + std::to_string(n->group->role);
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c)
                for (int p = 0; p < gs.nplayers; ++p) {
                    if (!computerof(gs, p)) continue;
                    const uint8_t k = gs.map[l][r][c].known[p];
                    if (k != 'n' && k != 'm' && k != 'c' && k != 'g' && k != 'h' && k != 200)
                        return "a computer's knowledge byte left " + std::to_string(k);
                }
    return "";
}

}  // namespace aigame

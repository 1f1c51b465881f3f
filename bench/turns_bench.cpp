// The turn rules on the fixed world for five players (four computers that
// take no decisions and one human): one start of turn with 20 cities and
// 100 groups, and one whole round at turn 1 and after 100 rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "benchguard.h"
#include "rules/endturnchecks.h"
#include "rules/startofturn.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

using benchguard::intodata;

std::unique_ptr<gamestate> fivesides() {
    intodata();
    if (!std::filesystem::exists("stats.bin")) return nullptr;
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    seedrandom(31419);
    makeplayers(*gs, 5);
    for (int p = 0; p < 5; ++p) {
        gs->players[p].human = p == 4;
        setupplayer(gs->players[p], p + 1, false);
    }
    setupplayer(gs->players[5], 8, false);
    gs->singlehuman = 1;
    gs->showmoves = 0;
    gs->mapkind = 0;
    if (!std::filesystem::exists("map.dat")) return nullptr;  // setupnewgame would end the run
    setupnewgame(*gs, "map.dat");
    return gs;
}

// The human never starves, so no notice waits for an answer: his food is
// topped up and his cities (which a tarchon's growth never stops) kept at
// a thousand people at most.
void feed(gamestate& gs) {
    gs.players[4].food = 100000000;
    for (citynode* n = gs.cityhead[4].get(); n; n = n->next.get())
        n->object->population = std::min(n->object->population, 1000.0f);
}

void round(gamestate& gs) {
    for (int p = 0; p < 5; ++p) {
        gs.curplayer = int16_t(p);
        if (p == 4) feed(gs);
        startofturn(gs);
        endturnchecks(gs, 1);
    }
    ++gs.turn;
}

bool openfloor(const mapcell& m) { return m.terrain == terrainfloor && !m.grouplist; }

// More cities and groups for the human: on free floor, away from others.
void grow(gamestate& gs, int cities, int groups, int withorders) {
    gs.curplayer = 4;
    int made = 0;
    for (int r = 4; r < 71 && made < cities - 1; r += 6)
        for (int c = 4; c < 71 && made < cities - 1; c += 6) {
            mapcell& m = gs.map[2][r][c];
            if (m.terrain != terrainfloor || m.grouplist) continue;
            foundcity(gs, 2, r, c);
            ++made;
        }
    int placed = 0;
    for (int r = 1; r < 74 && placed < groups; ++r)
        for (int c = 1; c < 74 && placed < groups; c += 3) {
            mapcell& m = gs.map[2][r][c];
            if (m.terrain != terrainfloor || m.grouplist) continue;
            unitgroup* g = creategroup(gs, 2, r, c, designword(5, 8, 0, 0), 1);
            // Two steps east onto open floor: the next group stands three
            // columns on.
            if (placed < withorders && c + 2 < 75 && openfloor(gs.map[2][r][c + 1]) && openfloor(gs.map[2][r][c + 2]))
                setorders(*g, "66", 2);
            ++placed;
        }
}

// A steady state: every start of turn is the first of a fresh copy of the
// grown world, which a run of many turns would otherwise grow on until a
// warning.
void startofturnbench(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto gs = fivesides();
        if (!gs) return state.SkipWithError("no map.dat here");
        grow(*gs, 20, 100, 30);
        gs->curplayer = 4;
        feed(*gs);
        state.ResumeTiming();
        startofturn(*gs);
        state.PauseTiming();
        freegamestate(*gs);
        state.ResumeTiming();
        if (benchguard::warned(state)) break;
    }
}
BENCHMARK(startofturnbench)->Unit(benchmark::kMillisecond);

void roundbench(benchmark::State& state) {
    auto gs = fivesides();
    if (!gs) return state.SkipWithError("no map.dat here");
    for (int r = 0; r < state.range(0); ++r) round(*gs);
    for (auto _ : state) {
        round(*gs);
        if (benchguard::warned(state)) break;
    }
    freegamestate(*gs);
}
BENCHMARK(roundbench)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

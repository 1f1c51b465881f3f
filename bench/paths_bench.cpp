// Path finding and sight on the fixed world set up for five players: a
// 30-step path on one level, a path from a level-0 city to a level-4 one, a
// search that fails after flooding all the start can reach, marking the
// grid for a turn, and the sight of a player with 50 groups.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "rules/pathgrid.h"
#include "rules/sight.h"
#include "rules/steps.h"
#include "rules/worldhooks.h"
#include "world/gamestate.h"
#include "world/worldtesting.h"

namespace {

struct world {
    std::unique_ptr<gamestate> gs;
    unitgroup group;
    world() {
        if (const char* d = std::getenv("KELVORIN_DATA")) std::filesystem::current_path(d);
        installpathsandsight();
        gs = worldtest::makestate();
        worldtest::newgame(*gs, 5, 0, 1);
        markallpaths(*gs->paths, gs->map);
    }
    pathgrid& pg() { return *gs->paths; }
    const city& firstcityon(int level) {
        for (int p = 0; p <= gs->nplayers; ++p)
            for (citynode* n = gs->cityhead[p].get(); n; n = n->next.get())
                if (n->object->level == level) return *n->object;
        return *gs->cityhead[0]->object;
    }
    int route(const city& from, int tl, int tr, int tc) {
        const int found = findpath(pg(), gs->map, group, tl, tr, tc, from.level, from.row, from.col);
        pathtoorders(pg(), gs->map, group);
        return found ? group.orderlength : -1;
    }
};

world& theworld() {
    static world w;
    return w;
}

// A cell the search from the city reaches in exactly `steps` steps.
bool cellat(world& w, const city& from, int steps, int& row, int& col) {
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) {
            if (std::abs(r - from.row) > steps + 10 || std::abs(c - from.col) > steps + 10) continue;
            if (w.route(from, from.level, r, c) == steps) {
                row = r, col = c;
                return true;
            }
        }
    return false;
}

void pathonelevel(benchmark::State& state) {
    world& w = theworld();
    const city& from = w.firstcityon(2);
    int row = 0, col = 0;
    if (!cellat(w, from, 30, row, col)) {
        state.SkipWithError("no cell 30 steps away");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(w.route(from, from.level, row, col));
}
BENCHMARK(pathonelevel)->Unit(benchmark::kMicrosecond);

void pathlevel0tolevel4(benchmark::State& state) {
    world& w = theworld();
    const city& from = w.firstcityon(0);
    const city& to = w.firstcityon(4);
    for (auto _ : state) benchmark::DoNotOptimize(w.route(from, to.level, to.row, to.col));
    state.counters["steps"] = w.route(from, to.level, to.row, to.col);
}
BENCHMARK(pathlevel0tolevel4)->Unit(benchmark::kMicrosecond);

// From an open cell walled in by rock to a city: the wave, spreading from
// the target, floods everything the city can reach before it gives up.
void failingsearch(benchmark::State& state) {
    world& w = theworld();
    const city& from = w.firstcityon(2);
    int tl = 4, tr = 1, tc = 1;
    for (int r = 1; r < 74; ++r)
        for (int c = 1; c < 74; ++c) {
            bool rock = true;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) rock = rock && w.gs->map[tl][r + dr][c + dc].terrain == terrainrock;
            if (rock) tr = r, tc = c;
        }
    const int16_t keep = w.gs->map[tl][tr][tc].terrain;
    w.gs->map[tl][tr][tc].terrain = terrainfloor;
    w.pg().cell(tl, tr, tc) = pathopen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(findpath(w.pg(), w.gs->map, w.group, from.level, from.row, from.col, tl, tr, tc));
        pathtoorders(w.pg(), w.gs->map, w.group);
    }
    w.gs->map[tl][tr][tc].terrain = keep;
    w.pg().cell(tl, tr, tc) = pathblocked;
}
BENCHMARK(failingsearch)->Unit(benchmark::kMicrosecond);

void markgrid(benchmark::State& state) {
    world& w = theworld();
    for (auto _ : state) markallpaths(w.pg(), w.gs->map);
}
BENCHMARK(markgrid)->Unit(benchmark::kMicrosecond);

// Sight from 50 groups of one player spread over the open cells of a level.
void sightof50groups(benchmark::State& state) {
    world& w = theworld();
    std::vector<cellpos> at;
    for (int l = 0; l < maplevels && at.size() < 50; ++l)
        for (int r = 2; r < maprows && at.size() < 50; r += 7)
            for (int c = 2; c < mapcols && at.size() < 50; c += 7)
                if (ispathcell(w.gs->map[l][r][c].terrain)) at.push_back({l, r, c});
    for (auto _ : state)
        for (const cellpos& p : at) revealaround(*w.gs, p.level, p.row, p.col, 0);
    state.counters["groups"] = double(at.size());
}
BENCHMARK(sightof50groups)->Unit(benchmark::kMicrosecond);

}  // namespace

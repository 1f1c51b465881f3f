// The allocation sliders' spreading over a realm of 40 cities with mixed
// locks: a drag the cities cannot follow (every pass runs) and an
// ordinary one. Both must stay well inside one tick (16 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "gamedialogs/mainsliders.h"
#include "gamedialogs/shareaverages.h"
#include "world/worldtesting.h"

namespace {

// Run from the data folder, or with KELVORIN_DATA naming it.
std::unique_ptr<gamestate> stateindata() {
    if (const char* d = std::getenv("KELVORIN_DATA")) std::filesystem::current_path(d);
    return worldtest::makestate();
}

struct realm {
    std::unique_ptr<gamestate> gs = stateindata();
    realm() {
        worldtest::makegameplayers(*gs, 2);
        gs->curplayer = 0;
        for (int i = 0; i < 40; ++i) {
            owned<city> c = makeowned<city>();
            initcity(*c);
            c->population = float(20 + (i * 37) % 400);
            c->shareproduction = c->shareresearch = c->sharelevel = c->sharemagic = 0.25f;
            if (i % 3 == 0) c->lockresearch = 1;
            if (i % 5 == 0) c->lockmagic = 1;
            if (i % 7 == 0) c->lockproduction = 1;
            appendnode(gs->cityhead[0], gs->citytail[0], gs->citycursor[0], std::move(c));
        }
    }
    ~realm() { freegamestate(*gs); }
    void reset() {
        for (citynode* n = gs->cityhead[0].get(); n; n = n->next.get())
            n->object->shareproduction = n->object->shareresearch = n->object->sharelevel = n->object->sharemagic =
                0.25f;
    }
};

void unreachable(benchmark::State& state) {
    realm r;
    float shares[4];
    const float targets[4] = {0.02f, 0.02f, 0.94f, 0.02f};  // the locked shares hold far more
    for (auto _ : state) {
        r.reset();
        averageshares(*r.gs, shares);
        spreadshares(*r.gs, targets, shares);
        benchmark::DoNotOptimize(shares[0]);
    }
}
BENCHMARK(unreachable)->Unit(benchmark::kMillisecond);

void typical(benchmark::State& state) {
    realm r;
    float shares[4];
    const float targets[4] = {0.35f, 0.2f, 0.25f, 0.2f};
    for (auto _ : state) {
        r.reset();
        averageshares(*r.gs, shares);
        spreadshares(*r.gs, targets, shares);
        benchmark::DoNotOptimize(shares[0]);
    }
}
BENCHMARK(typical)->Unit(benchmark::kMicrosecond);

}  // namespace

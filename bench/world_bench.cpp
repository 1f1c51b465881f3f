// World generation and new-game set-up for five players.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "world/gamestate.h"
#include "world/random.h"
#include "world/worldgen.h"

namespace {

// The benchmarks run where the forged data is (KELVORIN_DATA or the
// working folder): stats.bin and map.dat come from there.
void intodata() {
    if (const char* d = std::getenv("KELVORIN_DATA")) std::filesystem::current_path(d);
}

void newplayers(gamestate& gs, int n) {
    makeplayers(gs, n);
    for (int i = 0; i < n; ++i) {
        gs.players[i].human = i < 2 ? 0 : 1;
        setupplayer(gs.players[i], i, false);
    }
    setupplayer(gs.players[n], 8, false);
}

void buildworldbench(benchmark::State& state) {
    std::vector<int16_t> codes;
    int32_t seed = 1;
    for (auto _ : state) {
        seedrandom(seed++);
        benchmark::DoNotOptimize(buildworld(codes, 50.0f, 50.0f, 50.0f, 5, 1, 5));
    }
}
BENCHMARK(buildworldbench)->Unit(benchmark::kMillisecond);

void setupfixedworld(benchmark::State& state) {
    intodata();
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    int32_t seed = 1;
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        resetgamestate(*gs);
        seedrandom(seed++);
        newplayers(*gs, 5);
        gs->mapkind = static_cast<uint8_t>(kind);
        state.ResumeTiming();
        benchmark::DoNotOptimize(setupnewgame(*gs, "map.dat"));
    }
    freegamestate(*gs);
}
BENCHMARK(setupfixedworld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void setupgeneratedworld(benchmark::State& state) {
    intodata();
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    auto dir = std::filesystem::temp_directory_path() / "kelvorin-world-bench";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    int32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        resetgamestate(*gs);
        seedrandom(seed++);
        state.ResumeTiming();
        bool ok = generateworld(50.0f, 50.0f, 50.0f, 5, 1, 5);
        state.PauseTiming();
        newplayers(*gs, 5);
        gs->mapkind = 2;
        state.ResumeTiming();
        if (ok) benchmark::DoNotOptimize(setupnewgame(*gs, "ran.bin"));
    }
    freegamestate(*gs);
    std::filesystem::remove_all(dir);
}
BENCHMARK(setupgeneratedworld)->Unit(benchmark::kMillisecond);

}  // namespace

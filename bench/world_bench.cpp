// World generation and new-game set-up for five players.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "benchguard.h"
#include "world/gamestate.h"
#include "world/random.h"
#include "world/worldgen.h"

namespace {

using benchguard::intodata;

// Players 0 and 1 are computers, the rest human. Slot n, one past the last player, is set up too,
// so the players array must have room for n + 1. No computer player objects are made here.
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
        // A new seed each pass averages over different worlds, while every run starts again from
        // seed 1 and sees the same sequence.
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
    // The benchmark's argument, 0 or 1, becomes the map kind.
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // The set-up fills the game state, so each pass starts from an emptied one with new
        // players, prepared while the clock is stopped.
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

// The world is written beside the game in a folder of its own, which gets
// a copy of the item table the set-up reads.
void setupgeneratedworld(benchmark::State& state) {
    // Must come first: the copy below finds stats.bin by a relative name in the data folder.
    intodata();
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    auto dir = std::filesystem::temp_directory_path() / ("kelvorin-world-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file("stats.bin", dir / "stats.bin", std::filesystem::copy_options::overwrite_existing);
    // Remembered because the world file is named relative to the current folder, which now moves
    // to the temporary one.
    const std::filesystem::path data = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    int32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        resetgamestate(*gs);
        seedrandom(seed++);
        state.ResumeTiming();
        // Generation and set-up are both timed; only the making of the players between them is
        // left out.
        bool ok = generateworld(50.0f, 50.0f, 50.0f, 5, 1, 5);
        state.PauseTiming();
        newplayers(*gs, 5);
        gs->mapkind = 2;
        state.ResumeTiming();
        if (ok) benchmark::DoNotOptimize(setupnewgame(*gs, "ran.bin"));
    }
    freegamestate(*gs);
    // Goes back before the folder is deleted, so the process never stands in a removed folder and
    // later relative names resolve again.
    std::filesystem::current_path(data);
    std::filesystem::remove_all(dir);
}
BENCHMARK(setupgeneratedworld)->Unit(benchmark::kMillisecond);

}  // namespace

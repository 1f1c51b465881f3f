// Saved games of a game as it stands after some 100 rounds of five players
// (four computer players, about 40 cities, 400 groups, 2,000 events to
// replay): encoding, decoding with the rebuild of the game, and a save to a
// file without the syncs (the disk's own time left out).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "benchguard.h"
#include "ai/aiplayer.h"
#include "platform/machine/machine.h"
#include "rules/replayrecords.h"
#include "savegame/savegame.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

using benchguard::intodata;

// Builds the game directly instead of playing it: four computers in slots 0-3, the human in slot
// 4, then cities, groups and events added until the wanted size is reached. The benchmarks below
// each call it once, outside their timed loops.
std::unique_ptr<gamestate> latergame() {
    intodata();
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    // Fixed before the first draw, so that each run sets up the same game and timings can be
    // compared.
    seedrandom(100);
    const int n = 5;
    makeplayers(*gs, n);
    for (int i = 0; i < n; ++i) {
        gs->players[i].human = i < 4 ? 0 : 1;
        setupplayer(gs->players[i], i, false);
    }
    // Slot 5, one past the five players, is set up as well; the counts of cities and groups below
    // include it.
    setupplayer(gs->players[n], 8, false);
    gs->singlehuman = 1;
    gs->mapkind = 0;
    // Needs the human flags set above, since it makes an object for each slot without one, and
    // mapkind, from which it takes the threat scale (60 for 0).
    setupcomputerplayers(*gs);
    setupnewgame(*gs, "map.dat");
    // Cities and groups on floor cells, spread over the players.
    int cities = countcities(*gs, 0) + countcities(*gs, 1) + countcities(*gs, 2) + countcities(*gs, 3) +
                 countcities(*gs, 4) + countcities(*gs, 5);
    int groups = 0;
    for (int s = 0; s <= n; ++s) groups += countgroups(*gs, s);
    // Goes on until both totals are met or the map runs out, so fewer than 40 cities or 400 groups
    // is possible. Steps of 3 keep the sites apart.
    for (int l = 0; l < maplevels && (cities < 40 || groups < 400); ++l)
        for (int r = 2; r < maprows - 2 && (cities < 40 || groups < 400); r += 3)
            for (int c = 2; c < mapcols - 2 && (cities < 40 || groups < 400); c += 3) {
                mapcell& cell = gs->map[l][r][c];
                if (cell.terrain != terrainfloor || cellhasgroups(cell)) continue;
                // foundcity takes no owner, so the current player is set first. On row 2, columns
                // 2, 5 and 8 go to players 4, 2 and 0.
                gs->curplayer = int16_t((r + c) % n);
                // On row 2 the first site is column 8: 2 * 7 + 8 = 22, a multiple of 11. Such a
                // cell gets no group even if the founding fails; once there are 40 cities it is
                // used for groups like the others.
                if (cities < 40 && (r * 7 + c) % 11 == 0) {
                    if (foundcity(*gs, l, r, c)) ++cities;
                    continue;
                }
                if (groups < 400) {
                    unitgroup* g = creategroup(*gs, l, r, c, designword(gs->curplayer, 8, 67, 0), 3);
                    if (g) {
                        setorders(*g, "6666", 4);
                        ++groups;
                    }
                }
            }
    gs->curplayer = 4;
    // Dealt in turn to the four event lists, 500 to each. The group id is just the event's number.
    for (int k = 0; k < 2000; ++k) {
        moveevent& m = *appendnode(gs->movehead[k % 4], gs->movetail[k % 4], gs->movecursor[k % 4],
                                   makeowned<moveevent>())
                            ->object;
        m.groupid = k, m.step = '6', m.owner = uint8_t(4);
    }
    // Only the number is set; no rounds are played to get there.
    gs->turn = 100;
    return gs;
}

void encodebench(benchmark::State& state) {
    auto gs = latergame();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        encodegame(*gs, "bench", bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(encodebench)->Unit(benchmark::kMillisecond);

void decodebench(benchmark::State& state) {
    auto gs = latergame();
    std::vector<uint8_t> bytes;
    // Encoded once before the loop, so the time covers only the image, its decoding and its
    // installation into the same game state, pass after pass.
    encodegame(*gs, "bench", bytes);
    auto into = std::make_unique<gamestate>();
    initgamestate(*into, nullptr);
    for (auto _ : state) {
        auto image = std::make_unique<saveimage>();
        std::string message;
        if (!decodegame(bytes.data(), bytes.size(), *image, message)) state.SkipWithError(message.c_str());
        installimage(*into, *image, nullptr);
    }
}
BENCHMARK(decodebench)->Unit(benchmark::kMillisecond);

void savebench(benchmark::State& state) {
    auto gs = latergame();
    // The process id keeps two runs at the same time out of each other's folder.
    std::string folder = (std::filesystem::temp_directory_path() / ("kelvorin-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    std::string path = folder + "/savgame.0";
    for (auto _ : state) {
        // A fresh buffer each pass puts its allocation and the encoding into the measured time
        // along with the write.
        std::vector<uint8_t> bytes;
        encodegame(*gs, "bench", bytes);
        std::string why;
        if (!machine::replacefile(path.c_str(), bytes.data(), bytes.size(), why, false)) state.SkipWithError(why.c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(savebench)->Unit(benchmark::kMillisecond);

}  // namespace

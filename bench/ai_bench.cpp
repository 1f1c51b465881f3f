// One computer player's turn on the fixed world (five players, a fixed
// seed) after 1 and after 100 rounds; the computer turns of rounds 300, 600
// and 1,000 of the soak's long game (four computers and a human, seed 1);
// and the survey and reach maps alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "benchguard.h"
#include "ai/aigame.h"  // tests/ai
#include "ai/deposits.h"
#include "ai/reach.h"
#include "ai/spellplan.h"
#include "ai/war.h"
#include "ai/zones.h"
#include "savegame/saveimage.h"
#include "savegame/savegame.h"

namespace {

using benchguard::intodata;

constexpr int32_t benchseed = 2718;

void computerturn(gamestate& gs, int p) {
    gs.curplayer = int16_t(p);
    startofturn(gs);
}

void firstturn(benchmark::State& state) {
    intodata();
    for (auto _ : state) {
        state.PauseTiming();
        auto gs = aigame::newgame(5, 5, benchseed);
        state.ResumeTiming();
        computerturn(*gs, 0);
    }
}
BENCHMARK(firstturn)->Unit(benchmark::kMillisecond);

// Rounds 100 to 109: every computer turn timed by hand.
void hundredthturn(benchmark::State& state) {
    intodata();
    static std::unique_ptr<gamestate> gs;
    if (!gs) {
        gs = aigame::newgame(5, 5, benchseed);
        for (int r = 1; r < 100; ++r) aigame::playround(*gs);
    }
    std::vector<double> times;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            for (int p = 0; p < gs->nplayers; ++p) {
                if (!gs->players[p].alive) continue;
                const auto t0 = std::chrono::steady_clock::now();
                computerturn(*gs, p);
                const auto t1 = std::chrono::steady_clock::now();
                times.push_back(std::chrono::duration<double>(t1 - t0).count());
            }
            gs->curplayer = 0;
            ++gs->turn;
        }
        double sum = 0;
        for (double t : times) sum += t;
        state.SetIterationTime(sum / double(times.size()));
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2] * 1e3;
        state.counters["max_ms"] = times.back() * 1e3;
    }
}
BENCHMARK(hundredthturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The late states: the soak's game of four computers and a human (seed 1)
// before its rounds 300, 600 and 1,000, saved with the game's own writer
// (the generator's seed in the description). They are played once and kept
// in KELVORIN_BENCH_STATES (default: lategame beside this program), so that
// later runs, and other builds given the same folder, time the same turns.
constexpr int32_t lateseed = 1;
constexpr int laterounds[] = {300, 600, 1000};

std::filesystem::path statesfolder() {
    if (const char* d = std::getenv("KELVORIN_BENCH_STATES")) return d;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lategame";
}
std::filesystem::path statefile(int round) {
    return statesfolder() / ("seed" + std::to_string(lateseed) + "-round" + std::to_string(round) + ".sav");
}

void savestate(const gamestate& gs, int round) {
    std::vector<uint8_t> bytes;
    encodegame(gs, std::to_string(randomseed).c_str(), bytes);
    std::filesystem::create_directories(statesfolder());
    const std::filesystem::path part = statefile(round).string() + ".part";
    std::ofstream(part, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::filesystem::rename(part, statefile(round));
}

void makelatestates() {
    bool all = true;
    for (int round : laterounds) all &= std::filesystem::exists(statefile(round));
    if (all) return;
    auto gs = aigame::newgame(5, 4, lateseed);
    for (int played = 0; played < laterounds[2] - 1;) {
        aigame::playround(*gs);
        ++played;
        for (int round : laterounds)
            if (played == round - 1) savestate(*gs, round);
    }
}

// The state before the round, into a fresh game; false when it cannot be
// read.
bool loadstate(int round, std::unique_ptr<gamestate>& gs, std::string& why) {
    std::ifstream f(statefile(round), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    auto image = std::make_unique<saveimage>();
    if (!decodegame(bytes.data(), bytes.size(), *image, why)) return false;
    const int32_t seed = std::atoi(image->header.description);
    gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    installimage(*gs, *image, nullptr);
    seedrandom(seed);
    return true;
}

// Player p's start of turn, played as a computer's, in seconds; -1 for a
// player out of the game, or a human (whose turn is played all the same).
double timedturn(gamestate& gs, int p) {
    player& pl = gs.players[p];
    if (!pl.alive) return -1;
    gs.curplayer = int16_t(p);
    const uint8_t human = pl.human;
    pl.human = 0;
    const auto t0 = std::chrono::steady_clock::now();
    startofturn(gs);
    const auto t1 = std::chrono::steady_clock::now();
    pl.human = human;
    return human ? -1 : std::chrono::duration<double>(t1 - t0).count();
}

// Every computer turn of the round, each timed alone, from a fresh copy of
// the saved state per iteration.
void lateturn(benchmark::State& state) {
    intodata();
    aigame::newgame(5, 4, lateseed);  // the hooks a game of computers needs
    makelatestates();
    const int round = int(state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<gamestate> gs;
        std::string why;
        if (!loadstate(round, gs, why)) return state.SkipWithError(("no late state: " + why).c_str());
        double sum = 0;
        int turns = 0;
        for (int p = 0; p < gs->nplayers; ++p) {
            const double t = timedturn(*gs, p);
            if (t < 0) continue;
            times.push_back(t);
            sum += t;
            ++turns;
        }
        state.SetIterationTime(turns ? sum / turns : 0.0);
        freegamestate(*gs);
        state.ResumeTiming();
        if (benchguard::warned(state)) return;
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2] * 1e3;
        state.counters["max_ms"] = times.back() * 1e3;
    }
}
BENCHMARK(lateturn)->Arg(300)->Arg(600)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// Every computer turn of the late states' game, all 1,000 rounds played
// through: the median, the 99th percentile, the slowest turn with its round
// and the turns over 30 ms. It plays a whole game (about half a minute), so
// it is there only with KELVORIN_BENCH_WHOLEGAME set.
void wholegame(benchmark::State& state) {
    intodata();
    for (auto _ : state) {
        auto gs = aigame::newgame(5, 4, lateseed);
        std::vector<double> times;
        double slowest = 0;
        int slowestround = 0;
        for (int round = 1; round < laterounds[2]; ++round) {
            for (int p = 0; p < gs->nplayers; ++p) {
                const double t = timedturn(*gs, p);
                if (t < 0) continue;
                times.push_back(t * 1e3);
                if (times.back() > slowest) slowest = times.back(), slowestround = round;
            }
            gs->curplayer = 0;
            ++gs->turn;
        }
        if (benchguard::warned(state)) return;
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p99_ms"] = times[times.size() * 99 / 100];
        state.counters["max_ms"] = slowest;
        state.counters["max_round"] = slowestround;
        state.counters["over30_turns"] = double(std::count_if(times.begin(), times.end(), [](double t) { return t > 30; }));
    }
}
const bool wholegameregistered =
    std::getenv("KELVORIN_BENCH_WHOLEGAME") &&
    benchmark::RegisterBenchmark("wholegame", wholegame)->Unit(benchmark::kSecond)->Iterations(1);

void surveyallzones(benchmark::State& state) {
    intodata();
    auto gs = aigame::newgame(5, 5, benchseed);
    aiplayer& ai = *gs->ai[0];
    for (auto _ : state) {
        for (int l = 0; l < zonelevels; ++l)
            for (auto& row : ai.zones[l])
                for (aizone& z : row) z.armyletter = z.landletter = 'c';
        aisurveyzones(ai);
    }
}
BENCHMARK(surveyallzones)->Unit(benchmark::kMicrosecond);

// A group with 10 moves; state.range(0) enemy cells within its reach.
void groupreach(benchmark::State& state) {
    intodata();
    auto gs = aigame::newgame(5, 5, benchseed);
    aiplayer& ai = *gs->ai[0];
    const city& home = *gs->cityhead[0]->object;
    gs->curplayer = 0;
    unitgroup& g = *creategroup(*gs, home.level, home.row, home.col, designword(1, 14, 67, 0), 1);
    int placed = 0;
    gs->curplayer = 1;
    for (int r = g.row - 6; r <= g.row + 6 && placed < state.range(0); r += 3)
        for (int c = g.col - 6; c <= g.col + 6 && placed < state.range(0); c += 3) {
            if (!onmap(g.level, r, c) || !aipassable(gs->map[g.level][r][c].terrain)) continue;
            if (gs->map[g.level][r][c].grouplist) continue;
            creategroup(*gs, g.level, r, c, designword(1, 14, 67, 0), 1);
            ++placed;
        }
    gs->curplayer = 0;
    for (auto _ : state) {
        aigroupreach(ai, g, 10);
        aiwipe(ai, g.level - 1, g.level + 1, g.row - 10, g.row + 10, g.col - 10, g.col + 10);
    }
}
BENCHMARK(groupreach)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

void distancemap(benchmark::State& state) {
    intodata();
    auto gs = aigame::newgame(5, 5, benchseed);
    aiplayer& ai = *gs->ai[0];
    const city& c = *gs->cityhead[0]->object;
    for (auto _ : state) {
        aidistancemap(ai, c.level, c.row, c.col);
        aiwipe(ai, 0, 4, 0, 74, 0, 74);
    }
}
BENCHMARK(distancemap)->Unit(benchmark::kMicrosecond);

// The city-site search of a worker at its home city, radius 25.
void citysite(benchmark::State& state) {
    intodata();
    auto gs = aigame::newgame(5, 5, benchseed);
    aiplayer& ai = *gs->ai[0];
    const city& home = *gs->cityhead[0]->object;
    gs->curplayer = 0;
    unitgroup& g = *creategroup(*gs, home.level, home.row, home.col, designword(1, 22, 0, 0), 1);
    for (auto _ : state) {
        g.task = taskidle;
        clearorders(g);
        ai.citysitetries[g.level] = 0;
        aicitysite(ai, *gs, g);
        aiwipe(ai, 0, 4, 0, 74, 0, 74);  // the site's reserved byte too
    }
}
BENCHMARK(citysite)->Unit(benchmark::kMicrosecond);

// The attack plan on the next player: point reach 98, distance map, the
// whole map wiped.
void planattack(benchmark::State& state) {
    intodata();
    auto gs = aigame::newgame(5, 5, benchseed);
    aiplayer& ai = *gs->ai[0];
    gs->curplayer = 0;
    for (auto _ : state) {
        aiclearmission(ai);
        aiplanattack(ai, *gs, 1);
    }
}
BENCHMARK(planattack)->Unit(benchmark::kMicrosecond);

// The spell planner with every magic area at 5 and 20,000 points.
void castspells(benchmark::State& state) {
    intodata();
    for (auto _ : state) {
        state.PauseTiming();
        auto gs = aigame::newgame(5, 5, benchseed);
        gs->curplayer = 0;
        aiplayer& ai = *gs->ai[0];
        player& pl = gs->players[0];
        for (int area : {areascrying, areateleportation, areamonsters, areaearthmagic})
            pl.researchrecord->levels[area] = 5;
        pl.magicpoints = 20000;
        state.ResumeTiming();
        aicastspells(ai, *gs);
    }
}
BENCHMARK(castspells)->Unit(benchmark::kMicrosecond);

}  // namespace

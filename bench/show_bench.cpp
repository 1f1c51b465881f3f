// The battle show: one frame of the scene with 20 figures on the forged
// sets (no waits), and a whole shown battle of ten against ten on virtual
// time, screen, cards, walks, blows and shots included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "combat/battle.h"
#include "combat/battlehooks.h"
#include "combat/battlescreen.h"
#include "combat/battleshow.h"
#include "combat/fightbattle.h"
#include "combat/fixture.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/gamepalette.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/mousestate.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"

namespace {

using namespace fixture;

// The function-local static runs the set-up once, on the first call, and keeps the answer, failure
// included. Both benchmarks therefore share one machine and either can run alone.
bool machineup()
{
    static bool ok = [] {
        // The environment variable wins over a data folder below the current one. With neither,
        // the current folder is kept and passes the next test if it is the data folder itself.
        if (const char* d = std::getenv("KELVORIN_DATA")) std::filesystem::current_path(d);
        else if (std::filesystem::exists("data/spr/figure.spr")) std::filesystem::current_path("data");
        if (!std::filesystem::exists("spr/figure.spr")) return false;
        setenv("KELVORIN_HEADLESS", "1", 1);
        machine::resetfortest();
        hooktimer(60);
        installkeyboard();
        checkvbe();
        choosevideomode();
        clearpages();
        loadfnts();
        loadfiguresprites();
        loadweaponoffsets();
        setgamepalette();
        return true;
    }();
    return ok;
}

void BM_ShowFrame20Actors(benchmark::State& state)
{
    if (!machineup()) {
        state.SkipWithError("no forged data (set KELVORIN_DATA)");
        return;
    }
    battle b;
    makebattle(b);
    for (int i = 0; i < sceneactors; ++i) {
        // Two ranks of ten: figures 0-9 at x 60 to 132, figures 10-19 at x 440 to 512, each rank
        // at y 0 to 90. Bodies, weapons and armour vary so that a frame draws a mixture of
        // sprites.
        actor& a = b.scene.actors[size_t(i)];
        a.active = 1;
        a.x = float(i < 10 ? 60 + 8 * i : 360 + 8 * i);
        a.y = float(10 * (i % 10));
        a.body = uint8_t(i % 8), a.weapon = uint8_t(8 + i), a.armour = uint8_t(i % 2 ? 70 : 0);
    }
    // A global setting, put back after the loop so that the next benchmark finds it as it was.
    const int32_t kept = retraceoff;
    retraceoff = 1;
    freetimer(b.scene.frametimer);  // no frame pacing
    b.scene.frametimer = -1;
    // The same scene moves on with every pass, so successive frames are not identical.
    for (auto _ : state)
        benchmark::DoNotOptimize(stepscene(b.scene));
    retraceoff = kept;
}
BENCHMARK(BM_ShowFrame20Actors)->Unit(benchmark::kMicrosecond);

void BM_ShownBattle10v10(benchmark::State& state)
{
    if (!machineup()) {
        state.SkipWithError("no forged data (set KELVORIN_DATA)");
        return;
    }
    std::vector<itemstat> items = itemtable();
    battle b;
    makebattle(b);
    mousestate mouse;
    initbattle(b, "dlgs\\combatc.fdg", &mouse);
    battleseams = battlehooks{};
    installbattleplatform();
    installbattleshow();
    // Replaced after both installs, so that neither can put its own wait back.
    battleseams.show.wait = [](battle&) {};  // nobody to press a key
    unitgroup attacker, defender;
    mapcell cell;
    cell.grouplist = std::make_unique<cellnode>();
    // The list refers to the defender by address; the defender is declared before the cell and so
    // outlives it.
    cell.grouplist->group = &defender;
    int32_t seed = 1000;
    for (auto _ : state) {
        // Both armies are made anew, so no battle starts with the losses of the one before. The
        // seed rises from 1000, giving varied battles in the same order on each run.
        tenarmy(attacker, 0);
        tenarmy(defender, 1);
        benchmark::DoNotOptimize(
            fightbattle(b, items.data(), attacker, cell, 2, 2, 1.0f, battleshown, 0, seed++, 2));
    }
    // Takes the hooks out again, so that nothing run later calls into the show.
    battleseams = battlehooks{};
}
BENCHMARK(BM_ShownBattle10v10)->Unit(benchmark::kMillisecond);

}  // namespace

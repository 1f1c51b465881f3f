// Battles of ten against ten: odds estimates and silent battles per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "combat/battle.h"
#include "combat/fixture.h"
#include "combat/fightbattle.h"
#include "world/itemstat.h"
#include "world/mapcell.h"
#include "world/unitgroup.h"

namespace {

using namespace fixture;

// The cell's node points at this object's own defender, so a meeting must stay where it was built:
// after a move the node would still name the old one.
struct meeting {
    std::vector<itemstat> items = itemtable();
    battle b;
    unitgroup attacker;
    unitgroup defender;
    mapcell cell;
    meeting()
    {
        makebattle(b);
        b.extraside = 9;
        cell.grouplist = std::make_unique<cellnode>();
        cell.grouplist->group = &defender;
        reset();
    }
    void reset()
    {
        tenarmy(attacker, 0);
        tenarmy(defender, 1);
    }
};

void BM_OddsEstimate10v10(benchmark::State& state)
{
    meeting m;
    float sum = 0.0f;
    for (auto _ : state) {
        // The constructor fills the armies once; nothing refills them between estimates.
        sum += fightbattle(m.b, m.items.data(), m.attacker, m.cell, 2, 2, 1.0f, battleestimate, 0, 0, 2);
        benchmark::DoNotOptimize(sum);
    }
    // kIsRate divides the count by the measured time: 5,000 iterations in 2 s show as 2,500.
    state.counters["estimates/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OddsEstimate10v10);

void BM_SilentBattle10v10(benchmark::State& state)
{
    meeting m;
    int32_t seed = 1000;
    for (auto _ : state) {
        // Refilling both armies is inside the timed loop, so its cost counts in each battle. The
        // number passed below climbs 1000, 1001, 1002 and starts over with every run.
        m.reset();
        float r = fightbattle(m.b, m.items.data(), m.attacker, m.cell, 2, 2, 1.0f, battlesilent, 0,
                              seed++, 1);
        benchmark::DoNotOptimize(r);
    }
    state.counters["battles/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SilentBattle10v10)->Unit(benchmark::kMillisecond);

}  // namespace

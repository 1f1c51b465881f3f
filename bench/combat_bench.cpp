// Battles of ten against ten: odds estimates and silent battles per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "combat/battle.h"
#include "combat/fightbattle.h"
#include "world/itemstat.h"
#include "world/mapcell.h"
#include "world/unitgroup.h"

namespace {

struct item {
    int number;
    const char* name;
    int16_t itemclass, attack, attackadd, defence, defenceadd, combatmove, combatmoveadd;
    int16_t range, rangeadd, rangedattack, rangedattackadd, bronze, iron;
};

std::vector<itemstat> benchitems()
{
    static const item rows[] = {
        {0, "Troll", 1, 4, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0},
        {1, "Human", 1, 3, 0, 3, 0, 3, 0, 0, 0, 0, 0, 0, 0},
        {11, "Golem", 10, 6, 0, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0},
        {20, "Staff", 12, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0},
        {30, "Sword", 2, 5, 0, 0, 1, 0, 1, 0, 1, 0, 1, 8, 4},
        {31, "Bow", 2, 1, 1, 0, 1, 0, 1, 6, 0, 5, 0, 2, 0},
        {40, "Light Artillery", 9, 0, 0, 0, 1, -1, 1, 9, 0, 25, 70, 20, 10},
        {63, "Horse", 4, 1, 1, 0, 1, 2, 1, 0, 1, 0, 1, 0, 6},
        {67, "Mail", 3, 0, 1, 3, 1, 0, 1, 0, 1, 0, 1, 12, 0},
    };
    std::vector<itemstat> table(itemcount);
    std::memset(table.data(), 0, sizeof(itemstat) * table.size());
    for (const item& r : rows) {
        itemstat& it = table[r.number];
        std::strncpy(it.itemname, r.name, sizeof it.itemname - 1);
        it.itemclass = r.itemclass;
        it.attack = r.attack;
        it.attackadd = r.attackadd;
        it.defence = r.defence;
        it.defenceadd = r.defenceadd;
        it.combatmove = r.combatmove;
        it.combatmoveadd = r.combatmoveadd;
        it.range = r.range;
        it.rangeadd = r.rangeadd;
        it.rangedattack = r.rangedattack;
        it.rangedattackadd = r.rangedattackadd;
        it.bronzecost = r.bronze;
        it.ironcost = r.iron;
    }
    return table;
}

void add(unitgroup& g, uint8_t body, uint8_t i1, uint8_t i2, uint8_t i3, int16_t hp)
{
    auto m = std::make_unique<groupmember>();
    m->body = body;
    m->item1 = i1;
    m->item2 = i2;
    m->item3 = i3;
    m->hp = hp;
    groupmember* raw = m.get();
    if (g.lastmember)
        g.lastmember->next = std::move(m);
    else
        g.firstmember = std::move(m);
    g.lastmember = raw;
}

// Ten of each side: swords, archers, a gun, a wizard, riders, golems.
void army(unitgroup& g, int flavour)
{
    g = unitgroup{};
    g.owner = static_cast<uint8_t>(flavour);
    for (int i = 0; i < 3; ++i)
        add(g, 0, 30, 67, 0, 14);
    for (int i = 0; i < 3; ++i)
        add(g, 1, 31, 0, 0, 10);
    add(g, 0, 40, 0, 0, 12);
    add(g, 0, 20, 0, 0, 9);
    add(g, 1, 30, 67, 63, static_cast<int16_t>(12 + flavour));
    add(g, 11, 0, 0, 0, 18);
}

struct meeting {
    std::vector<itemstat> items = benchitems();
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
        army(attacker, 0);
        army(defender, 1);
    }
};

void BM_OddsEstimate10v10(benchmark::State& state)
{
    meeting m;
    float sum = 0.0f;
    for (auto _ : state) {
        sum += fightbattle(m.b, m.items.data(), m.attacker, m.cell, 2, 2, 1.0f, battleestimate, 0, 0, 2);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["estimates/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OddsEstimate10v10);

void BM_SilentBattle10v10(benchmark::State& state)
{
    meeting m;
    int32_t seed = 1000;
    for (auto _ : state) {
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

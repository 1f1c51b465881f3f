/*
 * Times machine::hostpath on one path written with a backslash, without set-up.
 */
#include <benchmark/benchmark.h>

#include "platform/machine/machine.h"

static void dospathmapping(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(machine::hostpath("dlgs\\warn.fin"));
}
BENCHMARK(dospathmapping);

// Converting the shown page to 32-bit RGB for presenting: once per retrace
// in a window, once per shot headless.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/machine/machine.h"

namespace {

void setup() {
    machine::resetfortest();
    machine::vbesetmode(0x101);
    machine::outport(0x3C8, 0);
    for (int i = 0; i < 768; ++i) machine::outport(0x3C9, uint8_t(i * 5));
    uint8_t* v = machine::vram();
    for (size_t i = 0; i < 640 * 480; ++i) v[i] = uint8_t(i * 31 + i / 640);
}

void shownframe(benchmark::State& state) {
    setup();
    std::vector<uint32_t> frame(640 * 480);
    for (auto _ : state) {
        machine::shownframergb(frame.data());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(shownframe);

}  // namespace

// One frame's drawing: clearing a page, putting up the map window, and
// composing a screenful of sprites in the map-view buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sprite.h"

namespace {

void setup() {
    static bool done = false;
    if (done) return;
    done = true;
    machine::resetfortest();
    detectvbe(0);
    setvbemode(0x101);
    clearpages();
}

void clearpage(benchmark::State& state) {
    setup();
    uint32_t colour = 0;
    for (auto _ : state) {
        wipeproc(colour++ & 0xFF);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * machine::screenw * machine::screenh);
}
BENCHMARK(clearpage);

void blitmapwindow(benchmark::State& state) {
    setup();
    std::vector<uint8_t> view(size_t(360) * 360);
    for (size_t i = 0; i < view.size(); ++i) view[i] = uint8_t(i * 7);
    for (auto _ : state) {
        blitrect(view.data(), 360, 360, 10, 10);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 360 * 360);
}
BENCHMARK(blitmapwindow);

// A 36 x 36 figure: a transparent border and a speckled body, so that rows
// hold several runs of both kinds.
std::vector<uint8_t> figure() {
    std::vector<uint8_t> px(size_t(36) * 36, 0);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            const bool body = (x - 18) * (x - 18) + (y - 18) * (y - 18) < 15 * 15;
            const bool hole = (x * 7 + y * 3) % 11 == 0;
            px[size_t(y) * 36 + size_t(x)] = body && !hole ? uint8_t(17 + (x + y) % 200) : 0;
        }
    return encodesprite(px.data(), 36, 36);
}

void drawsprites(benchmark::State& state) {
    const std::vector<uint8_t> rows = figure();
    std::vector<uint8_t> buffer(size_t(432) * 432, 0);
    for (auto _ : state) {
        // Ten by ten cells, a few of them clipped at the buffer's edges.
        for (int i = 0; i < 100; ++i)
            blitsprite(rows.data(), 36, 36, buffer.data(), (i % 10) * 44 - 8, (i / 10) * 44 - 8, 432, 432);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 100);
}
BENCHMARK(drawsprites);

}  // namespace

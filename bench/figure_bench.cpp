// Drawing unit figures into the map-view buffer: 100 figures of mixed
// designs (bodies in armour with weapons and mounts, wizards, engines,
// creatures), plain, mirrored, meshed and as shadows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/unitfigure.h"

namespace {

// The lambda runs once per process and its answer is kept, failure included, so the folder is
// changed and the sprites are read only on the first call.
bool loaded() {
    static bool ok = [] {
        // The forged data folder: KELVORIN_DATA, else the build's data.
        if (const char* d = std::getenv("KELVORIN_DATA")) std::filesystem::current_path(d);
        else if (std::filesystem::exists("data/spr/figure.spr")) std::filesystem::current_path("data");
        if (!std::filesystem::exists("spr/figure.spr")) return false;
        loadfiguresprites();
        loadweaponoffsets();
        return true;
    }();
    return ok;
}

struct design {
    int body, weapon, armour, extra;
};

// Twenty designs of each of five kinds, the same on every call. For i = 6 the kind is 1 and the
// entry is {6, 29, 200, 65}.
std::vector<design> designs() {
    std::vector<design> d;
    for (int i = 0; i < 100; ++i) {
        switch (i % 5) {
        case 0: d.push_back({i % 8, 8 + i % 11, 67 + i % 14, 200}); break;
        case 1: d.push_back({i % 8, 23 + i % 14, 200, 63 + i % 4}); break;
        case 2: d.push_back({i % 8, 20, 70, 200}); break;
        case 3: d.push_back({200, 300 + i % 30, 200, 200}); break;
        default: d.push_back({81 + i % 14, 200, 200, 200}); break;
        }
    }
    return d;
}

void drawhundred(benchmark::State& state, uint32_t flags) {
    // Loading happens before the timed loop, so the benchmark that runs first does not count it.
    if (!loaded()) {
        state.SkipWithError("no forged data (set KELVORIN_DATA)");
        return;
    }
    std::vector<uint8_t> view(432 * 432, 60);
    // drawfigure is given no buffer; these globals name it and its size, so they are set before
    // the first figure.
    drawbuf = view.data(), drawwidth = 432, drawheight = 432;
    auto d = designs();
    for (auto _ : state) {
        // Twelve figures of 36 pixels fill the 432-pixel width: i = 13 lands at (36, 36) and i =
        // 99 at (108, 288). The low three flag bits run through 0 to 7. The view is not cleared
        // between passes.
        for (int i = 0; i < 100; ++i)
            drawfigure(d[size_t(i)].body, d[size_t(i)].weapon, d[size_t(i)].armour, d[size_t(i)].extra, (i % 12) * 36,
                       (i / 12) * 36, flags | uint32_t(i % 8));
        benchmark::DoNotOptimize(view.data());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

// The four variants differ only in the flags that are combined with each figure's low bits.
void BM_HundredFigures(benchmark::State& s) { drawhundred(s, 0); }
void BM_HundredFiguresMirrored(benchmark::State& s) { drawhundred(s, figuremirror | figurebadge); }
void BM_HundredFiguresMeshed(benchmark::State& s) { drawhundred(s, 0x100); }
void BM_HundredShadows(benchmark::State& s) { drawhundred(s, 0x01000000); }

}  // namespace

BENCHMARK(BM_HundredFigures);
BENCHMARK(BM_HundredFiguresMirrored);
BENCHMARK(BM_HundredFiguresMeshed);
BENCHMARK(BM_HundredShadows);

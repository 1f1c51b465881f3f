// Decoding a full-screen picture: the cost every dialog and picture pays
// when it is shown.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/lzss.h"
#include "platform/picbuf.h"
#include "platform/picture.h"

namespace {

constexpr uint32_t fullscreen = 640 * 480;

// Streams made by hand: every byte a literal (the slowest case), or one
// long run of copies (the fastest).
struct streambuilder {
    std::vector<uint8_t> out;
    uint32_t cur = 0;
    int used = 0;
    void put(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            cur |= ((v >> i) & 1u) << (31 - used);
            if (++used == 32) word();
        }
    }
    void word() {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(cur >> (8 * i)));
        cur = 0;
        used = 0;
    }
    std::vector<uint8_t> end() {
        put(1, 1);
        put(0, 22);
        if (used) word();
        word();
        return out;
    }
};

std::vector<uint8_t> literalstream() {
    std::mt19937 g(1);
    streambuilder s;
    for (uint32_t i = 0; i < fullscreen; ++i) s.put(g() & 0xFF, 9);  // flag 0 and the byte
    return s.end();
}

std::vector<uint8_t> copystream() {
    streambuilder s;
    for (uint32_t done = 0; done < fullscreen; done += 514) {
        s.put(1, 1);
        s.put(1 + (done / 514) % 7000, 13);
        s.put(511, 9);
    }
    return s.end();
}

void decode(benchmark::State& state, const std::vector<uint8_t>& stream) {
    initunpack();
    for (auto _ : state) {
        unpack(stream.data(), uint32_t(stream.size()), fullscreen);
        benchmark::DoNotOptimize(picbuf[fullscreen - 1]);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fullscreen);
}

void literals640x480(benchmark::State& state) { decode(state, literalstream()); }
void copies640x480(benchmark::State& state) { decode(state, copystream()); }

// The forged publisher's logo, when the data folder is at hand (run from
// build/data, or with KELVORIN_DATA set).
void forgedpicture640x480(benchmark::State& state) {
    const char* dir = std::getenv("KELVORIN_DATA");
    std::string name = std::string(dir ? dir : ".") + "/dlgs/publogo.fin";
    FILE* f = std::fopen(name.c_str(), "rb");
    std::vector<finitem> items;
    if (!f || readfinset(f, items, nullptr, false) != finstatus::ok || items.empty()) {
        if (f) std::fclose(f);
        state.SkipWithError("dlgs/publogo.fin not found: run from the data folder");
        return;
    }
    std::vector<uint8_t> data(size_t(items[0].size));
    std::fseek(f, items[0].offset, SEEK_SET);
    size_t got = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
    data.resize(got);
    decode(state, data);
}

}  // namespace

BENCHMARK(literals640x480);
BENCHMARK(copies640x480);
BENCHMARK(forgedpicture640x480);

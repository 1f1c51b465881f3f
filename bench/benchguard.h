// What the benchmarks share: they run where the forged data is, and nobody
// answers them, so a warning box or message bar never waits for a key: the
// benchmark that met it ends with the warning as its error.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/warnbox.h"

namespace benchguard {

// The data folder: KELVORIN_DATA, else the build's forged data when the
// working folder has none.
inline void intodata() {
    if (const char* d = std::getenv("KELVORIN_DATA")) std::filesystem::current_path(d);
#ifdef KELVORIN_BENCH_DATA
    else if (!std::filesystem::exists("stats.bin"))
        std::filesystem::current_path(KELVORIN_BENCH_DATA);
#endif
}

inline std::string& warning() {
    static std::string w;
    return w;
}
inline void seen(const char* text) {
    if (warning().empty()) warning() = text && *text ? text : "(empty warning)";
}
inline const bool watching = (warnwatch = seen, true);

// True (and the benchmark ended with an error) when a warning came up
// since the last check.
inline bool warned(benchmark::State& state) {
    if (warning().empty()) return false;
    state.SkipWithError(("a warning nobody answers: " + warning()).c_str());
    warning().clear();
    return true;
}

}  // namespace benchguard

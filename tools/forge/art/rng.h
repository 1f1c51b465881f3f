// The art's own seeded generator: every picture is drawn from a generator
// seeded by its name, so the forge writes the same bytes on every build.
#pragma once

#include <cstdint>
#include <string_view>

namespace art {

class rng {
public:
    explicit rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    explicit rng(std::string_view name, uint64_t salt = 0) : rng(hash(name) ^ (salt * 0xD1B54A32D192ED03ull)) {}

    uint64_t next() {  // splitmix64
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
    // lo to hi, both included.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // 0 to 1.
    float unit() { return float(next() >> 40) / float(1 << 24); }
    float between(float lo, float hi) { return lo + (hi - lo) * unit(); }

    static uint64_t hash(std::string_view s) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h;
    }

private:
    uint64_t s_;
};

}  // namespace art

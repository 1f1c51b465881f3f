// map.dat: the fixed world. It is made by our own world generator (middle
// ore, a little less farmland and more rooms than the middle settings, five
// players each alone on a level, five levels) from the first seed whose
// world passes every check a game on it relies on; the rock frame around
// each level is closed afterwards.
#include <cstdio>

#include "forge.h"
#include "world/random.h"
#include "world/worldcheck.h"
#include "world/worldgen.h"

namespace forge {

namespace {

constexpr int32_t firstseed = 1701;

void closeframe(std::vector<int16_t>& codes) {
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < 75; ++r)
            for (int c = 0; c < 75; ++c)
                if (r == 0 || c == 0 || r == 74 || c == 74) codes[(l * 75 + r) * 75 + c] = 0;
}

}  // namespace

std::vector<int16_t> fixedworld() {
    std::vector<int16_t> codes, best;
    for (int32_t seed = firstseed; seed < firstseed + 2000; ++seed) {
        seedrandom(seed);
        if (!buildworld(codes, 50.0f, 40.0f, 75.0f, 5, 0, 5)) continue;
        closeframe(codes);
        if (best.empty()) best = codes;
        if (checkfixedworld(codes).empty()) return codes;
    }
    // Never reached with this generator; a forge step must not fail.
    std::fprintf(stderr, "forge: no fixed world passed its checks\n");
    return best.empty() ? std::vector<int16_t>(5 * 75 * 75, 0) : best;
}

}  // namespace forge

FORGE_STEP(map_dat) {
    forge::bytes b;
    for (int16_t v : forge::fixedworld()) forge::put16(b, static_cast<uint16_t>(v));
    out.write("map.dat", b);
}

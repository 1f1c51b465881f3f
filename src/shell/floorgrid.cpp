#include "shell/floorgrid.h"

#include <cstring>

// Bits: 0x01 runs on to the right, 0x02 comes in from the left, 0x04/0x08
// run on downward (two kinds), 0x10/0x20 come in from above, 0x40 special.
const uint8_t floorflags[floorvariantcount] = {0, 3, 24, 33, 34, 5, 6, 39, 39, 7,
                                              25, 26, 19, 32, 2, 16, 4, 8, 1, 69};

uint8_t floorgrid[75 * 75] = {};
// No level's seed is this one, so the first view always builds its grid.
int32_t gridseed = -1;
uint32_t floorseedstate = 0x1234;

int32_t floorrandom(int32_t n) {
    floorseedstate = floorseedstate * 171u + 18999u;
    return int32_t((int64_t(n) * int64_t(floorseedstate & 0xFFFFu)) / 65536);
}

namespace {

bool has(int variant, int bit) { return (floorflags[variant % floorvariantcount] & bit) != 0; }

template <class Fits>
void redraw(uint8_t& cur, Fits fits) {
    for (int i = 0; i < 100 && !fits(cur); ++i) cur = uint8_t(floorrandom(12) + 1);
}

}  // namespace

void makefloorgrid(int32_t seed) {
    std::memset(floorgrid, 0, sizeof floorgrid);
    floorseedstate = uint32_t(seed);
    gridseed = seed;
    floorgrid[0 * 75 + 74] = 1;
    floorgrid[12 * 75 + 50] = 2;
    floorgrid[50 * 75 + 12] = 1;
    floorgrid[26 * 75 + 41] = 2;
    floorgrid[51 * 75 + 19] = 1;
    for (int i = 0; i < 75; ++i) {
        for (int n = 74; n >= 0; --n) {
            uint8_t& cur = floorgrid[n * 75 + i];
            int up = i > 0 ? floorgrid[n * 75 + i - 1] : 0;
            int right = n < 74 ? floorgrid[(n + 1) * 75 + i] : 0;
            bool hasup = i > 0, hasright = n < 74;
            if (hasup && has(up, 0x04) && hasright && has(right, 0x02)) {
                redraw(cur, [](int v) { return has(v, 0x10) && has(v, 0x01); });
            } else if (hasup && has(up, 0x08) && hasright && has(right, 0x02)) {
                redraw(cur, [](int v) { return has(v, 0x20) && has(v, 0x01); });
            } else if (hasup && has(up, 0x04)) {
                redraw(cur, [](int v) { return has(v, 0x10) && !has(v, 0x01); });
            } else if (hasup && has(up, 0x08)) {
                redraw(cur, [](int v) { return has(v, 0x20) && !has(v, 0x01); });
            } else if (n > 0 && hasright && has(right, 0x02)) {
                redraw(cur, [](int v) { return has(v, 0x01) && !has(v, 0x10) && !has(v, 0x20); });
            }
            // The rare variants, each draw made only when its other tests hold.
            if (hasright && has(right, 0x02) && hasup && has(up, 0x08) && floorrandom(100) == 0) {
                cur = 3;
            } else if (hasright && has(right, 0x02) && floorrandom(100) == 0) {
                cur = 18;
            } else if (hasup && has(up, 0x10) && floorrandom(100) == 0) {
                cur = 15;
            }
        }
    }
}

void resetfloorgrid() {
    std::memset(floorgrid, 0, sizeof floorgrid);
    gridseed = -1;
    floorseedstate = 0x1234;
}

#include "palette.h"

namespace forge {

namespace {

palette build() {
    palette p{};
    auto set = [&](int i, int r, int g, int b) {
        p[i * 3] = uint8_t(r);
        p[i * 3 + 1] = uint8_t(g);
        p[i * 3 + 2] = uint8_t(b);
    };
    for (int i = 1; i <= 16; ++i) set(i, i * 4 - 1, i * 4 - 1, i * 4 - 1);
    // Picture colours: a 6 x 7 x 5 colour cube, then a grey ramp.
    int i = 17;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 5; ++b) set(i++, r * 63 / 5, g * 63 / 6, b * 63 / 4);
    for (int k = 0; i <= 247; ++i, ++k) set(i, k * 63 / 20, k * 63 / 20, k * 63 / 20);
    // Cursor: black outline, white body, and greys and a gold for the busy
    // animation.
    set(248, 0, 0, 0);
    set(249, 63, 63, 63);
    set(250, 42, 42, 42);
    set(251, 24, 24, 24);
    set(252, 63, 50, 10);
    set(253, 45, 30, 5);
    set(254, 20, 40, 63);
    set(255, 63, 63, 63);
    return p;
}

}  // namespace

const palette& gamepalette() {
    static const palette p = build();
    return p;
}

int nearest(const palette& p, int r, int g, int b) {
    int best = 17, bestd = 1 << 30;
    for (int i = 17; i <= 247; ++i) {
        int dr = p[i * 3] - r, dg = p[i * 3 + 1] - g, db = p[i * 3 + 2] - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestd) bestd = d, best = i;
    }
    return best;
}

}  // namespace forge

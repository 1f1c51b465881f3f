#include "palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace forge {

namespace {

struct rgb {
    int r, g, b;
    bool operator==(const rgb&) const = default;
};

// Colours the game matches by nearestcolour: each must exist exactly once.
const rgb exactcolours[] = {
    // race colours, and "none"
    {0, 57, 40}, {55, 53, 15}, {10, 12, 63}, {3, 3, 3}, {12, 49, 9},
    {55, 0, 0}, {63, 37, 0}, {63, 13, 53}, {63, 63, 63},
    // allocation sliders
    {45, 10, 10}, {5, 5, 30}, {5, 40, 10}, {45, 18, 18},
    // city names
    {50, 50, 50},
    // minimap terrain: walls, farmland, ores, holes
    {20, 14, 6}, {20, 35, 4}, {8, 35, 4}, {8, 56, 4},
    {54, 48, 4}, {60, 57, 4}, {60, 61, 4},
    {32, 32, 32}, {28, 28, 28}, {24, 24, 24},
    {10, 30, 48}, {20, 37, 47}, {30, 44, 60}, {0, 0, 0},
    // rock greys and floor browns, the ranges the minimap's random shading spans
    {4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7},
    {33, 21, 5}, {34, 22, 6}, {35, 23, 7}, {36, 24, 8}, {37, 25, 9},
};

// Shade ramps for the art, dark to light, each of one hue.
struct ramp {
    rgb base;  // the full colour, 6-bit
    int n;     // shades
};
const ramp ramps[] = {
    {{63, 63, 63}, 18},  // grey
    {{52, 36, 22}, 17},  // earth brown
    {{58, 48, 30}, 15},  // sand, ochre
    {{50, 44, 40}, 11},  // warm stone
    {{40, 44, 50}, 11},  // cold stone, steel
    {{63, 18, 12}, 13},  // red
    {{63, 38, 10}, 12},  // orange, bronze
    {{63, 58, 16}, 12},  // gold
    {{24, 56, 18}, 14},  // green
    {{40, 46, 18}, 10},  // moss, olive
    {{12, 52, 50}, 12},  // teal
    {{18, 30, 63}, 14},  // blue
    {{44, 20, 58}, 12},  // violet
    {{60, 40, 30}, 10},  // skin
    {{58, 20, 40}, 8},   // rose
};

rgb shade(const rgb& base, int k, int n) {
    // Darkest shades carry little colour; the last two lean toward white.
    double t = double(k + 1) / n;
    double v = 0.10 + 0.90 * t;
    double w = k >= n - 2 ? 0.22 * (k - (n - 3)) : 0.0;
    auto mix = [&](int c) {
        double x = c * v;
        x = x + (63 - x) * w;
        return std::clamp(int(std::lround(x)), 0, 63);
    };
    return {mix(base.r), mix(base.g), mix(base.b)};
}

palette build() {
    std::vector<rgb> e(256, rgb{0, 0, 0});
    std::vector<bool> fixed(256, false);
    for (int i = badgefirst; i <= badgelast; ++i) e[size_t(i)] = {60, 1, 0};
    e[14] = {21, 21, 21};
    e[15] = {42, 42, 42};
    e[16] = {63, 63, 63};

    auto place = [&](int i, rgb c) {
        e[size_t(i)] = c;
        fixed[size_t(i)] = true;
    };
    place(warningtext, {9, 5, 2});
    place(listtext, {6, 6, 10});
    place(formgrey, {40, 39, 36});
    place(minimapframe, {63, 55, 22});
    place(panellight, {60, 58, 50});

    // The exact colours, then the ramps, in the free entries from 17 up.
    int next = 17;
    auto take = [&](rgb c, bool exact) {
        while (fixed[size_t(next)]) ++next;
        e[size_t(next)] = c;
        fixed[size_t(next)] = exact;
        ++next;
    };
    for (const rgb& c : exactcolours) take(c, true);
    for (const ramp& r : ramps)
        for (int k = 0; k < r.n && next <= 247; ++k) take(shade(r.base, k, r.n), false);
    while (next <= 247) take({0, 0, 0}, false);

    // No ramp shade may repeat another entry of 17-247, so that every
    // looked-up colour stays unique; nudge a repeat until it is new.
    auto used = [&](int i, rgb c) {
        for (int j = 17; j <= 247; ++j)
            if (j != i && e[size_t(j)] == c) return true;
        return false;
    };
    for (int i = 17; i <= 247; ++i) {
        if (fixed[size_t(i)]) continue;
        rgb c = e[size_t(i)];
        for (int step = 1; used(i, c); ++step) {
            int d = (step + 1) / 2 * (step % 2 ? 1 : -1);
            c = e[size_t(i)];
            c.b = std::clamp(c.b + d, 0, 63);
            if (c.b == e[size_t(i)].b) c.g = std::clamp(c.g + d, 0, 63);
        }
        e[size_t(i)] = c;
    }

    // Cursor: black outline, white body, greys and a gold for the busy
    // animation.
    e[248] = {0, 0, 0};
    e[249] = {63, 63, 63};
    e[250] = {42, 42, 42};
    e[251] = {24, 24, 24};
    e[252] = {63, 50, 10};
    e[253] = {45, 30, 5};
    e[254] = {20, 40, 63};
    e[255] = {63, 63, 63};

    palette p{};
    for (int i = 0; i < 256; ++i) {
        p[size_t(i) * 3] = uint8_t(e[size_t(i)].r);
        p[size_t(i) * 3 + 1] = uint8_t(e[size_t(i)].g);
        p[size_t(i) * 3 + 2] = uint8_t(e[size_t(i)].b);
    }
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
        int dr = p[size_t(i) * 3] - r, dg = p[size_t(i) * 3 + 1] - g, db = p[size_t(i) * 3 + 2] - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestd) bestd = d, best = i;
    }
    return best;
}

}  // namespace forge

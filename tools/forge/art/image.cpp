/*
 * Keeps colours as floats while drawing and rounds them to 6 bits only when they are matched to
 * the palette. A pixel counts only while its mask is set: clear drops the mask but leaves the old
 * colour in px, so readers have to test lit first. Both quantize forms share one cache of matches,
 * guarded by a mutex.
 */
#include "art/image.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "palette.h"

namespace art {

colour mix(colour a, colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
colour scale(colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }
colour add(colour c, float d) { return {c.r + d, c.g + d, c.b + d}; }

canvas::canvas(int width, int height)
    : w(width), h(height), px(size_t(width * height)), on(size_t(width * height), 0) {}

void canvas::set(int x, int y, colour c) {
    if (!inside(x, y)) return;
    px[size_t(y * w + x)] = c;
    on[size_t(y * w + x)] = 1;
}

void canvas::blend(int x, int y, colour c, float a) {
    if (!inside(x, y) || a <= 0) return;
    size_t i = size_t(y * w + x);
    if (!on[i]) {
        if (a >= 0.5f) set(x, y, c);
        return;
    }
    px[i] = mix(px[i], c, std::min(a, 1.0f));
}

void canvas::clear(int x, int y) {
    if (inside(x, y)) on[size_t(y * w + x)] = 0;
}

void canvas::fill(colour c) {
    std::fill(px.begin(), px.end(), c);
    std::fill(on.begin(), on.end(), uint8_t(1));
}

namespace {

int clamp63(float v) { return std::clamp(int(std::lround(v)), 0, 63); }

// Palette matches are costly (231 entries); art reuses few colours.
int match(int r, int g, int b) {
    static std::vector<int16_t> cache(64 * 64 * 64, -1);
    static std::mutex m;
    std::lock_guard lock(m);
    // The components must be 0 to 63, which clamp63 ensures: (1, 2, 3) lands at (64 + 2) * 64 + 3
    // = 4227. An entry of -1 has not been matched yet.
    int16_t& e = cache[size_t((r * 64 + g) * 64 + b)];
    if (e < 0) e = int16_t(forge::nearest(forge::gamepalette(), r, g, b));
    return e;
}

}  // namespace

colour palettecolour(int index) {
    const auto& p = forge::gamepalette();
    return {float(p[size_t(index * 3)]), float(p[size_t(index * 3 + 1)]), float(p[size_t(index * 3 + 2)])};
}

frame quantize(const canvas& c, int x, int y) { return quantizedithered(c, 0, x, y); }

frame quantizedithered(const canvas& c, float amount, int x, int y) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    frame f;
    f.w = c.w, f.h = c.h, f.x = x, f.y = y;
    f.px.assign(size_t(c.w * c.h), 0);
    for (int j = 0; j < c.h; ++j)
        for (int i = 0; i < c.w; ++i) {
            if (!c.lit(i, j)) continue;
            colour k = c.get(i, j);
            // Matrix values 0 to 15 become -0.5 to 0.5 times amount, so an amount of 2 shifts a
            // pixel by -1 to 1. An amount of 0 gives the plain match.
            float d = amount * (float(bayer[j & 3][i & 3]) / 15.0f - 0.5f);
            f.px[size_t(j * c.w + i)] = uint8_t(match(clamp63(k.r + d), clamp63(k.g + d), clamp63(k.b + d)));
        }
    return f;
}

}  // namespace art

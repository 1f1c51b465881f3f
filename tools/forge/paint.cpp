/*
 * Draws on a float picture in 6-bit RGB units and turns the result into palette indices. Soft
 * shapes such as disc go through blend, which clips to the picture and limits the opacity; noise
 * supplies the repeatable corner values that smoothnoise interpolates. Values may leave 0 to 63
 * while painting, because quantize rounds and clamps them at the end.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace forge {

rgbf lerp(rgbf a, rgbf b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

rgbf shaded(rgbf c, float k) { return {c.r * k, c.g * k, c.b * k}; }

paint::paint(int width, int height, rgbf fill) : w(width), h(height), px(size_t(width) * size_t(height), fill) {}

void paint::rect(int x0, int y0, int x1, int y1, rgbf c) {
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) at(x, y) = c;
}

void paint::blend(int x, int y, rgbf c, float a) {
    if (!inside(x, y) || a <= 0) return;
    a = std::min(a, 1.0f);
    at(x, y) = lerp(at(x, y), c, a);
}

void paint::disc(float cx, float cy, float r, rgbf c) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Full half a pixel inside the edge, 0.5 on it, none half a pixel outside.
            blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        }
}

float noise(int x, int y, uint32_t seed) {
    uint32_t v = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    v = (v ^ (v >> 13)) * 1274126177u;
    v ^= v >> 16;
    return float(v & 0xFFFF) / 32767.5f - 1.0f;
}

float smoothnoise(float x, float y, float cell, uint32_t seed) {
    float fx = x / cell, fy = y / cell;
    // floor, not a plain cast, so that negative positions fall in the right cell and tx stays
    // between 0 and 1.
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - float(ix), ty = fy - float(iy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = noise(ix, iy, seed), b = noise(ix + 1, iy, seed);
    float c = noise(ix, iy + 1, seed), d = noise(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

bytes quantize(const paint& p, const palette& pal) {
    bytes out(p.px.size());
    // Remembers the index found for each rounded colour, so the search in nearest runs once per
    // distinct colour and not once per pixel.
    std::map<uint32_t, uint8_t> memo;
    for (size_t i = 0; i < p.px.size(); ++i) {
        auto q = [](float v) { return std::clamp(int(std::lround(v)), 0, 63); };
        int r = q(p.px[i].r), g = q(p.px[i].g), b = q(p.px[i].b);
        uint32_t key = uint32_t(r << 12 | g << 6 | b);
        auto it = memo.find(key);
        if (it == memo.end()) it = memo.emplace(key, uint8_t(nearest(pal, r, g, b))).first;
        out[i] = it->second;
    }
    return out;
}

}  // namespace forge

// A small painting surface for the forge's own pictures (the warning box,
// the logos): 6-bit RGB in floats, matched to a palette at the end. Noise
// comes from a hash of the position and a seed, so every run paints the
// same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "forge.h"
#include "palette.h"

namespace forge {

struct rgbf {
    float r = 0, g = 0, b = 0;
};
rgbf lerp(rgbf a, rgbf b, float t);
rgbf shaded(rgbf c, float k);  // components times k

struct paint {
    int w = 0, h = 0;
    std::vector<rgbf> px;
    paint(int width, int height, rgbf fill = {});
    rgbf& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void rect(int x0, int y0, int x1, int y1, rgbf c);       // [x0,x1) x [y0,y1)
    void blend(int x, int y, rgbf c, float a);               // a 0..1
    void disc(float cx, float cy, float r, rgbf c);          // soft-edged
};

// Hash noise in [-1, 1] for a position and seed.
float noise(int x, int y, uint32_t seed);
// Value noise smoothed over cells of the given size, in [-1, 1].
float smoothnoise(float x, float y, float cell, uint32_t seed);

// Indexed pixels: every pixel the nearest entry of 17-247 of the palette.
bytes quantize(const paint& p, const palette& pal);

}  // namespace forge

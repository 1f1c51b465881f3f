// Art is drawn on a canvas of 6-bit RGB colours with a coverage mask, then
// matched to the game palette into an indexed frame: index 0 marks a clear
// pixel (the palette match never gives 0, so a black pixel of the art is a
// dark picture colour, never a hole).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

struct colour {
    float r = 0, g = 0, b = 0;  // 0 to 63
};
colour mix(colour a, colour b, float t);  // a at 0, b at 1
colour scale(colour c, float k);
colour add(colour c, float d);            // brighten (or darken) every component

struct canvas {
    int w = 0, h = 0;
    std::vector<colour> px;
    std::vector<uint8_t> on;  // 1 where something is drawn

    canvas() = default;
    canvas(int width, int height);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    bool lit(int x, int y) const { return inside(x, y) && on[std::size_t(y * w + x)]; }
    colour get(int x, int y) const { return px[std::size_t(y * w + x)]; }
    void set(int x, int y, colour c);
    // Blends c over the pixel with coverage a (0 to 1); a clear pixel takes
    // c when a is at least one half.
    void blend(int x, int y, colour c, float a);
    void clear(int x, int y);
    void fill(colour c);
};

// An indexed picture or sprite frame: w x h palette indices, 0 = clear.
// x and y are the frame's placing offsets (sprite sets) or its place on the
// screen (picture sets).
struct frame {
    int w = 0, h = 0, x = 0, y = 0;
    std::vector<uint8_t> px;
    uint8_t at(int cx, int cy) const { return px[std::size_t(cy * w + cx)]; }
};

// Matches every drawn pixel to the nearest picture colour of the game
// palette (17-247); clear pixels become 0.
frame quantize(const canvas& c, int x = 0, int y = 0);
// The same with light ordered dithering, for large soft gradients.
frame quantizedithered(const canvas& c, float amount, int x = 0, int y = 0);
// The palette colour of an index.
colour palettecolour(int index);

}  // namespace art

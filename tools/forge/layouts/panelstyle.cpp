/*
 * Draws the shared parts of the panels under the map straight into a painting, and makes label
 * records from an already quantized one. A panel lays the slate first, because it overwrites every
 * pixel, then slots, fields and captions.
 */
#include "panelstyle.h"

#include <algorithm>

namespace forge::layouts {

void slate(paint& p, uint32_t seed) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // Distance to the nearest edge: 0 is the dark outline, 1 the bronze line, and more is
            // grainy slate.
            int d = std::min({x, y, p.w - 1 - x, p.h - 1 - y});
            float n = smoothnoise(float(x), float(y), 7.0f, seed) * 1.3f + noise(x, y, seed + 1) * 0.4f;
            rgbf c = d == 0 ? rgbf{4, 3, 2} : d == 1 ? rgbf{44, 31, 13} : rgbf{14 + n, 13 + n, 12 + n};
            p.at(x, y) = c;
        }
}

void slot(paint& p, box b, int look) {
    const rgbf inside = look == 0 ? rgbf{16, 18, 24} : look == 1 ? rgbf{50, 38, 18} : rgbf{7, 6, 6};
    const rgbf rim = look == 1 ? rgbf{62, 52, 28} : look == 0 ? rgbf{30, 34, 44} : rgbf{30, 24, 14};
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (!p.inside(x, y)) continue;
            bool edge = x == b.x || y == b.y || x == b.x + b.w - 1 || y == b.y + b.h - 1;
            // The grain depends on position alone, so a slot keeps the same texture in each look.
            float n = edge ? 0 : noise(x, y, 91) * 0.5f;
            p.at(x, y) = edge ? rim : rgbf{inside.r + n, inside.g + n, inside.b + n};
        }
}

fdglabel fieldlabel(const looks& l, box f) {
    fdglabel lab;
    lab.x = f.x + 3;
    lab.y = f.y + (f.h - merlinfnt().h) / 2;
    lab.back = cut(l, f, false);
    return lab;
}

void slatecaption(paint& p, const char* text, int x, int y) { inktext(p, merlinfnt(), text, x, y, {55, 44, 24}); }

}  // namespace forge::layouts

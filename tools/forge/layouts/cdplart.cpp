/*
 * Draws the CD panel's button symbols, dull plates and volume knob straight into a paint, pixel by
 * pixel. One symbol routine, built from dots, bars and triangles, serves both live and unusable
 * buttons, so the two looks differ only in colours and offset. The knob's column and its
 * separately painted cap share the column and rim colours, which lets the cap blend in where it
 * covers the column.
 */
#include "cdplart.h"

#include <algorithm>
#include <cmath>

namespace forge::layouts {

namespace {

const rgbf ink{63, 58, 44}, inkshadow{22, 14, 5};
const rgbf dullplate{30, 27, 22}, dullrim{18, 16, 13}, dullink{38, 35, 29};
const rgbf column{46, 41, 31}, columnrim{36, 31, 22}, slot{8, 6, 4};
const rgbf capface{50, 36, 16}, caplight{60, 47, 24}, capdark{22, 14, 5}, capline{12, 8, 3};

// Symbols are drawn in a cell of 12 x 11 pixels.
void dot(paint& p, int x, int y, rgbf c) {
    // Bars, triangles and the ring all write through this test, so a symbol that overhangs the
    // picture is clipped.
    if (p.inside(x, y)) p.at(x, y) = c;
}
void bar(paint& p, int x, int y, int w, int h, rgbf c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) dot(p, x + i, y + j, c);
}
// A triangle w wide and 2 * half + 1 tall, its point to the right or left.
void triangle(paint& p, int x, int y, int w, int half, bool right, rgbf c) {
    for (int i = 0; i < w; ++i) {
        // Half the column's height, in whole pixels: pointing right with w 8 and half 5, it falls
        // from 5 at i 0 to 1 at i 7.
        int reach = right ? half - (i * half) / w : (i * half) / w + (half * 1) / w;
        int col = x + i;
        for (int j = -reach; j <= reach; ++j) dot(p, col, y + half + j, c);
    }
}

void glyph(paint& p, int x, int y, int id, rgbf c) {
    switch (id) {
        case 1: triangle(p, x + 2, y, 8, 5, true, c); break;
        case 2: bar(p, x + 1, y, 2, 11, c), triangle(p, x + 3, y, 7, 5, false, c); break;
        case 3: triangle(p, x, y, 6, 5, false, c), triangle(p, x + 6, y, 6, 5, false, c); break;
        case 4: triangle(p, x, y, 6, 5, true, c), triangle(p, x + 6, y, 6, 5, true, c); break;
        case 5: triangle(p, x + 2, y, 7, 5, true, c), bar(p, x + 9, y, 2, 11, c); break;
        case 6: bar(p, x + 2, y, 3, 11, c), bar(p, x + 7, y, 3, 11, c); break;
        case 7: bar(p, x + 1, y + 1, 10, 9, c); break;
        case 8:
            // Row 0 has no width, so the tip shows from row 1; row 5 is 10 wide, matching the bar
            // below.
            for (int j = 0; j < 6; ++j) bar(p, x + 6 - j, y + j, 2 * j, 1, c);
            bar(p, x + 1, y + 8, 10, 3, c);
            break;
        case 9:  // a ring with an arrowhead: the play mode goes round
            for (int j = 0; j < 11; ++j)
                for (int i = 0; i < 12; ++i) {
                    float dx = float(i) - 5.5f, dy = float(j) - 5.0f;
                    float r = std::sqrt(dx * dx + dy * dy);
                    // The last test opens the ring at the upper right, where the arrowhead goes,
                    // but keeps pixels close to the vertical: at i 6, j 0, dx 0.5 is not above
                    // 1.5, so the dot stays.
                    if (r >= 3.2f && r <= 5.2f && !(dx > 0 && dy < 0 && dx > -dy * 0.3f)) dot(p, x + i, y + j, c);
                }
            bar(p, x + 7, y, 5, 1, c), bar(p, x + 8, y + 1, 3, 1, c), bar(p, x + 9, y + 2, 1, 1, c);
            break;
        default: break;
    }
}

}  // namespace

void cdsymbol(paint& p, box b, int id, bool pressed) {
    int x = b.x + (b.w - 12) / 2 + (pressed ? 1 : 0);
    int y = b.y + (b.h - 11) / 2 + (pressed ? 1 : 0);
    // The shadow goes first, so that the ink covers it wherever the two overlap.
    glyph(p, x + 1, y + 1, id, inkshadow);
    glyph(p, x, y, id, ink);
}

void cdoffplate(paint& p, box b, int id) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (!p.inside(x, y)) continue;
            // Distance to the nearest edge: 0 is the outline, 1 the rim, more the plate.
            int d = std::min({x - b.x, y - b.y, b.x + b.w - 1 - x, b.y + b.h - 1 - y});
            p.at(x, y) = d == 0 ? rgbf{4, 3, 2} : d == 1 ? dullrim : dullplate;
        }
    glyph(p, b.x + (b.w - 12) / 2, b.y + (b.h - 11) / 2, id, dullink);
}

void knobslot(paint& p, box b) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (!p.inside(x, y)) continue;
            bool rim = x == b.x || x == b.x + b.w - 1;
            p.at(x, y) = rim ? columnrim : column;
        }
    // The slot runs over the rows the cap's middle can reach.
    int sx = b.x + b.w / 2 - 2;
    for (int y = b.y + 6; y < b.y + b.h - 6; ++y)
        for (int x = sx; x < sx + 4; ++x) dot(p, x, y, x == sx ? rgbf{4, 3, 2} : slot);
}

paint knobcap(int w, int h) {
    paint p(w, h, column);
    for (int y = 0; y < h; ++y) {
        p.at(0, y) = columnrim;
        p.at(w - 1, y) = columnrim;
    }
    for (int y = 1; y < h - 1; ++y)
        for (int x = 2; x < w - 2; ++x) {
            int d = std::min({x - 2, y - 1, w - 3 - x, h - 2 - y});
            // Splits the bevel along a diagonal: with w 20 and h 16, pixel (3, 5) gives 5 < 23 and
            // is light, while (16, 5) gives 18 < 10 and is dark.
            bool topleft = (x - 2) + (y - 1) < (w - 3 - x) + (h - 2 - y);
            p.at(x, y) = d == 0 ? capdark : d == 1 ? (topleft ? caplight : capdark) : capface;
        }
    for (int x = 4; x < w - 4; ++x) p.at(x, h / 2) = capline;  // the mark the volume is read at
    return p;
}

}  // namespace forge::layouts

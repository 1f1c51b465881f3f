/*
 * Paints the parts of a dialog in unrounded colours, then turns the finished paintings into
 * palette pixels and a written layout file. The painters overwrite what lies beneath, so a panel
 * must come first, then fields and plates, then text. A dialog is painted once up and once
 * pressed; quantized maps both paintings to the game palette, and cut lifts each control's
 * rectangle out of the result. Nothing is kept between calls, so the same arguments paint the same
 * picture.
 */
#include "style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace forge::layouts {

namespace {

const rgbf stone{25, 21, 16}, stonelight{41, 35, 27}, stonedark{11, 9, 7}, edge{4, 3, 2};
const rgbf parchment{54, 48, 36}, parchmentdeep{49, 43, 31}, fieldlight{59, 55, 45}, inkline{30, 23, 14};
const rgbf bronze{42, 29, 12}, bronzelight{58, 45, 22}, bronzedark{22, 14, 5}, rivet{50, 35, 13};

}  // namespace

void stonepanel(paint& p, uint32_t seed) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // Distance to the nearest edge of the painting: 0 to 6 is frame, 7 and above is
            // parchment.
            int d = std::min({x, y, p.w - 1 - x, p.h - 1 - y});
            if (d >= framewidth) {
                // Runs from 0 at mid height to 1 at the top; squaring it keeps the middle evenly
                // light and deepens the tone mainly near the top and bottom.
                float t = std::abs(float(y) - float(p.h) / 2) / (float(p.h) / 2);
                rgbf c = lerp(parchment, parchmentdeep, t * t);
                // Tripling y squeezes the noise vertically, so the grain lies in horizontal
                // streaks.
                float n = smoothnoise(float(x), float(y) * 3.0f, 11.0f, seed) * 1.4f + noise(x, y, seed + 1) * 0.6f;
                p.at(x, y) = {c.r + n, c.g + n, c.b + n * 0.8f};
                continue;
            }
            // Lit from the top left: the top and left edges are light.
            bool topleft = (x == d || y == d) && p.w - 1 - x != d && p.h - 1 - y != d;
            rgbf c = d == 0 ? edge : d <= 2 ? (topleft ? stonelight : stonedark) : stone;
            float n = smoothnoise(float(x), float(y), 3.0f, seed + 2) * 3.0f + noise(x, y, seed + 3) * 1.5f;
            if (d > 0) c = {c.r + n, c.g + n * 0.85f, c.b + n * 0.7f};
            p.at(x, y) = c;
        }
    // The inked rule inside the frame and a rivet in each corner.
    int a = framewidth + 2;
    // With a frame of 7 the rule runs at 9 pixels from each edge, clear of the rivets centred
    // about 4 in.
    for (int x = a; x < p.w - a; ++x) p.at(x, a) = p.at(x, p.h - 1 - a) = inkline;
    for (int y = a; y < p.h - a; ++y) p.at(a, y) = p.at(p.w - 1 - a, y) = inkline;
    for (int cx : {framewidth / 2 + 1, p.w - framewidth / 2 - 2})
        for (int cy : {framewidth / 2 + 1, p.h - framewidth / 2 - 2}) {
            p.disc(float(cx) + 0.5f, float(cy) + 0.5f, 2.6f, rivet);
            p.disc(float(cx) - 0.3f, float(cy) - 0.3f, 1.0f, bronzelight);
        }
}

void field(paint& p, box b) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (!p.inside(x, y)) continue;
            // Dark above and left, light below and right makes the field look sunken. The top
            // right and bottom left corners meet both tests and come out dark, since top is tried
            // first.
            bool top = y == b.y || x == b.x, bottom = y == b.y + b.h - 1 || x == b.x + b.w - 1;
            rgbf c = top ? rgbf{40, 34, 24} : bottom ? rgbf{62, 59, 50} : fieldlight;
            float n = top || bottom ? 0 : noise(x, y, 77) * 0.5f;
            p.at(x, y) = {c.r + n, c.g + n, c.b + n};
        }
}

void inktext(paint& p, const fntfont& font, const char* text, int x, int y, rgbf colour) {
    int pen = x;
    // Read as unsigned so that bytes above 127 index upwards instead of turning negative.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        if (*c == ' ') {
            // The glyphs begin at character 33, so a space has none and advances by the width of
            // 'a' (index 64).
            pen += font.glyphs.size() > size_t('a' - 33) ? font.glyphs[size_t('a' - 33)].w : 0;
            continue;
        }
        // A character the font lacks is dropped and takes no width.
        if (*c < 33 || size_t(*c - 33) >= font.glyphs.size()) continue;
        const fntglyph& g = font.glyphs[size_t(*c - 33)];
        for (int gy = 0; gy < font.h; ++gy)
            for (int gx = 0; gx < g.w; ++gx)
                if (g.ink[size_t(gy) * size_t(g.w) + size_t(gx)]) p.blend(pen + gx, y + gy, colour, 1.0f);
        pen += g.w;
    }
}

void darkfield(paint& p, box b, rgbf fill) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (!p.inside(x, y)) continue;
            bool rim = y == b.y || x == b.x || y == b.y + b.h - 1 || x == b.x + b.w - 1;
            p.at(x, y) = rim ? rgbf{32, 27, 20} : fill;
        }
}

void plate(paint& p, box b, const char* text, bool pressed) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (!p.inside(x, y)) continue;
            int d = std::min({x - b.x, y - b.y, b.x + b.w - 1 - x, b.y + b.h - 1 - y});
            // True when the pixel is nearer the top left corner than the bottom right, counted in
            // steps along x and y; a tie goes to the bottom right.
            bool topleft = (x - b.x) + (y - b.y) < (b.x + b.w - 1 - x) + (b.y + b.h - 1 - y);
            rgbf c;
            if (d == 0) c = edge;
            else if (d <= 2) c = (topleft != pressed) ? bronzelight : bronzedark;
            else {
                float t = float(y - b.y) / float(b.h);
                c = pressed ? lerp(shaded(bronze, 0.85f), bronze, t) : lerp(bronzelight, bronze, t);
                float n = noise(x, y, 91) * 0.8f;
                c = {c.r + n, c.g + n * 0.8f, c.b + n * 0.5f};
            }
            p.at(x, y) = c;
        }
    const fntfont& f = merlinfnt();
    // The pressed text moves one pixel right and down with the plate. Text wider than the plate is
    // not cut off but runs out on both sides.
    int tx = b.x + (b.w - textwidth(f, text)) / 2 + (pressed ? 1 : 0);
    int ty = b.y + (b.h - f.h) / 2 + (pressed ? 1 : 0);
    inktext(p, f, text, tx + 1, ty + 1, bronzedark);  // a shadow under the letters
    inktext(p, f, text, tx, ty, rgbf{63, 58, 44});
}

// Both paintings must be the same size: only the size of up is kept, and cut uses it to index
// either look.
looks quantized(const paint& up, const paint& down) {
    return looks{up.w, up.h, quantize(up, gamepalette()), quantize(down, gamepalette())};
}

finpicture cut(const looks& l, box b, bool pressed) {
    const bytes& src = pressed ? l.down : l.up;
    finpicture f{b.x, b.y, b.w, b.h, {}};
    f.pixels.reserve(size_t(b.w) * size_t(b.h));
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            f.pixels.push_back(x >= 0 && y >= 0 && x < l.w && y < l.h ? src[size_t(y) * size_t(l.w) + size_t(x)] : 0);
    return f;
}

int widest(std::initializer_list<const char*> texts) {
    int w = 0;
    for (const char* t : texts) w = std::max(w, textwidth(merlinfnt(), t));
    return w;
}

void writelayout(const output& out, const char* dospath, const fdglayout& l) {
    bytes file = fdgfile(l);
    std::string fault = fdgselfcheck(file, dospath);
    // A failed check only warns; the file is written all the same and the run goes on.
    if (!fault.empty()) std::fprintf(stderr, "forge: %s would not load:%s\n", dospath, fault.c_str());
    out.write(dospath, file);
}

}  // namespace forge::layouts

#include "art/endpictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/draw.h"
#include "art/figures.h"
#include "art/ownpalette.h"
#include "art/races.h"
#include "art/rng.h"
#include "art/text.h"
#include "fonts.h"

namespace art {

namespace {

constexpr int W = 640, H = 480;

struct area {
    int x0, y0, x1, y1;  // x1, y1 included
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

canvas cavern(uint32_t seed, colour lo, colour hi) {
    canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = fbm(float(x), float(y), seed, 48, 5);
            float ridge = 1 - std::fabs(noise(float(x), float(y), seed + 5, 30) * 2 - 1);
            colour k = mix(lo, hi, n);
            if (ridge > 0.93f) k = scale(k, 0.6f);
            c.set(x, y, k);
        }
    return c;
}

// Darkens the text area so the revealed text stands out, with a soft edge.
void darken(canvas& c, area a, float k) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = std::max({0.f, float(a.x0 - x), float(x - a.x1)});
            float dy = std::max({0.f, float(a.y0 - y), float(y - a.y1)});
            float d = std::hypot(dx, dy);
            float f = d <= 0 ? k : d < 16 ? k + (1 - k) * d / 16 : 1;
            if (f < 1) c.px[size_t(y * W + x)] = scale(c.px[size_t(y * W + x)], f);
        }
}

void stalactites(canvas& c, uint32_t seed, float maxtip, colour k) {
    rng r(seed);
    for (int x = -10; x < W; x += r.range(14, 30)) {
        float w = r.between(8, 22), len = r.between(25, maxtip);
        polygon(c, {{float(x), 0}, {float(x) + w, 0}, {float(x) + w * 0.55f, len}}, k);
        line(c, float(x) + w * 0.25f, 2, float(x) + w * 0.5f, len - 4, 1.5f, add(k, 6));
    }
}

// Pastes an indexed frame, each pixel zoom x zoom, its own colours scaled
// by `light`; `flat` turns the frame on its side (a fallen figure).
void pasteframe(canvas& c, const frame& f, int x, int y, int zoom, float light = 1, bool flat = false) {
    for (int j = 0; j < f.h; ++j)
        for (int i = 0; i < f.w; ++i) {
            int v = f.at(i, j);
            if (!v) continue;
            colour k = scale(palettecolour(v), light);
            int px = flat ? f.h - 1 - j : i, py = flat ? i : j;
            for (int zy = 0; zy < zoom; ++zy)
                for (int zx = 0; zx < zoom; ++zx) c.set(x + px * zoom + zx, y + py * zoom + zy, k);
        }
}

void banner(canvas& c, float x, float top, float bottom, colour k, bool torn, uint32_t seed) {
    rod(c, x, top - 6, x, bottom, 4, colour{34, 26, 14});
    ball(c, x, top - 8, 4, 4, colour{60, 50, 16});
    rng r(seed);
    float fw = 34, fh = std::min(150.f, bottom - top - 20);
    for (int yy = 0; yy < int(fh); ++yy)
        for (int xx = 0; xx < int(fw); ++xx) {
            float wave = std::sin(float(yy) * 0.06f + float(xx) * 0.1f);
            float cut = torn ? fh - 30 + 20 * noise(float(xx), 0, seed, 5) : fh - 14 * (1 - std::fabs(float(xx) / fw * 2 - 1));
            if (float(yy) > cut) continue;
            if (torn && noise(float(xx), float(yy), seed + 3, 6) > 0.78f) continue;  // holes
            c.set(int(x) + 3 + xx, int(top) + yy, scale(k, 0.75f + 0.25f * wave));
        }
}

// The race's warriors in a row along the bottom of the picture. They are
// seen while the picture slides down and have left the band when it
// stops: the band ends on the picture's row `shownlast`, and a taller
// warrior in the middle had the top of his figure still in it, under the
// text.
void heroes(canvas& c, int race, int feet, int shownlast) {
    auto figs = figuresprites();
    auto ws = weaponsprites();
    static const int armour[5] = {4, 13, 9, 3, 12};
    static const int weapon[5] = {16, 28, 12, 44, 32};  // items
    for (int k = 0; k < 5; ++k) {
        const int zoom = 3;
        int cx = 110 + k * 105;
        const frame& body = figs[size_t(race * 15 + 1 + armour[k])];
        int ox = cx - 18 * zoom, oy = feet - 34 * zoom;
        pasteframe(c, body, ox + body.x * zoom, oy + body.y * zoom, zoom);
        const frame& w = ws.frames[size_t(weapon[k] - 8)];
        auto o = ws.offsets[size_t(race)][size_t(weapon[k] - 8)];
        pasteframe(c, w, ox + o.x * zoom, oy + o.y * zoom, zoom);
        if (std::min(oy + body.y * zoom, oy + o.y * zoom) <= shownlast)
            std::fprintf(stderr, "forge: victory picture: a warrior reaches into the shown band\n");
    }
}

}  // namespace

frame victorypicture(int race, forge::palette& pal) {
    canvas c = cavern(uint32_t(100 + race), colour{5, 4, 4}, colour{22, 18, 15});
    colour k = racecolour(race);
    // A warm glow over the victors.
    for (int y = 300; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float d = std::hypot(float(x - 320) / 320, float(y - 480) / 200);
            if (d < 1) c.px[size_t(y * W + x)] = mix(c.px[size_t(y * W + x)], mix(k, colour{50, 40, 20}, 0.5f), 0.35f * (1 - d));
        }
    stalactites(c, uint32_t(race), 116, colour{16, 13, 11});
    // The ground the victors stand on.
    for (int y = 440; y < H; ++y)
        for (int x = 0; x < W; ++x) c.set(x, y, mix(colour{20, 15, 10}, colour{30, 24, 16}, noise(float(x), float(y), 7, 6)));
    darken(c, {60, 121, 630, 296}, 0.3f);
    banner(c, 22, 130, 470, k, false, uint32_t(race));
    banner(c, 596, 318, 470, k, false, uint32_t(race + 9));
    heroes(c, race, 470, 340);  // the band shows rows 101 to 340
    return quantizeown(c, pal);
}

frame defeatpicture(forge::palette& pal) {
    canvas c = cavern(200, colour{5, 2, 2}, colour{22, 10, 8});
    stalactites(c, 99, 150, colour{14, 8, 7});
    for (int y = 420; y < H; ++y)
        for (int x = 0; x < W; ++x) c.set(x, y, mix(colour{14, 8, 6}, colour{24, 14, 10}, noise(float(x), float(y), 8, 6)));
    darken(c, {70, 161, 639, 311}, 0.28f);
    // Torn grey banners and the fallen: every side's warriors lie in the dust.
    banner(c, 30, 170, 460, colour{26, 24, 22}, true, 5);
    banner(c, 40, 330, 470, colour{30, 12, 10}, true, 6);
    auto figs = figuresprites();
    auto ws = weaponsprites();
    rng r("fallen");
    for (int k = 0; k < 6; ++k) {
        int race = r.below(races);
        const frame& body = figs[size_t(race * 15 + 1 + r.below(14))];
        pasteframe(c, body, 90 + k * 88, 398 + r.range(0, 30), 3, 0.55f, true);
        const frame& w = ws.frames[size_t(r.range(0, 17))];
        pasteframe(c, w, 120 + k * 88, 350 + r.range(0, 40), 3, 0.5f, k % 2 == 0);
    }
    return quantizeown(c, pal);
}

frame replaynotice() {
    const int w = 440, h = 40;
    canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float n = fbm(float(x), float(y), 61, 10, 3);
            bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            colour k = mix(colour{16, 13, 10}, colour{26, 22, 17}, n);
            if (rim) k = (x < 3 || y < 3) ? colour{40, 34, 26} : colour{8, 6, 5};
            c.set(x, y, k);
        }
    const auto& font = forge::merlinfnt();
    const char* text = "Replaying the other players' moves";
    int tw = art::textwidth(font, text);
    drawtext(c, font, (w - tw) / 2, (h - font.h) / 2, text, colour{60, 54, 32});
    return quantize(c, 5, 5);
}

}  // namespace art

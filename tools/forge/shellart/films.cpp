// The intro films on the disc (cd\scn1.vcf, cd\scn2.vcf), 352 x 240:
// first a descent down a shaft into the caverns (each frame the one before
// moved up four rows, new rock entering at the bottom), then the great
// cavern with a city's lights and the title rising out of the dark. Film
// pixels use palette entries 17-223 only (the literal stream cannot carry
// higher ones); the films carry the game palette.
#include <algorithm>
#include <cmath>
#include <map>

#include "../fonts.h"
#include "../layouts/shellscreen.h"
#include "../paint.h"
#include "vcfwriter.h"

namespace forge {

namespace {

constexpr int filmw = 352, filmh = 240;
constexpr int descentframes = 150, descentstep = 4;
constexpr int titleframes = 110;

// Nearest of 17-223, remembered per colour.
uint8_t filmcolour(const rgbf& c) {
    static std::map<int, uint8_t> cache;
    auto q = [](float v) { return std::clamp(int(std::lround(v)), 0, 63); };
    int r = q(c.r), g = q(c.g), b = q(c.b), key = (r << 12) | (g << 6) | b;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const palette& p = gamepalette();
    int best = 17, bestd = 1 << 30;
    for (int i = 17; i <= 223; ++i) {
        int dr = p[size_t(i) * 3] - r, dg = p[size_t(i) * 3 + 1] - g, db = p[size_t(i) * 3 + 2] - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestd) bestd = d, best = i;
    }
    return cache[key] = uint8_t(best);
}

bytes indexed(const paint& p) {
    bytes out(size_t(p.w) * size_t(p.h));
    for (size_t i = 0; i < out.size(); ++i) out[i] = filmcolour(p.px[i]);
    return out;
}

// The shaft: rock walls closing in at the sides, a glow from far below.
bytes shaft() {
    const int tall = filmh + descentstep * descentframes;
    paint p(filmw, tall);
    for (int y = 0; y < tall; ++y) {
        float depth = float(y) / float(tall);
        float open = 80 + 90 * depth + 18 * std::sin(float(y) * 0.031f);
        for (int x = 0; x < filmw; ++x) {
            float fromcentre = std::fabs(float(x) - 176 + 10 * std::sin(float(y) * 0.017f));
            float fx = float(x), fy = float(y);
            float strata = std::sin(fy * 0.06f + smoothnoise(fx, fy, 40.0f, 2101) * 2.6f);
            float grain = smoothnoise(fx, fy, 7.0f, 2102) * 0.5f + noise(x, y, 2103) * 0.3f;
            float t = std::clamp(0.5f + 0.22f * strata + 0.25f * grain, 0.0f, 1.0f);
            rgbf c = lerp(rgbf{6, 5, 5}, rgbf{24, 20, 16}, t);
            if (std::fabs(smoothnoise(fx, fy, 24.0f, 2104)) < 0.03f) c = shaded(c, 0.5f);
            if (fromcentre < open) {
                // The open shaft: dark, warmer and brighter toward the bottom.
                float k = fromcentre / open;
                rgbf air = lerp(rgbf{2, 2, 3}, rgbf{16, 9, 3}, depth * depth);
                c = lerp(air, shaded(c, 0.5f), k * k * k);
            } else {
                c = shaded(c, 0.8f + 0.6f * depth);
            }
            p.at(x, y) = c;
        }
    }
    return indexed(p);
}

paint cavern(uint32_t flicker) {
    paint p(filmw, filmh);
    for (int y = 0; y < filmh; ++y)
        for (int x = 0; x < filmw; ++x) {
            rgbf c = layouts::cavernat(x + 100, y + 200, 2201);
            float vault = std::fabs(float(x) - 176) / 176;
            float roof = 60 + 40 * vault * vault;
            if (float(y) > roof && y < 200) c = lerp(rgbf{3, 2, 2}, shaded(c, 0.4f), vault * vault);
            p.at(x, y) = c;
        }
    // The city far off: dark towers on the cavern floor, their windows lit
    // and flickering.
    for (int i = 0; i < 13; ++i) {
        int w = 10 + (i * 7) % 9, h = 18 + (i * 29) % 34;
        int x0 = 96 + i * 13 - w / 2, y0 = 196 - h;
        for (int y = y0; y < 196; ++y)
            for (int x = x0; x < x0 + w; ++x) p.at(x, y) = rgbf{4, 3, 3};
        for (int wy = y0 + 4; wy < 192; wy += 7)
            for (int wx = x0 + 2; wx < x0 + w - 2; wx += 4) {
                float n = noise(wx, wy + int(flicker) * 131, 2202);
                if (n > 0.1f) continue;
                rgbf lit = shaded(rgbf{63, 44, 12}, n < -0.6f ? 0.55f : 1.0f);
                p.at(wx, wy) = p.at(wx + 1, wy) = lit;
                p.at(wx, wy + 1) = p.at(wx + 1, wy + 1) = shaded(lit, 0.8f);
            }
    }
    // Their glow on the vault.
    for (int y = 120; y < 196; ++y)
        for (int x = 60; x < 300; ++x) {
            float d = std::hypot((float(x) - 176) / 120, (float(y) - 196) / 70);
            if (d < 1) p.at(x, y) = lerp(p.at(x, y), rgbf{20, 11, 4}, (1 - d) * 0.35f);
        }
    for (int y = 196; y < filmh; ++y)
        for (int x = 0; x < filmw; ++x) p.at(x, y) = shaded(p.at(x, y), 0.7f);
    return p;
}

}  // namespace

FORGE_STEP(shell_films) {
    const bytes tall = shaft();
    std::vector<bytes> descent;
    for (int f = 0; f < descentframes; ++f) {
        size_t from = size_t(f * descentstep) * filmw;
        descent.emplace_back(tall.begin() + long(from), tall.begin() + long(from + size_t(filmw) * filmh));
    }
    out.write("cd\\scn1.vcf", vcffile(descent, filmw, filmh, gamepalette(), {{descentstep, 0}}));

    const fntfont& big = renderfont(findfont("DejaVuSerif-Bold.ttf", "DejaVu Serif:bold"), 40);
    std::vector<bytes> title;
    for (int f = 0; f < titleframes; ++f) {
        paint p = cavern(uint32_t(f / 6));
        float t = std::clamp(float(f - 25) / 55.0f, 0.0f, 1.0f);
        if (t > 0) {
            paint lit = p;
            int x = 176 - textwidth(big, "KELVORIN") / 2;
            layouts::inktext(lit, big, "KELVORIN", x + 2, 72, rgbf{2, 1, 1});
            layouts::inktext(lit, big, "KELVORIN", x, 70, rgbf{58, 42, 18});
            for (size_t i = 0; i < p.px.size(); ++i) p.px[i] = lerp(p.px[i], lit.px[i], t);
        }
        title.push_back(indexed(p));
    }
    out.write("cd\\scn2.vcf", vcffile(title, filmw, filmh, gamepalette(), {}));
}

}  // namespace forge

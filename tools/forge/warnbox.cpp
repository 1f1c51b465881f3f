/*
 * Paints the warning box picture and writes it as a one-picture set. The width follows from the
 * widest warning text, while the height is fixed. Stone border, parchment panel and amber sign are
 * painted in that order on one canvas, each over the last, and the result is then reduced to the
 * game palette.
 */
#include "warnbox.h"

#include <algorithm>
#include <cmath>

#include "fonts.h"
#include "magic/refusals.h"
#include "paint.h"

namespace forge {

namespace {

constexpr int boxh = 64;
constexpr int frame = 7;    // stone border
constexpr int margin = 14;  // panel left of the longest text

const rgbf stone{26, 21, 15}, stonelight{42, 35, 26}, stonedark{12, 9, 6}, edge{4, 3, 2};
const rgbf parchment{55, 49, 36}, parchmentdark{50, 44, 31}, inkline{30, 23, 14};
const rgbf bronze{50, 35, 13}, bronzelight{62, 52, 28}, amber{60, 40, 6}, amberlight{63, 56, 22};

void stoneframe(paint& p) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // Distance to the nearest outer edge: 0 is the dark rim, 1 and 2 the bevel, 3 to 6
            // plain stone. At (3, 10) d is 3, so the pixel stays plain.
            int d = std::min({x, y, p.w - 1 - x, p.h - 1 - y});
            if (d >= frame) continue;
            rgbf c = stone;
            // Bevel: lit from the top left.
            bool topleft = (x < frame && x <= y && x < p.h - 1 - y) || (y < frame && y <= x && y < p.w - 1 - x);
            if (d == 0) c = edge;
            else if (d <= 2) c = topleft ? stonelight : stonedark;
            float n = smoothnoise(float(x), float(y), 3.0f, 11) * 3.0f + noise(x, y, 12) * 1.5f;
            // The rim is left without grain so that the outline stays even.
            if (d > 0) c = {c.r + n, c.g + n * 0.85f, c.b + n * 0.7f};
            p.at(x, y) = c;
        }
    // A rivet in each corner of the frame.
    for (int cx : {frame / 2 + 1, p.w - frame / 2 - 2})
        for (int cy : {frame / 2 + 1, p.h - frame / 2 - 2}) {
            p.disc(float(cx) + 0.5f, float(cy) + 0.5f, 2.6f, bronze);
            p.disc(float(cx) - 0.3f, float(cy) - 0.3f, 1.0f, bronzelight);
        }
}

void panel(paint& p) {
    int x0 = frame, y0 = frame, x1 = p.w - frame, y1 = p.h - frame;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Lighter in the middle rows where the text stands; fibres and stains.
            float t = std::abs(float(y - p.h / 2)) / float(p.h / 2 - frame);
            // t is 0 on the middle row and 1 on the panel's top row; squaring it keeps the rows
            // near the text close to the light colour.
            rgbf c = lerp(parchment, parchmentdark, t * t * 0.8f);
            // Scaling only y makes the noise change faster down than across, which draws the
            // fibres out sideways.
            float n = smoothnoise(float(x), float(y) * 4.0f, 9.0f, 21) * 1.6f + noise(x, y, 22) * 0.7f;
            p.at(x, y) = {c.r + n, c.g + n, c.b + n * 0.8f};
        }
    // A thin inked rule inside the panel's edge.
    for (int x = x0 + 2; x < x1 - 2; ++x) p.at(x, y0 + 2) = p.at(x, y1 - 3) = inkline;
    for (int y = y0 + 2; y < y1 - 2; ++y) p.at(x0 + 2, y) = p.at(x1 - 3, y) = inkline;
}

// An amber triangle with an exclamation mark.
void sign(paint& p, float cx, float cy) {
    const float s = 13.0f;
    for (int y = int(cy - s); y <= int(cy + s); ++y)
        for (int x = int(cx - s); x <= int(cx + s); ++x) {
            float px = x + 0.5f - cx, py = y + 0.5f - cy;
            // Inside when below both slanted edges and above the base.
            float top = -s * 0.95f, base = s * 0.8f;
            // Half the triangle's width at this row: 0 at the tip, s at the base.
            float half = (py - top) / (base - top) * s;
            // Positive inside, negative outside. The half pixel either side of zero becomes
            // partial cover below, which smooths the edges.
            float dist = std::min({half - std::abs(px), py - top, base - py});
            if (dist < -0.5f) continue;
            float a = std::clamp(dist + 0.5f, 0.0f, 1.0f);
            rgbf c = dist < 1.6f ? rgbf{22, 12, 2} : lerp(amberlight, amber, (py - top) / (base - top));
            p.blend(x, y, c, a);
        }
    for (int y = int(cy - 7); y <= int(cy + 7); ++y)
        for (int x = int(cx - 2); x < int(cx + 2); ++x) {
            bool bar = y < int(cy + 2) && std::abs(x + 0.5f - cx) < 1.6f - (cy + 2 - y) * 0.0f;
            // With cy at 32 the bar fills rows 25 to 33 and the dot rows 36 to 38.
            bool dot = y >= int(cy + 4) && y < int(cy + 7) && std::abs(x + 0.5f - cx) < 1.6f;
            if (bar || dot) p.at(x, y) = {14, 7, 1};
        }
}

}  // namespace

// Measures both lists in the same font, so a longer text in either one widens the box.
int widestwarning() {
    int w = 0;
    for (const char* t : warningtexts) w = std::max(w, textwidth(merlinfnt(), t));
    for (const char* t : refusal::all) w = std::max(w, textwidth(merlinfnt(), t));
    return w;
}

finpicture warnboxpicture() {
    int tw = widestwarning();
    int w = tw + 50 + 2 * margin;
    // An odd width is rounded up, so half of it is a whole number: 279 becomes 280.
    w += w & 1;
    paint p(w, boxh);
    stoneframe(p);
    panel(p);
    // The sign sits right of where the widest text ends (25 left of centre).
    float textend = float(w) / 2 + float(tw) / 2 - 25;
    // Midway between the text's end and the border. For tw = 200, w is 278, textend 214 and cx
    // 242.5, leaving 15.5 pixels either side of the sign.
    float cx = (textend + float(w - frame)) / 2;
    sign(p, cx, float(boxh) / 2);
    return finpicture{0, 0, w, boxh, quantize(p, gamepalette())};
}

FORGE_STEP(media_warnbox) { out.write("dlgs\\warn.fin", finset({warnboxpicture()})); }

}  // namespace forge

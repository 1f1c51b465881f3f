/*
 * Paints the full-screen dialogs and turns them into layouts. A screenwork holds the same cavern
 * twice, for the unpressed and pressed states; callers draw titles, captions and recesses into
 * both, while button draws a plate in each and records it. finish then quantizes the pair, cuts
 * the background and buttons, and hands the looks back so that callers can cut fields and list
 * rows from them. Whatever is drawn after finish is missing from the layout.
 */
#include "shellscreen.h"

#include <algorithm>
#include <cmath>

#include "../fonts.h"

namespace forge::layouts {

namespace {

const rgbf rockdark{5, 5, 6}, rock{13, 11, 10}, rocklight{23, 20, 16};
const rgbf bronzehi{60, 46, 22}, bronzemid{46, 32, 13}, bronzelo{18, 11, 4};
const rgbf captionink{55, 47, 30}, shadow{2, 1, 1};

// The title font is rendered once, on first use, and kept, so the returned reference stays valid.
const fntfont& titlefont() {
    static const fntfont f = renderfont(findfont("DejaVuSerif-Bold.ttf", "DejaVu Serif:bold"), 34);
    return f;
}

}  // namespace

rgbf cavernat(int x, int y, uint32_t seed) {
    float fx = float(x), fy = float(y);
    float strata = std::sin(fy * 0.075f + smoothnoise(fx, fy, 48.0f, seed) * 2.8f);
    float grain = smoothnoise(fx, fy, 8.0f, seed + 1) * 0.55f + noise(x, y, seed + 2) * 0.3f;
    float t = std::clamp(0.5f + 0.22f * strata + 0.25f * grain, 0.0f, 1.0f);
    rgbf c = t < 0.5f ? lerp(rockdark, rock, t * 2) : lerp(rock, rocklight, (t - 0.5f) * 2);
    // The noise passes through zero along thin winding lines, and darkening the pixels close to
    // zero draws them as cracks.
    float crack = std::fabs(smoothnoise(fx, fy, 26.0f, seed + 3));
    if (crack < 0.03f) c = shaded(c, 0.5f);
    // Warm light from below, a darker vault above.
    float light = 0.55f + 0.6f * (fy / 480.0f);
    // The light rises from 0.55 at the top to about 1.15 at the bottom, and falls to 0.65 of that
    // at the left edge; the constants assume a 640 by 480 screen.
    float side = 1.0f - 0.35f * std::fabs(fx - 320.0f) / 320.0f;
    c = shaded(c, light * side);
    c.r += 2.0f * (fy / 480.0f);
    if (noise(x, y, seed + 4) > 0.994f) c = {c.r + 12, c.g + 10, c.b + 5};  // ore glints
    return c;
}

void cavernscreen(paint& p, uint32_t seed) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) p.at(x, y) = cavernat(x, y, seed);
}

void carvedtitle(paint& p, const char* text, int cx, int y) {
    const fntfont& f = titlefont();
    int x = cx - textwidth(f, text) / 2;
    // The order makes the relief: the face goes on last and covers most of the shadow and
    // highlight, leaving them visible at the lower right and upper left.
    inktext(p, f, text, x + 2, y + 3, shadow);
    inktext(p, f, text, x - 1, y - 1, bronzehi);
    inktext(p, f, text, x, y, bronzemid);
}

void caption(paint& p, const char* text, int x, int y) {
    const fntfont& f = merlinfnt();
    inktext(p, f, text, x + 1, y + 1, shadow);
    inktext(p, f, text, x, y, captionink);
}

void captioncentred(paint& p, const char* text, box b) {
    const fntfont& f = merlinfnt();
    // Text wider or taller than the box gives a negative offset and spills out about evenly on
    // both sides.
    caption(p, text, b.x + (b.w - textwidth(f, text)) / 2, b.y + (b.h - f.h) / 2);
}

void blackrecess(paint& p, box b, int rim) {
    for (int y = b.y - rim; y < b.y + b.h + rim; ++y)
        for (int x = b.x - rim; x < b.x + b.w + rim; ++x) {
            if (!p.inside(x, y)) continue;
            if (x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h) {
                p.at(x, y) = rgbf{0, 0, 0};
                continue;
            }
            int d = std::min({x - (b.x - rim), y - (b.y - rim), b.x + b.w + rim - 1 - x, b.y + b.h + rim - 1 - y});
            bool topleft = (x - b.x) + (y - b.y) < (b.x + b.w - x) + (b.y + b.h - y);
            // The rim lies outside the box, so the black area keeps its full size. From outside in
            // it has a dark line, a middle band and an inner ring with its light and dark sides
            // swapped. With rim 2 the middle band vanishes.
            rgbf c = d == 0 ? bronzelo : d < rim - 1 ? (topleft ? bronzehi : bronzemid) : (topleft ? bronzelo : bronzehi);
            float n = noise(x, y, 811) * 1.5f;
            p.at(x, y) = {c.r + n, c.g + n * 0.8f, c.b + n * 0.5f};
        }
}

void offplate(paint& p, box b, const char* text) {
    // The plate is drawn without its text, which is added after the greying so that the ink keeps
    // its own colour.
    plate(p, b, "", false);
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            if (!p.inside(x, y)) continue;
            rgbf c = p.at(x, y);
            float g = (c.r + c.g + c.b) / 3.0f * 0.55f;
            p.at(x, y) = {g, g, g * 1.05f};
        }
    const fntfont& f = merlinfnt();
    inktext(p, f, text, b.x + (b.w - textwidth(f, text)) / 2, b.y + (b.h - f.h) / 2, rgbf{30, 30, 32});
}

screenwork::screenwork(uint32_t seed) {
    cavernscreen(up, seed);
    down = up;
}

void screenwork::both(void (*fn)(paint&, const char*, int, int), const char* text, int x, int y) {
    fn(up, text, x, y);
    fn(down, text, x, y);
}

void screenwork::button(int id, const char* text, box at) {
    plate(up, at, text, false);
    plate(down, at, text, true);
    // The order of calls becomes the order of the layout's buttons, which callers may index
    // afterwards, as the race screen does for its greyed images.
    buttons.push_back({id, text, at});
}

// Needs the looks filled by finish, and the field already painted before that. The pressed image
// is a copy of the screen darkened by a tenth inside the box and quantized by itself; the box must
// lie wholly within the screen, as its pixels are not checked.
fdgtextbutton screenwork::textfield(int id, box b, const looks& l) const {
    fdgtextbutton t;
    t.id = id;
    t.x0 = b.x, t.y0 = b.y, t.x1 = b.x + b.w, t.y1 = b.y + b.h;
    t.normal = cut(l, b, false);
    paint pressed = up;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) pressed.at(x, y) = shaded(pressed.at(x, y), 0.9f);
    looks pl = quantized(pressed, pressed);
    t.pressed = cut(pl, b, false);
    return t;
}

fdglayout screenwork::finish(looks& l) const {
    l = quantized(up, down);
    fdglayout out;
    out.background = cut(l, {0, 0, 640, 480}, false);
    for (const placed& b : buttons) {
        fdgbutton r;
        r.id = b.id;
        // The record's label is cut to 14 characters, while the painted plate keeps the whole
        // text.
        r.label = b.text.substr(0, 14);
        r.x1 = b.at.x, r.y1 = b.at.y, r.x2 = b.at.x + b.at.w, r.y2 = b.at.y + b.at.h;
        r.normal = cut(l, b.at, false);
        r.pressed = cut(l, b.at, true);
        out.buttons.push_back(std::move(r));
    }
    return out;
}

}  // namespace forge::layouts

// dlgs\mainv.fdg: the main screen's frame. A full-screen cavern wall of
// dark stone with carved recesses: the map window at (10,10), the three
// minimaps at x 480, the info panel's niche, the eye in its bronze socket,
// two columns of bronze command plates and, along the bottom, the
// allocation bars' trough and the turn and workforce plaques. Buttons and
// labels are read by the main screen's own reader: button rectangles and
// image places are screen coordinates.
#include <cmath>

#include "../fonts.h"
#include "art/eye.h"
#include "art/image.h"
#include "mainview.h"
#include "style.h"

namespace forge::layouts {

namespace {

const rgbf rockdark{9, 8, 7}, rock{17, 15, 13}, rocklight{27, 24, 20};
const rgbf bronzerim{44, 30, 12}, bronzehi{58, 44, 22}, bronzelo{20, 13, 5};
const rgbf hollow{2, 2, 2}, carvedtext{50, 44, 32}, plaque{52, 47, 36}, darkfield{8, 7, 9};

// The cavern wall: layered stone with cracks and faint mineral glints.
void cavernwall(paint& p) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float strata = std::sin(float(y) * 0.09f + smoothnoise(float(x), float(y), 40.0f, 701) * 2.5f);
            float grain = smoothnoise(float(x), float(y), 9.0f, 702) * 0.6f + noise(x, y, 703) * 0.35f;
            float t = 0.5f + 0.25f * strata + 0.25f * grain;
            rgbf c = t < 0.5f ? lerp(rockdark, rock, t * 2) : lerp(rock, rocklight, (t - 0.5f) * 2);
            float crack = std::fabs(smoothnoise(float(x), float(y), 23.0f, 704));
            if (crack < 0.035f) c = shaded(c, 0.55f);
            if (noise(x, y, 705) > 0.992f) c = {c.r + 10, c.g + 9, c.b + 4};  // a glint of ore
            p.at(x, y) = c;
        }
}

// A recess cut into the wall around a box: a bronze rim, a dark bevel,
// and the box itself left black (the game draws into it).
void recess(paint& p, box b, int rim) {
    for (int y = b.y - rim; y < b.y + b.h + rim; ++y)
        for (int x = b.x - rim; x < b.x + b.w + rim; ++x) {
            if (!p.inside(x, y)) continue;
            int d = std::min({x - (b.x - rim), y - (b.y - rim), b.x + b.w + rim - 1 - x, b.y + b.h + rim - 1 - y});
            bool inside = x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h;
            if (inside) {
                p.at(x, y) = hollow;
                continue;
            }
            bool topleft = (x - b.x) + (y - b.y) < (b.x + b.w - x) + (b.y + b.h - y);
            rgbf c;
            if (d == 0) c = bronzelo;
            else if (d < rim - 1) c = topleft ? bronzehi : bronzerim;
            else c = topleft ? bronzelo : bronzehi;
            float n = noise(x, y, 711) * 1.5f;
            p.at(x, y) = {c.r + n, c.g + n * 0.8f, c.b + n * 0.5f};
        }
}

void text(paint& p, const char* t, int x, int y, rgbf ink) {
    const fntfont& f = merlinfnt();
    inktext(p, f, t, x + 1, y + 1, rgbf{3, 2, 1});
    inktext(p, f, t, x, y, ink);
}

void centred(paint& p, const char* t, box b, rgbf ink) {
    const fntfont& f = merlinfnt();
    text(p, t, b.x + (b.w - textwidth(f, t)) / 2, b.y + (b.h - f.h) / 2, ink);
}

void darkbox(paint& p, box b) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            bool edge = y == b.y || x == b.x || y == b.y + b.h - 1 || x == b.x + b.w - 1;
            float n = noise(x, y, 721) * 0.4f;
            p.at(x, y) = edge ? bronzerim : rgbf{darkfield.r + n, darkfield.g + n, darkfield.b + n};
        }
}

void lightbox(paint& p, box b) { field(p, b); }

}  // namespace

const std::vector<mainbuttonplace>& mainbuttonplaces() {
    static const std::vector<mainbuttonplace> places = [] {
        const int ids[12] = {5, 2, 7, 3, 11, 12, 8, 13, 9, 15, 1, 6};
        const char* names[12] = {"End", "Lore", "Group", "Spell", "Idle", "Rule",
                                 "City", "View", "Mines", "Info", "Dig", "File"};
        std::vector<mainbuttonplace> v;
        for (int i = 0; i < 12; ++i) {
            int col = i % 2, row = i / 2;
            v.push_back({ids[i], names[i], {col ? 427 : 376, 166 + row * 34, 50, 32}});
        }
        return v;
    }();
    return places;
}

fdglayout mainview() {
    paint up(640, 480), down(640, 480);
    for (paint* p : {&up, &down}) {
        cavernwall(*p);
        recess(*p, {10, 10, 360, 360}, 5);
        for (int y : {7, 165, 323}) recess(*p, {480, y, 150, 150}, 4);
        // The info panel's niche: the panel stands in it.
        recess(*p, {infox, infoy, infow, infoh}, 2);
        // The level plaque beside the eye, and the eye's socket.
        darkbox(*p, mainlevelfield);
        centred(*p, "Level", {mainlevelfield.x, mainlevelfield.y + 4, mainlevelfield.w, 14}, carvedtext);
        recess(*p, {425, 83, art::eyew, art::eyeh}, 2);
        // The allocation bars' trough.
        recess(*p, {4, 386, 186, 72}, 3);
        // The turn and workforce plaques.
        for (size_t i = 0; i < mainstatfields.size(); ++i) {
            const box& f = mainstatfields[i];
            text(*p, mainstatcaptions[i], 206, f.y + (f.h - merlinfnt().h) / 2, carvedtext);
            lightbox(*p, f);
        }
    }
    for (const mainbuttonplace& b : mainbuttonplaces()) {
        plate(up, b.place, b.text, false);
        plate(down, b.place, b.text, true);
    }
    looks l = quantized(up, down);
    // The eye looking at the player, as the game's first frame shows it.
    art::frame eye = art::eyeframe(0);
    for (int y = 0; y < eye.h; ++y)
        for (int x = 0; x < eye.w; ++x)
            if (uint8_t c = eye.at(x, y)) {
                size_t at = size_t(83 + y) * 640 + size_t(425 + x);
                if (425 + x < 640 && 83 + y < 480) l.up[at] = l.down[at] = c;
            }
    fdglayout out;
    out.background = cut(l, {0, 0, 640, 480}, false);
    for (const mainbuttonplace& b : mainbuttonplaces()) {
        fdgbutton r;
        r.id = b.id;
        r.label = b.text;
        r.x1 = b.place.x, r.y1 = b.place.y, r.x2 = b.place.x + b.place.w, r.y2 = b.place.y + b.place.h;
        r.normal = cut(l, b.place, false);
        r.pressed = cut(l, b.place, true);
        out.buttons.push_back(std::move(r));
    }
    // Label 0: the level number, light on the dark plaque; 1-3 dark on light.
    const int rows = merlinfnt().h;
    box level{mainlevelfield.x + 4, mainlevelfield.y + 24, mainlevelfield.w - 8, 2 * rows};
    fdglabel l0;
    l0.x = level.x + level.w / 2 - 6;
    l0.y = level.y + (level.h - rows) / 2;
    l0.back = cut(l, level, false);
    out.labels.push_back(std::move(l0));
    for (const box& f : mainstatfields) {
        fdglabel s;
        s.x = f.x + 6;
        s.y = f.y + (f.h - rows) / 2;
        s.back = cut(l, f, false);
        out.labels.push_back(std::move(s));
    }
    return out;
}

FORGE_STEP(layout_mainv) { writelayout(out, "dlgs\\mainv.fdg", mainview()); }

}  // namespace forge::layouts

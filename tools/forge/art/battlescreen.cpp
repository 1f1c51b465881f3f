// The battle screen: its background (dlgs\combat.fin: a stone wall for the
// unit cards above, a cave floor for the show's strip below), the unit card
// layout (dlgs\combatc.fdg: a card with a figure well and two health
// labels), the fallen sign (spr\combx.spr) and the rocket, its exhaust puffs
// and the catapult's stone (spr\rocket.spr).
//
// Art uses the game palette's picture colours only: the show's effects
// rewrite entries 1-16 while they run.
#include <algorithm>
#include <cmath>

#include "art/image.h"
#include "art/output.h"
#include "art/sheet.h"
#include "finwriter.h"
#include "layouts/style.h"
#include "paint.h"

namespace {

using forge::rgbf;

constexpr int stripy = 230, stripbottom = 470;

// The wall behind the cards: dark stone in courses of blocks.
void wall(forge::paint& p) {
    for (int y = 0; y < stripy; ++y)
        for (int x = 0; x < 640; ++x) {
            const int course = y / 24, offset = course % 2 ? 40 : 0;
            const bool joint = y % 24 == 0 || (x + offset) % 80 == 0;
            float n = forge::smoothnoise(float(x), float(y), 6.0f, 301) * 2.5f + forge::noise(x, y, 302) * 1.2f;
            rgbf c = joint ? rgbf{7, 6, 5} : rgbf{17 + n, 15 + n, 13 + n * 0.8f};
            p.at(x, y) = c;
        }
    // A bronze band between the two blocks of cards.
    for (int y = 0; y < stripy; ++y)
        for (int x = 308; x < 332; ++x) {
            float shine = 1.0f - std::abs(float(x) - 319.5f) / 12.0f;
            p.at(x, y) = {28 + 22 * shine, 19 + 15 * shine, 6 + 6 * shine};
        }
}

// The cave floor of the show: a pale grey rock, lighter towards the
// front. The show's effects draw in reds, oranges and black (and a pale
// blue for the wizards' blobs); on the warm brown earth the floor once was
// they were dull and easily missed, on this floor each of them stands out.
void floor(forge::paint& p) {
    for (int y = stripy; y < stripbottom; ++y)
        for (int x = 0; x < 640; ++x) {
            const float depth = float(y - stripy) / float(stripbottom - stripy);
            float n = forge::smoothnoise(float(x), float(y) * 2.0f, 14.0f, 311) * 2.5f
                      + forge::smoothnoise(float(x), float(y), 4.0f, 312) * 1.2f + forge::noise(x, y, 313) * 0.8f;
            p.at(x, y) = {35 + 4 * depth + n, 35.5f + 4 * depth + n, 36 + 4 * depth + n};
        }
    // The back wall's foot: a darker rim of rock.
    for (int y = stripy; y < stripy + 14; ++y)
        for (int x = 0; x < 640; ++x) {
            float rim = forge::smoothnoise(float(x), 0.0f, 20.0f, 314) * 5.0f + 7.0f;
            if (float(y - stripy) < rim) p.at(x, y) = {12, 14, 13};
        }
    // A few pebbles.
    for (int k = 0; k < 70; ++k) {
        const int x = int((forge::noise(k, 1, 315) + 1) * 319), y = 260 + int((forge::noise(k, 2, 316) + 1) * 100);
        p.disc(float(x), float(y), 1.8f, {22, 26, 24});
        p.disc(float(x) - 0.5f, float(y) - 0.5f, 0.8f, {44, 48, 45});
    }
}

void frameband(forge::paint& p) {
    for (int y = stripbottom; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool edge = y == stripbottom || y == 479;
            p.at(x, y) = edge ? rgbf{8, 6, 3} : rgbf{40, 28, 10};
        }
}

forge::finpicture wholepicture(const forge::paint& p) {
    forge::finpicture f;
    f.w = p.w, f.h = p.h;
    f.pixels = forge::quantize(p, forge::gamepalette());
    return f;
}

// The card: a bronze-edged stone plate, the figure's well on the left and
// two light fields for the health on the right.
constexpr int cardw = 100, cardh = 55;
constexpr forge::layouts::box well{1, 1, 46, 54}, health{52, 6, 40, 18}, start{52, 31, 40, 18};

forge::paint cardpainting() {
    forge::paint p(cardw, cardh);
    for (int y = 0; y < cardh; ++y)
        for (int x = 0; x < cardw; ++x) {
            const int d = std::min({x, y, cardw - 1 - x, cardh - 1 - y});
            float n = forge::noise(x, y, 321) * 1.2f;
            p.at(x, y) = d == 0 ? rgbf{44, 31, 11} : rgbf{22 + n, 19 + n, 16 + n};
        }
    for (int y = well.y; y < well.y + well.h; ++y)
        for (int x = well.x; x < well.x + well.w; ++x) {
            float n = forge::smoothnoise(float(x), float(y), 5.0f, 322) * 1.5f;
            p.at(x, y) = {12 + n, 11 + n, 10 + n};
        }
    for (forge::layouts::box b : {health, start})
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) {
                const bool rim = y == b.y || x == b.x;
                p.at(x, y) = rim ? rgbf{30, 26, 18} : rgbf{54, 49, 37};
            }
    return p;
}

forge::finpicture cutout(const forge::bytes& px, forge::layouts::box b) {
    forge::finpicture f;
    f.x = b.x, f.y = b.y, f.w = b.w, f.h = b.h;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) f.pixels.push_back(px[size_t(y * cardw + x)]);
    return f;
}

forge::fdglayout cardlayout() {
    const forge::bytes px = forge::quantize(cardpainting(), forge::gamepalette());
    forge::fdglayout l;
    l.background = cutout(px, {0, 0, cardw, cardh});
    l.background.x = l.background.y = 0;
    forge::fdgpicture pic;
    pic.place = cutout(px, well);
    l.pictures.push_back(pic);
    for (forge::layouts::box b : {health, start}) {
        forge::fdglabel label;
        label.x = b.x + 4, label.y = b.y + 3;
        label.back = cutout(px, b);
        l.labels.push_back(label);
    }
    return l;
}

// A red cross over the well.
art::frame fallensign() {
    art::canvas c(30, 48);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float u = float(x) / float(c.w - 1), v = float(y) / float(c.h - 1);
            const float a = std::abs(u - v) * float(c.w), b = std::abs(u + v - 1) * float(c.w);
            const float d = std::min(a, b);
            if (d < 3.5f) c.set(x, y, d < 2.2f ? art::colour{55, 4, 2} : art::colour{20, 1, 1});
        }
    return art::quantize(c);
}

std::vector<art::frame> rocketframes() {
    std::vector<art::frame> frames;
    for (int dir : {1, -1}) {
        art::canvas c(24, 8);
        for (int x = 0; x < 24; ++x) {
            const int tip = dir == 1 ? x : 23 - x;  // 23 at the nose
            const int half = tip > 18 ? (23 - tip) * 3 / 4 : 3;
            for (int y = 4 - half; y < 4 + half; ++y)
                // A dark body with a red tail: a light grey one was lost on the floor.
                c.set(x, y, tip < 4 ? art::colour{58, 10, 4} : art::colour{float(10 + (y == 3) * 8), 9, 12});
        }
        frames.push_back(art::quantize(c));
    }
    // Exhaust puffs, 8 x 8 down to 4 x 4: yellow fire, orange, red, then
    // soot. Grey smoke, the floor's own colour, was lost on it.
    static const art::colour puff[5] = {{63, 58, 24}, {63, 40, 8}, {52, 20, 4}, {30, 10, 6}, {12, 10, 10}};
    for (int k = 0; k < 5; ++k) {
        const int side = 8 - k;
        art::canvas c(side + side % 2, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float dx = float(x) - (side - 1) / 2.0f, dy = float(y) - (side - 1) / 2.0f;
                if (dx * dx + dy * dy <= float(side * side) / 4.0f) c.set(x, y, puff[k]);
            }
        frames.push_back(art::quantize(c));
    }
    art::canvas stone(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const float dx = float(x) - 3.5f, dy = float(y) - 3.5f;
            if (dx * dx + dy * dy <= 15.0f) stone.set(x, y, {float(14 - dx - dy), float(11 - dx - dy), float(9 - dx - dy)});
        }
    frames.push_back(art::quantize(stone));
    return frames;
}

}  // namespace

FORGE_STEP(art_battlescreen) {
    forge::paint p(640, 480);
    wall(p);
    floor(p);
    frameband(p);
    out.write("dlgs\\combat.fin", forge::finset({wholepicture(p)}));
    forge::layouts::writelayout(out, "dlgs\\combatc.fdg", cardlayout());
    art::writesprites(out, "spr\\combx.spr", {fallensign()});
    const auto rocket = rocketframes();
    art::writesprites(out, "spr\\rocket.spr", rocket);
    art::writesheet("rocket", rocket, 8, 4);
}

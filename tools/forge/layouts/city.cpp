// dlgs\city.fdg: the city window beside a city on the map. The name on a
// dark field at the top with a close plate; the figure of the unit being
// built in a niche with the people, level and turns fields beside it; two
// rows of three lamps that light for people and units coming in (left
// two) and going out (right two); the four share bars with their lock
// plates; five plates: view the units, build (the designer), ship units,
// send people, burn the city.
#include <cstdio>

#include "../fonts.h"
#include "../palette.h"
#include "style.h"

namespace forge::layouts {

namespace {

constexpr int W = 264, H = 208;
const rgbf ink{12, 9, 6}, namefill{8, 7, 6}, niche{14, 12, 10}, lampoff{18, 14, 8}, lampon{63, 52, 18};

void lamp(paint& p, box b, bool lit) {
    darkfield(p, b, niche);
    float cx = float(b.x) + float(b.w) / 2, cy = float(b.y) + float(b.h) / 2;
    p.disc(cx, cy, float(b.w) / 2 - 2, lit ? lampon : lampoff);
    if (lit) p.disc(cx - 1.5f, cy - 1.5f, 1.5f, rgbf{63, 62, 50});
}

// The four share bars (the game colours them itself).
void addsharebars(fdglayout& out, const box (&bars)[4]) {
    const int colour = nearest(gamepalette(), 45, 10, 10);
    for (const box& at : bars) {
        fdgbar b;
        b.maximum = 100, b.value = 25, b.colour = colour;
        b.x0 = at.x, b.y0 = at.y, b.x1 = at.x + at.w, b.y1 = at.y + at.h;
        out.bars.push_back(b);
    }
}

fdglayout citydialog() {
    const fntfont& f = merlinfnt();
    const int rows = f.h;
    paint up(W, H), down(W, H), lit(W, H);
    const box name{12, 12, 184, 22}, close{200, 12, 52, 22}, figure{12, 40, 48, 56};
    const box fields[3] = {{120, 40, 56, 18}, {120, 60, 56, 18}, {120, 80, 56, 18}};
    const char* captions[3] = {"People", "Level", "Turns"};
    box lamps[7];
    for (int i = 0; i < 3; ++i) {
        lamps[1 + i] = {190 + i * 20, 56, 16, 16};
        lamps[4 + i] = {190 + i * 20, 86, 16, 16};
    }
    const char* barnames[4] = {"Work", "Study", "Grow", "Magic"};
    box bars[4], locks[4];
    for (int i = 0; i < 4; ++i) {
        bars[i] = {64, 108 + i * 20, 130, 12};
        locks[i] = {200, 105 + i * 20, 52, 18};
    }
    const char* plates[5] = {"View", "Build", "Ship", "Send", "Burn"};
    box buttons[5];
    for (int i = 0; i < 5; ++i) buttons[i] = {12 + i * 48, 186, 44, 18};
    for (paint* p : {&up, &down, &lit}) {
        stonepanel(*p, 1701);
        // The game paints the first column in the colour at (1, 2): one
        // colour for the whole outer edge keeps it the same.
        for (int y = 0; y < H; ++y) p->at(0, y) = p->at(1, y) = rgbf{4, 3, 2};
        darkfield(*p, name, namefill);
        darkfield(*p, figure, niche);
        for (int i = 0; i < 3; ++i) {
            inktext(*p, f, captions[i], 66, fields[i].y + (fields[i].h - rows) / 2, ink);
            field(*p, fields[i]);
        }
        inktext(*p, f, "People", 192, 40, ink);
        inktext(*p, f, "Units", 192, 72, ink);
        for (int i = 1; i <= 6; ++i) lamp(*p, lamps[i], p == &lit);
        for (int i = 0; i < 4; ++i) {
            inktext(*p, f, barnames[i], 14, bars[i].y + (bars[i].h - rows) / 2, ink);
            darkfield(*p, {bars[i].x - 1, bars[i].y - 1, bars[i].w + 2, bars[i].h + 2}, rgbf{0, 0, 0});
        }
    }
    for (int i = 0; i < 4; ++i) {
        plate(up, locks[i], "Lock", false);
        plate(down, locks[i], "Lock", true);
    }
    for (int i = 0; i < 5; ++i) {
        plate(up, buttons[i], plates[i], false);
        plate(down, buttons[i], plates[i], true);
    }
    plate(up, close, "Close", false);
    plate(down, close, "Close", true);
    looks l = quantized(up, down);
    looks lamplit = quantized(lit, lit);
    fdglayout out;
    out.x = 100, out.y = 100;
    out.background = cut(l, {0, 0, W, H}, false);
    fdgpicture backdrop;
    backdrop.place = cut(l, figure, false);
    out.pictures.push_back(backdrop);
    for (int i = 1; i <= 6; ++i) {
        fdgpicture p;
        p.place = cut(lamplit, lamps[i], false);
        out.pictures.push_back(p);
    }
    auto addbutton = [&](int id, const char* text, box b) {
        fdgbutton r;
        r.id = id, r.label = text;
        r.x1 = b.x, r.y1 = b.y, r.x2 = b.x + b.w, r.y2 = b.y + b.h;
        r.normal = cut(l, b, false);
        r.pressed = cut(l, b, true);
        out.buttons.push_back(std::move(r));
    };
    for (int i = 0; i < 5; ++i) addbutton(i + 1, plates[i], buttons[i]);
    for (int i = 0; i < 4; ++i) addbutton(6 + i, "Lock", locks[i]);
    addbutton(10, "Close", close);
    addsharebars(out, bars);
    for (const box& fb : fields) {
        fdglabel lab;
        lab.x = fb.x + 4, lab.y = fb.y + (fb.h - rows) / 2;
        lab.back = cut(l, fb, false);
        out.labels.push_back(std::move(lab));
    }
    if (4 + widest({"99999", "100", "Many"}) > fields[0].w)
        std::fprintf(stderr, "forge: dlgs\\city.fdg: a number does not fit its field\n");
    if (widest({"Aaaaaaaaaaaaaa_"}) + 5 > name.w - 4)
        std::fprintf(stderr, "forge: dlgs\\city.fdg: the name field is too narrow\n");
    fdgtextbutton t;
    t.id = 1;
    t.x0 = name.x, t.y0 = name.y, t.x1 = name.x + name.w, t.y1 = name.y + name.h;
    t.normal = cut(l, name, false);
    t.pressed = cut(l, name, false);
    out.textbuttons.push_back(std::move(t));
    return out;
}

// dlgs\mainsl.fdg: the four allocation sliders in the main screen's trough
// under the map, each with a lock plate.
fdglayout mainsliderslayout() {
    const fntfont& f = merlinfnt();
    const int w = 186, h = 72;
    paint up(w, h), down(w, h);
    const char* names[4] = {"W", "S", "G", "M"};
    box bars[4], locks[4];
    // The bars begin right of the widest letter with a gap: a bar's frame
    // drawn over the letters cut them.
    const int barx = 5 + widest({"W", "S", "G", "M"}) + 4;
    for (int i = 0; i < 4; ++i) {
        bars[i] = {barx, 6 + i * 16, 138 - barx, 10};
        locks[i] = {144, 4 + i * 16, 38, 14};
    }
    for (paint* p : {&up, &down}) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p->at(x, y) = rgbf{14, 12, 9};
        for (int i = 0; i < 4; ++i) {
            inktext(*p, f, names[i], 5, bars[i].y + (bars[i].h - f.h) / 2, rgbf{50, 42, 26});
            darkfield(*p, {bars[i].x - 1, bars[i].y - 1, bars[i].w + 2, bars[i].h + 2}, rgbf{0, 0, 0});
        }
    }
    for (int i = 0; i < 4; ++i) {
        plate(up, locks[i], "Lock", false);
        plate(down, locks[i], "Lock", true);
    }
    looks l = quantized(up, down);
    fdglayout out;
    out.x = 4, out.y = 386;
    out.background = cut(l, {0, 0, w, h}, false);
    for (int i = 0; i < 4; ++i) {
        fdgbutton r;
        r.id = i + 1, r.label = "Lock";
        r.x1 = locks[i].x, r.y1 = locks[i].y, r.x2 = locks[i].x + locks[i].w, r.y2 = locks[i].y + locks[i].h;
        r.normal = cut(l, locks[i], false);
        r.pressed = cut(l, locks[i], true);
        out.buttons.push_back(std::move(r));
    }
    addsharebars(out, bars);
    return out;
}

// dlgs\ship.fdg: how many people a city sends: a slider from none to all
// but one, the number beside it, Ship and Cancel.
fdglayout shiplayout() {
    const fntfont& f = merlinfnt();
    const int w = 240, h = 96;
    paint up(w, h), down(w, h);
    const box bar{18, 42, 148, 12}, number{176, 38, 46, 20}, ship{36, 62, 72, 24}, cancel{132, 62, 72, 24};
    for (paint* p : {&up, &down}) {
        stonepanel(*p, 1711);
        inktext(*p, f, "People to send", 18, 18, ink);
        darkfield(*p, {bar.x - 1, bar.y - 1, bar.w + 2, bar.h + 2}, rgbf{0, 0, 0});
        field(*p, number);
    }
    plate(up, ship, "Ship", false);
    plate(down, ship, "Ship", true);
    plate(up, cancel, "Cancel", false);
    plate(down, cancel, "Cancel", true);
    looks l = quantized(up, down);
    fdglayout out;
    out.x = 70, out.y = 150;
    out.background = cut(l, {0, 0, w, h}, false);
    int id = 1;
    for (const box& b : {ship, cancel}) {
        fdgbutton r;
        r.id = id, r.label = id == 1 ? "Ship" : "Cancel";
        ++id;
        r.x1 = b.x, r.y1 = b.y, r.x2 = b.x + b.w, r.y2 = b.y + b.h;
        r.normal = cut(l, b, false);
        r.pressed = cut(l, b, true);
        out.buttons.push_back(std::move(r));
    }
    fdgbar b;
    b.maximum = 100, b.value = 0, b.colour = nearest(gamepalette(), 45, 10, 10);
    b.x0 = bar.x, b.y0 = bar.y, b.x1 = bar.x + bar.w, b.y1 = bar.y + bar.h;
    out.bars.push_back(b);
    fdglabel lab;
    lab.x = number.x + 4, lab.y = number.y + (number.h - f.h) / 2;
    lab.back = cut(l, number, false);
    out.labels.push_back(std::move(lab));
    if (4 + widest({"100"}) > number.w) std::fprintf(stderr, "forge: dlgs\\ship.fdg: the number does not fit\n");
    return out;
}

}  // namespace

FORGE_STEP(layout_city) {
    writelayout(out, "dlgs\\city.fdg", citydialog());
    writelayout(out, "dlgs\\mainsl.fdg", mainsliderslayout());
    writelayout(out, "dlgs\\ship.fdg", shiplayout());
}

}  // namespace forge::layouts

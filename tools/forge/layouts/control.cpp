// The control panel's layouts: the frame at (406, 2) with its three page
// tabs, the close plate and the two scroll plates in a plain strip at its
// left edge, label 0's empty-page plate marking where the list begins;
// and the three row layouts stamped once per list row at (432, 49): a
// city's production (figure, name, turns), a unit shipment (figure, from,
// to, turns) and a people shipment (from, to, people, turns).
#include <cstdio>

#include "../fonts.h"
#include "style.h"

namespace forge::layouts {

namespace {

const rgbf ink{12, 9, 6}, strip{14, 12, 9}, niche{10, 9, 8};

struct rowwork {
    paint up{196, 56}, down{196, 56};
    std::vector<std::pair<box, std::string>> plates;
    rowwork() {
        for (paint* p : {&up, &down}) {
            stonepanel(*p, 1801);
        }
    }
    void plateat(box b, const char* text) {
        plate(up, b, text, false);
        plate(down, b, text, true);
        plates.push_back({b, text});
    }
};

fdgbutton platebutton(const looks& l, box b, int id) {
    fdgbutton r;
    r.id = id;
    r.x1 = b.x, r.y1 = b.y, r.x2 = b.x + b.w, r.y2 = b.y + b.h;
    r.normal = cut(l, b, false);
    r.pressed = cut(l, b, true);
    return r;
}

fdglabel fieldlabel(const looks& l, box f, int shift = 0) {
    fdglabel lab;
    lab.x = f.x + 4 - shift, lab.y = f.y + (f.h - merlinfnt().h) / 2;
    lab.back = cut(l, f, false);
    return lab;
}

fdgpicture figureniche(const looks& l, box b) {
    fdgpicture p;
    p.place = cut(l, b, false);
    return p;
}

// A row of a page: its background, controls added by the caller.
fdglayout rowlayout(const looks& l) {
    fdglayout out;
    out.x = 432, out.y = 49;
    out.background = cut(l, {0, 0, 196, 56}, false);
    return out;
}

fdglayout production() {
    rowwork w;
    const box figure{4, 1, 48, 54}, name{56, 4, 136, 22}, turns{116, 30, 76, 20};
    for (paint* p : {&w.up, &w.down}) {
        darkfield(*p, figure, niche);
        inktext(*p, merlinfnt(), "Turns", 60, turns.y + 3, ink);
        field(*p, turns);
    }
    w.plateat(name, "");
    looks l = quantized(w.up, w.down);
    fdglayout out = rowlayout(l);
    out.pictures.push_back(figureniche(l, figure));
    out.buttons.push_back(platebutton(l, name, 1));
    out.labels.push_back(fieldlabel(l, turns, 22));  // the game writes 22 right of the point
    if (5 + widest({"Aaaaaaaaaaaaaa"}) > name.w) std::fprintf(stderr, "forge: dlgs\\prod.fdg: names do not fit\n");
    return out;
}

fdglayout unitshipments() {
    rowwork w;
    const box figure{4, 1, 48, 54}, from{56, 3, 118, 24}, to{56, 29, 118, 24}, turns{176, 18, 18, 20};
    for (paint* p : {&w.up, &w.down}) {
        darkfield(*p, figure, niche);
        field(*p, turns);
    }
    w.plateat(from, "");
    w.plateat(to, "");
    looks l = quantized(w.up, w.down);
    fdglayout out = rowlayout(l);
    out.pictures.push_back(figureniche(l, figure));
    out.buttons.push_back(platebutton(l, from, 1));
    out.buttons.push_back(platebutton(l, to, 2));
    out.labels.push_back(fieldlabel(l, turns));
    return out;
}

fdglayout peopleshipments() {
    rowwork w;
    const box from{4, 3, 118, 24}, to{4, 29, 118, 24}, people{126, 4, 66, 22}, turns{126, 30, 66, 22};
    for (paint* p : {&w.up, &w.down}) {
        field(*p, people);
        field(*p, turns);
    }
    w.plateat(from, "");
    w.plateat(to, "");
    looks l = quantized(w.up, w.down);
    fdglayout out = rowlayout(l);
    out.buttons.push_back(platebutton(l, from, 1));
    out.buttons.push_back(platebutton(l, to, 2));
    out.labels.push_back(fieldlabel(l, people));
    out.labels.push_back(fieldlabel(l, turns));
    return out;
}

fdglayout frame() {
    const int w = 234, h = 124, stripw = 24;
    paint up(w, h), down(w, h);
    const box tabs[3] = {{28, 6, 64, 18}, {96, 6, 64, 18}, {164, 6, 64, 18}};
    const char* tabnames[3] = {"Build", "Units", "People"};
    const box close{164, 26, 64, 18}, scrollup{2, 4, 20, 52}, scrolldown{2, 64, 20, 52};
    const box empty{26, 46, 196, 56};
    // The stone begins right of the strip under the scroll plates.
    paint stone(w - stripw, h);
    stonepanel(stone, 1811);
    for (paint* p : {&up, &down}) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p->at(x, y) = x < stripw ? strip : stone.at(x - stripw, y);
        inktext(*p, merlinfnt(), "Realm", 34, 28, ink);
        field(*p, empty);
        inktext(*p, merlinfnt(), "Nothing here", empty.x + 50, empty.y + 20, ink);
    }
    for (int i = 0; i < 3; ++i) {
        plate(up, tabs[i], tabnames[i], false);
        plate(down, tabs[i], tabnames[i], true);
    }
    plate(up, close, "Close", false);
    plate(down, close, "Close", true);
    // The scroll plates: drawn only when they are of use, so the
    // background keeps the plain strip.
    paint scrolls = up, scrollsdown = down;
    plate(scrolls, scrollup, "^", false);
    plate(scrollsdown, scrollup, "^", true);
    plate(scrolls, scrolldown, "v", false);
    plate(scrollsdown, scrolldown, "v", true);
    looks l = quantized(up, down), sl = quantized(scrolls, scrollsdown);
    fdglayout out;
    out.x = 406, out.y = 2;
    // The background leaves the strip out: the panel keeps the screen
    // there (the stock numbers and the level beside it), which it saves to
    // cover the scroll plates while they are of no use. A plain strip in
    // the background painted a dark band over the stock numbers and cut
    // the level's caption.
    out.background = cut(l, {stripw, 0, w - stripw, h}, false);
    for (int i = 0; i < 3; ++i) out.buttons.push_back(platebutton(l, tabs[i], i + 1));
    out.buttons.push_back(platebutton(l, close, 4));
    out.buttons.push_back(platebutton(sl, scrollup, 5));
    out.buttons.push_back(platebutton(sl, scrolldown, 6));
    fdglabel lab = fieldlabel(l, empty);
    lab.x = empty.x + 50, lab.y = empty.y + 20;
    out.labels.push_back(std::move(lab));
    return out;
}

}  // namespace

FORGE_STEP(layout_control) {
    writelayout(out, "dlgs\\control.fdg", frame());
    writelayout(out, "dlgs\\prod.fdg", production());
    writelayout(out, "dlgs\\uship.fdg", unitshipments());
    writelayout(out, "dlgs\\pship.fdg", peopleshipments());
}

}  // namespace forge::layouts

// dlgs\go.fdg: the new-game options. Rows of plates for the world, the
// computers' skill and the difficulty (with their two name fields), the
// numbers of computer and human players, and the world generator's panel
// with three sliders; Start and Cancel at the foot.
//
// Images past the controls' own: the two labels' images are the slider
// panel, lit (active) and greyed (inactive); the labels' real backgrounds
// follow as the rows of a list box, which the dialog takes away before it
// runs. The dialog moves the labels' image numbers two on when it opens.
#include <cstdio>

#include "../fonts.h"
#include "shellscreen.h"

namespace forge::layouts {

namespace {

constexpr box panel{60, 250, 520, 156};
constexpr box skillfield{266, 96, 120, 26}, difficultyfield{266, 132, 120, 26};
constexpr int barx0 = 220, barx1 = 520, barh = 12;
constexpr int bary[3] = {292, 330, 368};

paint panelpicture(bool active) {
    paint p(panel.w, panel.h);
    stonepanel(p, 1702);
    const char* names[3] = {"Rooms", "Ore veins", "Farmland"};
    const fntfont& f = merlinfnt();
    inktext(p, f, "The world generator", 20, 16, rgbf{22, 14, 6});
    for (int i = 0; i < 3; ++i) {
        int y = bary[i] - panel.y;
        inktext(p, f, names[i], 30, y + (barh - f.h) / 2, rgbf{22, 14, 6});
        for (int yy = y - 2; yy < y + barh + 2; ++yy)
            for (int x = barx0 - panel.x - 2; x < barx1 - panel.x + 2; ++x)
                p.at(x, yy) = (yy == y - 2 || x == barx0 - panel.x - 2) ? rgbf{20, 14, 6} : rgbf{0, 0, 0};
    }
    if (!active)
        for (rgbf& c : p.px) {
            float g = (c.r + c.g + c.b) / 3.0f * 0.6f;
            c = {g, g, g};
        }
    return p;
}

finpicture place(const paint& p, int x, int y) {
    return {x, y, p.w, p.h, quantize(p, gamepalette())};
}

fdglayout newgame() {
    screenwork w(1601);
    const char* captions[5] = {"World", "Computer skill", "Difficulty", "Computer players", "Human players"};
    const int rowy[5] = {56, 96, 132, 172, 208};
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "New game", 320, 6);
        for (int r = 0; r < 5; ++r) caption(*p, captions[r], 40, rowy[r] + 6);
        field(*p, skillfield);
        field(*p, difficultyfield);
    }
    // Buttons in the dialog's order: ids 1-19.
    const char* worlds[3] = {"Generated", "Fixed map", "Fixed, bare"};
    for (int i = 0; i < 3; ++i) w.button(1 + i, worlds[i], {230 + i * 116, rowy[0], 106, 26});
    w.button(4, ">", {392, rowy[1], 30, 26});  // skill up (the names run toward the dimmer)
    w.button(5, "<", {230, rowy[1], 30, 26});
    w.button(6, "<", {230, rowy[2], 30, 26});  // difficulty down
    w.button(7, ">", {392, rowy[2], 30, 26});
    for (int i = 0; i < 5; ++i) {
        char t[4];
        std::snprintf(t, sizeof t, "%d", i);
        w.button(8 + i, t, {230 + i * 50, rowy[3], 42, 26});
    }
    for (int i = 0; i < 5; ++i) {
        char t[4];
        std::snprintf(t, sizeof t, "%d", i + 1);
        w.button(13 + i, t, {230 + i * 50, rowy[4], 42, 26});
    }
    w.button(18, "Start", {400, 436, 100, 28});
    w.button(19, "Cancel", {516, 436, 100, 28});
    // The panel as the background shows it (lit, as a new dialog opens).
    paint lit = panelpicture(true), grey = panelpicture(false);
    for (paint* p : {&w.up, &w.down})
        for (int y = 0; y < panel.h; ++y)
            for (int x = 0; x < panel.w; ++x) p->at(panel.x + x, panel.y + y) = lit.at(x, y);
    looks l;
    fdglayout out = w.finish(l);
    const int colour = nearest(gamepalette(), 52, 38, 14);
    for (int i = 0; i < 3; ++i) {
        fdgbar b;
        b.maximum = 100, b.value = 50, b.colour = colour;
        b.x0 = barx0, b.y0 = bary[i], b.x1 = barx1, b.y1 = bary[i] + barh;
        out.bars.push_back(b);
    }
    const int rows = merlinfnt().h;
    for (const box& f : {skillfield, difficultyfield}) {
        fdglabel lab;
        lab.x = f.x + 8;
        lab.y = f.y + (f.h - rows) / 2;
        lab.back = out.labels.empty() ? place(lit, panel.x, panel.y) : place(grey, panel.x, panel.y);
        out.labels.push_back(std::move(lab));
    }
    fdglistbox carrier;
    carrier.rows = {cut(l, skillfield, false), cut(l, difficultyfield, false)};
    out.listboxes.push_back(std::move(carrier));
    return out;
}

}  // namespace

FORGE_STEP(layout_go) { writelayout(out, "dlgs\\go.fdg", newgame()); }

}  // namespace forge::layouts

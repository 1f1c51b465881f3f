// dlgs\cdpl.fdg: the CD music panel, opened with Tab over the main screen.
// Four light fields on top (time, track; play mode, the drive's state), a
// row of nine symbol plates (play, previous, back, forward, next, pause,
// stop, tray, mode) and the volume knob's column on the right.
//
// Images in the loader's order: 0 background, 1-27 the nine buttons
// (normal, pressed, off), 28-29 the knob (its column and its cap), 30-33
// the labels' fields.
//
// The knob's record spans (kx1, ky1)-(kx2, ky2). The game takes ky1 + 5 as
// its active top, so the travel is ky2 - ky1 - 6 (1-255: the volume is a
// byte), and it draws the cap with its top at an absolute row, from
// ky1 - 10 (full volume) to ky2 - 16 (silent): the cap image sits at y 0
// with a height of 16, and the column image covers every row it reaches.
#include <cstdio>

#include "../fonts.h"
#include "cdplart.h"
#include "style.h"

namespace forge::layouts {

namespace {

constexpr int captall = 16;
const char* const buttonnames[9] = {"Play", "Previous", "Back", "Forward", "Next", "Pause", "Stop", "Tray", "Mode"};

struct cdplplaces {
    int w = 0, h = 0;
    box fields[4];  // labels 0 time, 1 mode, 2 track, 3 status
    box buttons[9];
    box column;     // the knob's images: x, y = ky1 - 10, h = ky2 - ky1 + 10
    int kx1 = 0, ky1 = 0, kx2 = 0, ky2 = 0;
};

cdplplaces places() {
    cdplplaces c;
    const int rows = merlinfnt().h;
    const int inset = framewidth + 6, gap = 6, pad = 12;  // pad: room for the game's own spacing
    const int fh = rows + 6;
    int wtime = even(widest({"00:00", "88:88"}) + pad);
    int wtrack = even(widest({"track 30", "track 88"}) + pad);
    int wmode = even(widest({"     repeat", "    random"}) + pad);
    int wstatus = even(widest({"No CD-ROM", "Door open", "No disk", "  Paused"}) + pad);
    c.fields[0] = {inset, inset, wtime, fh};
    c.fields[2] = {inset + wtime + gap, inset, wtrack, fh};
    c.fields[1] = {inset, inset + fh + gap, wmode, fh};
    c.fields[3] = {inset + wmode + gap, inset + fh + gap, wstatus, fh};
    const int bw = 26, bh = 22, bgap = 3;
    int by = inset + 2 * (fh + gap) + 2;
    for (int i = 0; i < 9; ++i) c.buttons[i] = {inset + i * (bw + bgap), by, bw, bh};
    int left = std::max({c.buttons[8].x + bw, c.fields[2].x + wtrack, c.fields[3].x + wstatus});
    const int kw = 20;
    c.kx1 = even(left + 2 * gap);
    c.kx2 = c.kx1 + kw;
    c.ky1 = inset + 10;  // the cap's highest top, ky1 - 10, stays inside the frame
    c.ky2 = by + bh;
    c.column = {c.kx1, c.ky1 - 10, kw, c.ky2 - c.ky1 + 10};
    c.w = even(c.kx2 + inset);
    c.h = c.ky2 + inset;
    return c;
}

fdglayout cdpl() {
    cdplplaces c = places();
    int travel = c.ky2 - c.ky1 - 6;
    if (c.ky1 < 10 || travel < 1 || travel > 255)
        std::fprintf(stderr, "forge: dlgs\\cdpl.fdg: the knob's travel %d is outside 1-255\n", travel);
    paint up(c.w, c.h), down(c.w, c.h), off(c.w, c.h);
    for (paint* p : {&up, &down, &off}) {
        stonepanel(*p, 511);
        for (const box& f : c.fields) field(*p, f);
        knobslot(*p, c.column);
    }
    for (int i = 0; i < 9; ++i) {
        plate(up, c.buttons[i], "", false);
        cdsymbol(up, c.buttons[i], i + 1, false);
        plate(down, c.buttons[i], "", true);
        cdsymbol(down, c.buttons[i], i + 1, true);
        cdoffplate(off, c.buttons[i], i + 1);
    }
    looks l = quantized(up, down);
    bytes offpixels = quantize(off, gamepalette());
    looks dull{c.w, c.h, offpixels, offpixels};

    fdglayout out;
    // Under the minimaps' left edge, clear of the info panel's top.
    out.x = 640 - c.w - 150;
    out.y = 180;
    out.background = cut(l, {0, 0, c.w, c.h}, false);
    for (int i = 0; i < 9; ++i) {
        const box& b = c.buttons[i];
        fdgbutton r;
        r.id = i + 1;
        r.label = buttonnames[i];
        r.x1 = b.x, r.y1 = b.y, r.x2 = b.x + b.w, r.y2 = b.y + b.h;
        r.normal = cut(l, b, false);
        r.pressed = cut(l, b, true);
        r.off = cut(dull, b, false);
        out.buttons.push_back(std::move(r));
    }
    fdgbutton knob;
    knob.id = 10;
    knob.label = "Volume";
    knob.x1 = c.kx1, knob.y1 = c.ky1, knob.x2 = c.kx2, knob.y2 = c.ky2;
    knob.normal = cut(l, c.column, false);
    paint cap = knobcap(c.column.w, captall);
    knob.pressed = finpicture{c.column.x, 0, c.column.w, captall, quantize(cap, gamepalette())};
    out.buttons.push_back(std::move(knob));
    for (const box& f : c.fields) {
        fdglabel label;
        label.x = f.x + 4;
        label.y = f.y + 3;
        label.back = cut(l, f, false);
        out.labels.push_back(std::move(label));
    }
    return out;
}

}  // namespace

FORGE_STEP(layout_cdpl) { writelayout(out, "dlgs\\cdpl.fdg", cdpl()); }

}  // namespace forge::layouts

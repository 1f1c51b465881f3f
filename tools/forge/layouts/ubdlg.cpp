// dlgs\ubdlg.fdg: the unit designer over the whole screen. The design
// button with the figure in its niche at the top left, the metal stocks
// beside it, the item list under them; the ten category plates (weapons,
// armour and crew in bronze, iron and mithril, and the mounts) at the top
// right with the lock overlays of iron, mithril and the mounts; the panel
// of costs and figures under them; the preview window at (306, 234) with
// Build and Cancel beside it.
#include <cstdio>

#include "../fonts.h"
#include "shellscreen.h"

namespace forge::layouts {

namespace {

const rgbf ink{56, 50, 38}, niche{8, 7, 6}, rowlight{56, 51, 40}, rowlit{62, 56, 36};

constexpr int listx = 18, listy = 149, rowh = 21, roww = 200, listrows = 15;
const box designplace{18, 44, 64, 72};
const box overlays[3] = {{342, 38, 86, 74}, {434, 38, 86, 74}, {526, 38, 86, 22}};

void listrow(paint& p, box b, bool lit) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            bool rim = y == b.y || y == b.y + b.h - 1 || x == b.x || x == b.x + b.w - 1;
            float n = noise(x, y, 311) * 0.5f;
            rgbf c = lit ? rowlit : rowlight;
            p.at(x, y) = rim ? rgbf{30, 24, 16} : rgbf{c.r + n, c.g + n, c.b + n};
        }
}

void lockedplate(paint& p, box b) {
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            bool hatch = (x + y) % 6 < 2;
            p.at(x, y) = hatch ? rgbf{20, 18, 16} : rgbf{11, 10, 9};
        }
    const fntfont& f = merlinfnt();
    const char* t = "Locked";
    inktext(p, f, t, b.x + (b.w - textwidth(f, t)) / 2, b.y + (b.h - f.h) / 2, rgbf{46, 40, 30});
}

fdglayout designerlayout() {
    screenwork w(1901);
    const char* kinds[3] = {"Weapons", "Armour", "Crew"};
    const char* metals[4] = {"Bronze", "Iron", "Mithril", "Beasts"};
    const char* captions[12] = {"Bronze", "Iron", "Mithril", "Cost", "Turns", "Hits",
                                "Moves", "Range", "Attack", "Defence", "Upkeep", "Output"};
    box fields[15];
    for (int i = 0; i < 12; ++i) fields[i] = {250 + (i % 4) * 94, 134 + (i / 4) * 32, 86, 18};
    for (int i = 0; i < 3; ++i) fields[12 + i] = {150, 48 + i * 24, 80, 18};
    const box preview{306, 234, 254, 190};
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "Unit Design", 124, 4);
        for (int m = 0; m < 4; ++m) caption(*p, metals[m], 250 + m * 92 + 8, 22);
        for (int i = 0; i < 3; ++i) caption(*p, metals[i], 96, fields[12 + i].y + 1);
        for (int i = 0; i < 12; ++i) caption(*p, captions[i], fields[i].x, fields[i].y - 14);
        for (const box& f : fields) darkfield(*p, f, niche);
        darkfield(*p, designplace, niche);
        blackrecess(*p, preview, 5);
        for (int r = 0; r < listrows; ++r) listrow(*p, {listx, listy + r * rowh, roww, rowh}, false);
    }
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 3; ++k) w.button(m * 3 + k + 1, kinds[k], {250 + m * 92, 38 + k * 26, 86, 22});
    w.button(10, "Mounts", {526, 38, 86, 22});
    w.button(11, "", designplace);
    w.button(12, "Build", {574, 392, 60, 26});
    w.button(13, "Cancel", {574, 424, 60, 26});
    // The design button: its niche for the figure, pressed "no unit".
    for (paint* p : {&w.up, &w.down}) darkfield(*p, designplace, niche);
    {
        const fntfont& f = merlinfnt();
        const char* t = "No unit";
        inktext(w.down, f, t, designplace.x + (designplace.w - textwidth(f, t)) / 2, designplace.y + 28,
                rgbf{44, 38, 28});
    }
    paint lit = w.up, locked = w.up;
    for (int r = 0; r < listrows; ++r) listrow(lit, {listx, listy + r * rowh, roww, rowh}, true);
    for (const box& b : overlays) lockedplate(locked, b);
    looks l;
    fdglayout out = w.finish(l);
    const int rows = merlinfnt().h;
    for (const box& f : fields) {
        fdglabel lab;
        lab.x = f.x + 4, lab.y = f.y + (f.h - rows) / 2;
        lab.back = cut(l, f, false);
        out.labels.push_back(std::move(lab));
    }
    if (4 + widest({"9999999", "9999:99"}) > fields[0].w)
        std::fprintf(stderr, "forge: dlgs\\ubdlg.fdg: a number does not fit its field\n");
    looks litlook = quantized(lit, lit), lockedlook = quantized(locked, locked);
    fdglistbox list;
    for (int r = 0; r < listrows; ++r) {
        box b{listx, listy + r * rowh, roww, rowh};
        list.rows.push_back(cut(l, b, false));
        list.rows.push_back(cut(litlook, b, false));
    }
    list.second = true;
    // The lock overlays follow the rows: iron, mithril, mounts.
    for (const box& b : overlays) list.rows.push_back(cut(lockedlook, b, false));
    out.listboxes.push_back(std::move(list));
    return out;
}

}  // namespace

FORGE_STEP(layout_ubdlg) { writelayout(out, "dlgs\\ubdlg.fdg", designerlayout()); }

}  // namespace forge::layouts

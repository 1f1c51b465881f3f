// dlgs\lit.fdg, the units panel: ten unit slots with a moves field under
// each, the selected group's moves, and five plates (merge, split, clear,
// skip, close). Read by the panel's own reader: images background, buttons,
// pictures (another group, selected, empty), labels.
//
// dlgs\mined.fdg, the order panel: the leading unit's backdrop, its moves
// and work left, and five plates (mine, dig, found, clear, done).
#include <cstdio>

#include "../fonts.h"
#include "panelstyle.h"

namespace forge::layouts {

namespace {

constexpr int slotw = 40, sloth = 50;

// The rectangle's far corner lies just past the plate: a box at 408, 4 of 58 by 16 gives corners
// 408, 4 and 466, 20. Both images are cut from the quantized pair, so the plate must already be
// drawn in its up and down forms.
fdgbutton platebutton(const looks& l, int id, const char* text, box at) {
    fdgbutton r;
    r.id = id;
    r.label = text;
    r.x1 = at.x, r.y1 = at.y, r.x2 = at.x + at.w, r.y2 = at.y + at.h;
    r.normal = cut(l, at, false);
    r.pressed = cut(l, at, true);
    return r;
}

fdglayout units() {
    // Four whole paintings cover three slot looks: up and down share the empty look and differ
    // just in their plates, while other and chosen get no plates because only their slots are cut
    // out.
    paint up(panelw, panelh), down(panelw, panelh), other(panelw, panelh), chosen(panelw, panelh);
    const char* names[5] = {"Merge", "Split", "Clear", "Skip", "Close"};
    box slots[10], fields[10];
    const box moves{52, 76, 40, 16};
    for (int s = 0; s < 10; ++s) {
        // Slots are as wide as their spacing, so the ten touch each other and run from x 4 to 404,
        // just short of the plates at 408.
        slots[s] = {4 + 40 * s, 6, slotw, sloth};
        fields[s] = {6 + 40 * s, 58, 36, 15};
    }
    for (paint* p : {&up, &down, &other, &chosen}) {
        slate(*p, 1301);
        for (int s = 0; s < 10; ++s) {
            slot(*p, slots[s], p == &other ? 0 : p == &chosen ? 1 : 2);
            field(*p, fields[s]);
        }
        field(*p, moves);
        slatecaption(*p, "Moves", 6, 77);
    }
    std::vector<box> plates;
    for (int i = 0; i < 5; ++i) {
        box b{408, 4 + 18 * i, 58, 16};
        plate(up, b, names[i], false);
        plate(down, b, names[i], true);
        plates.push_back(b);
    }
    // The flag of cut picks the first or second painting of a pair, so in lo false means another
    // group's look and true the selected group's.
    looks l = quantized(up, down), lo = quantized(other, chosen);
    fdglayout out;
    out.buttonsfirst = true;
    out.x = 0, out.y = panely;
    out.background = cut(l, {0, 0, panelw, panelh}, false);
    for (int i = 0; i < 5; ++i) out.buttons.push_back(platebutton(l, i + 1, names[i], plates[size_t(i)]));
    for (const box& s : slots) {
        fdgpicture p;
        // The three images stand for three states of a unit slot: place shows another group's
        // unit, normal the selected group's, and pressed the empty slot, which is why that one
        // comes from l.
        p.place = cut(lo, s, false);
        p.normal = cut(lo, s, true);
        p.pressed = cut(l, s, false);
        out.pictures.push_back(std::move(p));
    }
    // Label order matters: moves becomes label 0, and the field under slot s becomes label s + 1.
    out.labels.push_back(fieldlabel(l, moves));
    for (const box& f : fields) out.labels.push_back(fieldlabel(l, f));
    return out;
}

fdglayout orders() {
    paint up(panelw, panelh), down(panelw, panelh);
    const char* names[5] = {"Mine", "Dig", "Found", "Clear", "Done"};
    const char* captions[4] = {"Moves", "Mining turns", "Digging work", "Founding work"};
    const box figure{8, 8, 56, 52};
    box fields[4];
    for (int i = 0; i < 4; ++i) fields[i] = {200, 6 + 22 * i, 40, 18};
    for (paint* p : {&up, &down}) {
        slate(*p, 1302);
        slot(*p, figure, 2);
        for (int i = 0; i < 4; ++i) {
            slatecaption(*p, captions[i], 80, fields[i].y + 2);
            field(*p, fields[i]);
        }
    }
    std::vector<box> plates;
    for (int i = 0; i < 5; ++i) {
        box b{390, 4 + 18 * i, 72, 16};
        plate(up, b, names[i], false);
        plate(down, b, names[i], true);
        plates.push_back(b);
    }
    looks l = quantized(up, down);
    fdglayout out;
    out.x = 0, out.y = panely;
    out.background = cut(l, {0, 0, panelw, panelh}, false);
    fdgpicture pic;
    // This picture has one look, so only place is filled and the other two images keep their
    // defaults.
    pic.place = cut(l, figure, false);
    out.pictures.push_back(std::move(pic));
    for (int i = 0; i < 5; ++i) out.buttons.push_back(platebutton(l, i + 1, names[i], plates[size_t(i)]));
    for (const box& f : fields) out.labels.push_back(fieldlabel(l, f));
    return out;
}

}  // namespace

FORGE_STEP(layout_lit) { writelayout(out, "dlgs\\lit.fdg", units()); }
FORGE_STEP(layout_mined) { writelayout(out, "dlgs\\mined.fdg", orders()); }

}  // namespace forge::layouts

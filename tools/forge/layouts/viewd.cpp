// dlgs\viewd.fdg: the choice of minimap colouring, a small stone panel over
// the map with five plates: terrain, owners, stacks, own sight (ids 1-4)
// and cancel (id 5).
#include "notice.h"

namespace forge::layouts {

namespace {

fdglayout viewchoice() {
    const char* names[5] = {"Terrain", "Owners", "Stacks", "Sight", "Cancel"};
    const int pad = 12, gap = 6, w = even(platew + 2 * (framewidth + pad));
    const int h = 2 * (framewidth + pad) + 5 * plateh + 4 * gap;
    paint up(w, h), down(w, h);
    stonepanel(up, 907);
    stonepanel(down, 907);
    std::vector<box> places;
    for (int i = 0; i < 5; ++i) {
        box b{framewidth + pad, framewidth + pad + i * (plateh + gap), platew, plateh};
        plate(up, b, names[i], false);
        plate(down, b, names[i], true);
        places.push_back(b);
    }
    looks l = quantized(up, down);
    fdglayout out;
    out.x = 190 - w / 2;
    out.x -= out.x & 1;
    out.y = 190 - h / 2;
    out.background = cut(l, {0, 0, w, h}, false);
    for (int i = 0; i < 5; ++i) {
        const box& b = places[size_t(i)];
        fdgbutton r;
        r.id = i + 1;
        r.label = names[i];
        r.x1 = b.x, r.y1 = b.y, r.x2 = b.x + b.w, r.y2 = b.y + b.h;
        r.normal = cut(l, b, false);
        r.pressed = cut(l, b, true);
        out.buttons.push_back(std::move(r));
    }
    return out;
}

}  // namespace

FORGE_STEP(layout_viewd) { writelayout(out, "dlgs\\viewd.fdg", viewchoice()); }

}  // namespace forge::layouts

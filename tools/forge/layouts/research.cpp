// dlgs\res.fdg: the research dialog over the whole screen. Seven rows, each
// a name field (the level mark is written 138 pixels into it), a share bar
// and a lock plate; a close plate at the foot.
#include "../fonts.h"
#include "shellscreen.h"

namespace forge::layouts {

namespace {

fdglayout researchscreen() {
    screenwork w(1401);
    const char* areas[7] = {"Weapons", "Engines", "Cave living", "Earth magic", "Monsters", "Teleportation", "Scrying"};
    const int rows = merlinfnt().h;
    std::vector<box> fields;
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "Research", 320, 10);
        for (int r = 0; r < 7; ++r) {
            const int y = 96 + 48 * r;
            caption(*p, areas[r], 40, y - 22);
            blackrecess(*p, {230, y, 300, 14}, 2);
        }
    }
    for (int r = 0; r < 7; ++r) {
        const int y = 96 + 48 * r;
        box f{34, y - 3, 180, rows + 6};
        field(w.up, f);
        field(w.down, f);
        fields.push_back(f);
        w.button(r + 1, "Lock", {550, y - 5, 60, 24});
    }
    w.button(8, "Close", {280, 440, 80, 28});
    looks l;
    fdglayout out = w.finish(l);
    const int colour = nearest(gamepalette(), 52, 38, 14);
    for (int r = 0; r < 7; ++r) {
        fdgbar b;
        b.maximum = 100, b.value = 0, b.colour = colour;
        b.x0 = 230, b.y0 = 96 + 48 * r, b.x1 = 530, b.y1 = b.y0 + 14;
        out.bars.push_back(b);
    }
    for (const box& f : fields) {
        fdglabel lab;
        lab.x = f.x + 6;
        lab.y = f.y + 3;
        lab.back = cut(l, f, false);
        out.labels.push_back(std::move(lab));
    }
    return out;
}

}  // namespace

FORGE_STEP(layout_res) { writelayout(out, "dlgs\\res.fdg", researchscreen()); }

}  // namespace forge::layouts

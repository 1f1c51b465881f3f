// dlgs\start.fdg: the start menu. The cavern wall with the title and five
// bronze plates in a column (new game, continue, restore, options, quit);
// the places of the three animations show their first frames.
#include "../fonts.h"
#include "shellscreen.h"

namespace forge::layouts {

namespace {

fdglayout startmenu() {
    screenwork w(startseed);
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "KELVORIN", 320, 40);
        captioncentred(*p, "Five levels deep, the realms await", {120, 96, 400, 16});
        for (int a = 0; a < 3; ++a) {
            paint f = startanimframe(a, 0);
            const animplace& at = startanims[a];
            for (int y = 0; y < at.h; ++y)
                for (int x = 0; x < at.w; ++x) p->at(at.x + x, at.y + y) = f.at(x, y);
        }
        captioncentred(*p, "Version 1.11", {520, 456, 110, 16});
    }
    const char* names[5] = {"New game", "Continue", "Restore", "Options", "Quit"};
    for (int i = 0; i < 5; ++i) w.button(i + 1, names[i], {230, 160 + i * 38, 180, 28});
    looks l;
    return w.finish(l);
}

}  // namespace

FORGE_STEP(layout_start) { writelayout(out, "dlgs\\start.fdg", startmenu()); }

}  // namespace forge::layouts

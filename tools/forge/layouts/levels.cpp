// dlgs\levels.fdg: how many levels a generated world fills. Five plates,
// one to five levels, under a picture of the five strata.
#include <cstdio>

#include "shellscreen.h"

namespace forge::layouts {

namespace {

fdglayout levels() {
    screenwork w(1501);
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "Levels", 320, 30);
        captioncentred(*p, "How many of the five levels shall the new world fill?", {60, 90, 520, 16});
        // The five strata, deepest at the bottom.
        for (int s = 0; s < 5; ++s) {
            box b{170, 130 + s * 36, 300, 26};
            blackrecess(*p, b, 3);
            for (int y = b.y; y < b.y + b.h; ++y)
                for (int x = b.x; x < b.x + b.w; ++x) {
                    float n = smoothnoise(float(x), float(y), 7.0f, 1502 + uint32_t(s)) * 3;
                    p->at(x, y) = rgbf{18.0f - float(s) * 2 + n, 14.0f - float(s) * 2 + n, 11.0f - float(s) + n};
                }
            char name[16];
            std::snprintf(name, sizeof name, "Level %d", s + 1);
            captioncentred(*p, name, b);
        }
    }
    for (int i = 0; i < 5; ++i) {
        char t[4];
        std::snprintf(t, sizeof t, "%d", i + 1);
        w.button(i + 1, t, {120 + i * 84, 330, 64, 30});
    }
    for (paint* p : {&w.up, &w.down}) captioncentred(*p, "Keys 1 to 5 choose, Enter takes five", {60, 380, 520, 16});
    looks l;
    return w.finish(l);
}

}  // namespace

FORGE_STEP(layout_levels) { writelayout(out, "dlgs\\levels.fdg", levels()); }

}  // namespace forge::layouts

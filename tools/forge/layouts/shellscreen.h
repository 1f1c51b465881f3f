// The look of the full-screen menus (start, options, new game, levels,
// race): a cavern wall lit from below, a title carved in bronze, engraved
// captions, recessed fields and bronze plates. Every colour comes from the
// game palette. cavernat gives the wall at any screen point, so pictures
// that later play over the wall (the start menu's animations) match it.
#pragma once

#include <string>
#include <vector>

#include "style.h"

namespace forge::layouts {

// The wall colour at a screen point (seeded per screen).
rgbf cavernat(int x, int y, uint32_t seed);
void cavernscreen(paint& p, uint32_t seed);
// The title, centred on x, in the large face, its top at y.
void carvedtitle(paint& p, const char* text, int cx, int y);
// A caption in font 1, light bronze with a shadow.
void caption(paint& p, const char* text, int x, int y);
void captioncentred(paint& p, const char* text, box b);
// A black recess with a bronze rim of the given width around b.
void blackrecess(paint& p, box b, int rim);
// A dimmed plate: a choice that cannot be made.
void offplate(paint& p, box b, const char* text);

// A full-screen layout in the making: paintings up and down, and the
// buttons placed so far.
struct screenwork {
    paint up{640, 480}, down{640, 480};
    struct placed {
        int id;
        std::string text;
        box at;
    };
    std::vector<placed> buttons;
    explicit screenwork(uint32_t seed);
    void both(void (*fn)(paint&, const char*, int, int), const char* text, int x, int y);
    void button(int id, const char* text, box at);
    // The background and every button (normal and pressed) cut out.
    fdglayout finish(looks& l) const;
    // A text field at b (painted on both looks already): its normal image
    // from l, its pressed one a shade darker.
    fdgtextbutton textfield(int id, box b, const looks& l) const;
};

}  // namespace forge::layouts

namespace forge::layouts {

// The start menu's wall, shared with its three animations.
constexpr uint32_t startseed = 1201;
struct animplace {
    int x, y, w, h;
};
constexpr animplace startanims[3] = {{32, 210, 96, 120}, {475, 215, 132, 100}, {272, 369, 96, 96}};
// Frame f (0-29) of animation a (0-2) over the wall, as it stands on screen.
paint startanimframe(int a, int f);

}  // namespace forge::layouts

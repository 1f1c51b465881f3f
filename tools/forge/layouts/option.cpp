// dlgs\option.fdg: the options screen. Five rows of choices (start
// knowledge, other players' moves, battles, music, sound effects) with
// their captions, a Done plate, and the credits window: a black recess at
// (190,230), 300 x 220, which the game fills.
#include "shellscreen.h"

namespace forge::layouts {

namespace {

fdglayout options() {
    screenwork w(1301);
    const char* captions[5] = {"Start knowledge", "Other players' moves", "Battles", "Music", "Sound effects"};
    for (paint* p : {&w.up, &w.down}) {
        carvedtitle(*p, "Options", 320, 6);
        for (int r = 0; r < 5; ++r) caption(*p, captions[r], 40, 56 + r * 32 + 6);
        blackrecess(*p, {190, 230, 300, 220}, 5);
    }
    // Button order is the dialog's: 0 close (id 1), then ids 2-12.
    w.button(1, "Done", {530, 440, 90, 28});
    const char* knowledge[3] = {"Nothing", "The map", "Everything"};
    for (int i = 0; i < 3; ++i) w.button(2 + i, knowledge[i], {230 + i * 116, 56, 106, 26});
    const char* pairs[4][2] = {{"Shown", "Hidden"}, {"Animated", "Plain"}, {"On", "Off"}, {"On", "Off"}};
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 2; ++i) w.button(5 + 2 * r + i, pairs[r][i], {230 + i * 116, 88 + r * 32, 106, 26});
    looks l;
    return w.finish(l);
}

}  // namespace

FORGE_STEP(layout_option) { writelayout(out, "dlgs\\option.fdg", options()); }

}  // namespace forge::layouts

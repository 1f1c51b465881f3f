// dlgs\tech.fdg: the breakthrough notice. Label 0 takes its three lines 14
// pixels apart; button 1 closes it. It stands in the middle of the screen.
#include <algorithm>

#include "../fonts.h"
#include "notice.h"

namespace forge::layouts {

namespace {

fdglayout tech() {
    const int rows = merlinfnt().h;
    int textw = widest({"A maniacal scientist screams in triumph", "You've developed new ways to kill",
                        "Your knowledge of cave living expands", "Your teleportation magic is improved",
                        "Bigger portals for more dangerous monsters", "Mastery: World Teleporter(5)",
                        "Mastery: Adamnite Shifter(4)"});
    const int pad = 10;
    noticespec s;
    s.textfield = {framewidth + pad, framewidth + pad, even(textw + 2 * pad), 28 + rows + 2 * 6};
    s.textx = s.textfield.x + pad;
    s.texty = s.textfield.y + 6;
    s.w = even(s.textfield.w + 2 * (framewidth + pad));
    int by = s.textfield.y + s.textfield.h + pad;
    s.h = by + plateh + framewidth + pad;
    s.buttons = {{1, "Close", {(s.w - platew) / 2, by, platew, plateh}}};
    s.x = std::max(0, (640 - s.w) / 2);
    s.x -= s.x & 1;
    s.y = (480 - s.h) / 2;
    s.seed = 503;
    return noticelayout(s);
}

}  // namespace

FORGE_STEP(layout_tech) { writelayout(out, "dlgs\\tech.fdg", tech()); }

}  // namespace forge::layouts

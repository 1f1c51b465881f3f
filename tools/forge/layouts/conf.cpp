// dlgs\conf.fdg: the yes/no question. Label 0 takes three lines 14 pixels
// apart (the game's questions and the city dialog's confirmations); button
// 1 is Yes, button 2 No. It stands over the minimaps, clear of the map.
#include <cstdio>

#include "../fonts.h"
#include "notice.h"

namespace forge::layouts {

namespace {

fdglayout conf() {
    const int rows = merlinfnt().h;
    int textw = widest({"Do you wish to attack?", "Not enough production", "to support all mines",
                        "Remove this mine?", "The AI wishes to surrender.", "Accept?", "You won't have enough",
                        "bronze for an engineer.", "Build unit anyway?", "Torch the city?",
                        "Everyone inside will die."});
    const int pad = 8;  // panel edge to the field, and field to its text
    noticespec s;
    s.textfield = {framewidth + pad, framewidth + pad, even(textw + 2 * pad), 28 + rows + 2 * 6};
    s.textx = s.textfield.x + pad;
    s.texty = s.textfield.y + 6;
    s.w = even(s.textfield.w + 2 * (framewidth + pad));
    int by = s.textfield.y + s.textfield.h + pad;
    s.h = by + plateh + framewidth + pad;
    int gap = (s.w - 2 * platew) / 3;
    s.buttons = {{1, "Yes", {gap, by, platew, plateh}}, {2, "No", {s.w - gap - platew, by, platew, plateh}}};
    // Over the minimaps (x 480 on), as far right as it goes, and clear of
    // the map window (x 10 to 370).
    s.x = 640 - s.w - 2;
    if (s.x < 372) std::fprintf(stderr, "forge: dlgs\\conf.fdg reaches over the map window\n");
    s.y = 165 + (150 - s.h) / 2;
    s.seed = 501;
    return noticelayout(s);
}

}  // namespace

FORGE_STEP(layout_conf) { writelayout(out, "dlgs\\conf.fdg", conf()); }

}  // namespace forge::layouts

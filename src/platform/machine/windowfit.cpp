/*
 * Places the page on the drawable and converts points both ways through that same rectangle, so
 * the pointer and the picture agree. Sizes below 1 are raised to 1 before they divide. The switch
 * tracker is separate: asked records the old size, and check then compares against it until it
 * settles on an answer.
 */
#include "platform/machine/windowfit.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace machine {

pagerect fitpage(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    pagerect r;
    // For 1920 x 1080 the multiples are 3 and 2, so 2 is taken: 1280 x 960 at (320, 60).
    const int k = std::min(w / screenw, h / screenh);
    if (k >= 1) {
        r.w = screenw * k;
        r.h = screenh * k;
    } else if (w * screenh < h * screenw) {
        r.w = w;
        r.h = std::max(1, w * screenh / screenw);
    } else {
        r.h = h;
        r.w = std::max(1, h * screenw / screenh);
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

void windowtopage(const windowsize& s, int wx, int wy, int& px, int& py) {
    const pagerect r = fitpage(s.dw, s.dh);
    // Window units to drawable pixels, then into the page's rectangle.
    const int64_t dx = int64_t(wx) * std::max(s.dw, 1) / std::max(s.ww, 1);
    const int64_t dy = int64_t(wy) * std::max(s.dh, 1) / std::max(s.wh, 1);
    const int64_t x = (dx - r.x) * screenw, y = (dy - r.y) * screenh;
    // Floor division: a point left of the picture is off the page, not on column 0.
    px = int(std::clamp<int64_t>(x >= 0 ? x / r.w : -1, 0, screenw - 1));
    py = int(std::clamp<int64_t>(y >= 0 ? y / r.h : -1, 0, screenh - 1));
}

void pagetowindow(const windowsize& s, int px, int py, int& wx, int& wy) {
    const pagerect r = fitpage(s.dw, s.dh);
    // The odd numerator aims at the pixel's middle: at scale 2 with r.x 320, page column 0 gives
    // 321.
    const int64_t dx = r.x + (2 * int64_t(px) + 1) * r.w / (2 * screenw);
    const int64_t dy = r.y + (2 * int64_t(py) + 1) * r.h / (2 * screenh);
    wx = int(dx * std::max(s.ww, 1) / std::max(s.dw, 1));
    wy = int(dy * std::max(s.wh, 1) / std::max(s.dh, 1));
}

void screenswitch::asked(int w, int h, uint64_t now) {
    open = true;
    beforew = w;
    beforeh = h;
    at = now;
}

screenswitch::outcome screenswitch::check(int w, int h, uint64_t now) {
    if (!open) return waiting;
    if (w != beforew || h != beforeh) {
        open = false;
        return done;
    }
    // A changed size is tested first, so a late change still counts as done.
    if (now - at < settleus) return waiting;
    open = false;
    return notdone;
}

}  // namespace machine

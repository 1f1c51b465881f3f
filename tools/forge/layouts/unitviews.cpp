// The cards of the units views, one per unit on a grid over the cleared
// screen: dlgs\ownview.fdg (266 x 90) and dlgs\enview.fdg (232 x 90). Each
// card: the figure's frame (picture 0), the item names (labels 0-2), hit
// points and moves (3, 4), the three battle values (5-7) and defence (8).
// The own card's toggle (buttons 2 and 3) is painted in it; its select-all
// (0, 1: "All", "None") and bottom buttons (4, 5: "Leave", "Disband") lie
// where they stand when the card is moved to (548,20) and (560,390), off
// its background. The enemy card's close button (0) stands right of the
// tiles with the card at (398,380).
//
// spr\ownvsp.spr: frame 0, the tick of a unit toggled for disbanding.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../fonts.h"
#include "../sprwriter.h"
#include "panelstyle.h"

namespace forge::layouts {

namespace {

struct cardspec {
    int w = 0;
    uint32_t seed = 0;
};

const char* const captions[6] = {"HP", "Mv", "B1", "B2", "B3", "Df"};

// The card's look and its picture and labels; buttons are added after.
struct card {
    paint up, down;
    box frame{4, 4, 56, 58};
    box fields[9];
    explicit card(int w, uint32_t seed) : up(w, 90), down(w, 90) {
        const int namex = 66, namew = 140;
        for (int i = 0; i < 3; ++i) fields[i] = {namex, 4 + 16 * i, namew, 15};
        // Each caption stands wholly left of its field: the fields are
        // placed after the captions' own widths, not at fixed places that
        // the letters ran under.
        struct entry {
            int caption, field, width;
        };
        struct placed {
            int x;
            entry e;
        };
        std::vector<placed> shown;
        auto row = [&](int x, int y, std::initializer_list<entry> entries, int end) {
            for (const entry& e : entries) {
                shown.push_back({x, e});
                const int fx = x + textwidth(merlinfnt(), captions[e.caption]) + 3;
                fields[e.field] = {fx, y, e.width, 15};
                x = fx + e.width + 5;
            }
            if (x - 5 > end) std::fprintf(stderr, "forge: units view card: a row is wider than the card\n");
        };
        row(66, 54, {{0, 3, 50}, {1, 4, 44}}, 224);
        row(4, 72, {{2, 5, 26}, {3, 6, 26}, {4, 7, 38}, {5, 8, 26}}, w - 4);
        for (paint* p : {&up, &down}) {
            slate(*p, seed);
            slot(*p, frame, 1);
            for (const box& f : fields) field(*p, f);
            for (const placed& c : shown) slatecaption(*p, captions[c.e.caption], c.x, c.e.field <= 4 ? 55 : 73);
        }
    }
};

fdgbutton buttonof(int id, const char* text, box at, const finpicture& up, const finpicture& down) {
    fdgbutton r;
    r.id = id;
    r.label = text;
    r.x1 = at.x, r.y1 = at.y, r.x2 = at.x + at.w, r.y2 = at.y + at.h;
    r.normal = up;
    r.pressed = down;
    return r;
}

// A plate painted on its own (off the card's background).
std::pair<finpicture, finpicture> looseplate(box at, const char* text) {
    paint up(at.w, at.h), down(at.w, at.h);
    plate(up, {0, 0, at.w, at.h}, text, false);
    plate(down, {0, 0, at.w, at.h}, text, true);
    looks l = quantized(up, down);
    finpicture a = cut(l, {0, 0, at.w, at.h}, false), b = cut(l, {0, 0, at.w, at.h}, true);
    a.x = b.x = at.x, a.y = b.y = at.y;
    return {a, b};
}

fdglayout ownview() {
    card c(266, 1501);
    const box toggle{226, 54, 36, 15};
    plate(c.up, toggle, "Keep", false);
    plate(c.down, toggle, "Keep", true);
    looks l = quantized(c.up, c.down);
    // The toggled look: the same plate named for disbanding.
    auto drop = looseplate(toggle, "Drop");
    fdglayout out;
    out.background = cut(l, {0, 0, 266, 90}, false);
    fdgpicture pic;
    pic.place = cut(l, c.frame, false);
    out.pictures.push_back(std::move(pic));
    const box all{2, 2, 88, 24}, bottom{2, 62, 76, 24};
    auto a0 = looseplate(all, "All"), a1 = looseplate(all, "None");
    auto b0 = looseplate(bottom, "Leave"), b1 = looseplate(bottom, "Disband");
    out.buttons.push_back(buttonof(1, "All", all, a0.first, a0.second));
    out.buttons.push_back(buttonof(2, "None", all, a1.first, a1.second));
    out.buttons.push_back(buttonof(3, "Keep", toggle, cut(l, toggle, false), cut(l, toggle, true)));
    out.buttons.push_back(buttonof(4, "Drop", toggle, drop.first, drop.second));
    out.buttons.push_back(buttonof(5, "Leave", bottom, b0.first, b0.second));
    out.buttons.push_back(buttonof(6, "Disband", bottom, b1.first, b1.second));
    for (const box& f : c.fields) out.labels.push_back(fieldlabel(l, f));
    return out;
}

fdglayout enemyview() {
    card c(232, 1502);
    looks l = quantized(c.up, c.down);
    fdglayout out;
    out.background = cut(l, {0, 0, 232, 90}, false);
    fdgpicture pic;
    pic.place = cut(l, c.frame, false);
    out.pictures.push_back(std::move(pic));
    const box close{170, 60, 64, 24};
    auto b = looseplate(close, "Close");
    out.buttons.push_back(buttonof(1, "Close", close, b.first, b.second));
    for (const box& f : c.fields) out.labels.push_back(fieldlabel(l, f));
    return out;
}

sprimage tick() {
    const int n = 14;
    bytes px(size_t(n * n), 0), mask(size_t(n * n), 0);
    const uint8_t ink = uint8_t(nearest(gamepalette(), 8, 50, 8)), rim = uint8_t(nearest(gamepalette(), 2, 12, 2));
    auto dot = [&](int x, int y, uint8_t c) {
        if (x < 0 || y < 0 || x >= n || y >= n) return;
        px[size_t(y * n + x)] = c;
        mask[size_t(y * n + x)] = 1;
    };
    // A check mark: down from (1,7) to (5,11), then up to (12,2), two wide.
    auto line = [&](int x0, int y0, int x1, int y1, uint8_t c, int width) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            for (int d = 0; d < width; ++d) dot(x, y + d, c);
        }
    };
    line(1, 7, 5, 11, rim, 3);
    line(5, 11, 12, 1, rim, 3);
    line(2, 7, 5, 10, ink, 2);
    line(5, 10, 12, 2, ink, 2);
    sprimage s;
    s.w = n, s.h = n;
    s.pixels = px;
    s.opaque = mask;
    return s;
}

}  // namespace

FORGE_STEP(layout_ownview) { writelayout(out, "dlgs\\ownview.fdg", ownview()); }
FORGE_STEP(layout_enview) { writelayout(out, "dlgs\\enview.fdg", enemyview()); }
FORGE_STEP(sprite_ownvsp) { out.write("spr\\ownvsp.spr", spriteset({tick()})); }

}  // namespace forge::layouts

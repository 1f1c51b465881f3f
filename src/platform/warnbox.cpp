#include "platform/warnbox.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/fatal.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

// A screen rectangle cut to the page, so that a box or a bar wider than the
// screen saves and restores only what is on it.
screenrect onpage(screenrect r) {
    int x0 = r.x < 0 ? 0 : r.x, y0 = r.y < 0 ? 0 : r.y;
    int x1 = r.x + r.w > 640 ? 640 : r.x + r.w, y1 = r.y + r.h > 480 ? 480 : r.y + r.h;
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Saves the screen under a rectangle (cut to the page).
shownbox grabunder(screenrect want) {
    shownbox box;
    box.at = onpage(want);
    box.under.resize(size_t(box.at.w) * size_t(box.at.h));
    if (box.at.w) grabrect(box.under.data(), box.at.x, box.at.y, box.at.x + box.at.w, box.at.y + box.at.h);
    box.shown = true;
    return box;
}

}  // namespace

screenrect warnboxplace(int w, int h) { return {320 - w / 2, 240 - h / 2, w, h}; }

int warntextx(int textwidth) { return 320 - (textwidth + 50) / 2; }

screenrect messagebarplace(int textwidth) {
    int w = textwidth + 20;
    w += w & 1;
    return {320 - w / 2, 230, w, 20};
}

void waitforanswer() {
    bool key = false;
    for (;;) {
        if (keywaiting()) {
            key = true;
            break;
        }
        if (mouseleft) break;
        trackmouse();
    }
    if (key) {
        getkey();
        machine::journal("warning took a key");
    } else
        while (mouseleft) trackmouse();
}

void shownbox::close() {
    if (!shown) return;
    cursoroff();
    if (at.w) blitrect(under.data(), at.w, at.h, at.x, at.y);
    cursoron();
    shown = false;
}

shownbox openwarnbox(const char* text, const char* name) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen(name, "rb"), std::fclose);
    // Without the box every warning and notice would vanish unseen, those
    // about other damaged files too: a file the game needs, like the rest.
    if (!f) fatalopen(name);
    std::vector<finitem> items = readfinheader(f.get(), nullptr, false, name);
    if (items.empty()) fatalopen(name);
    const finitem& picture = items[0];
    screenrect at = warnboxplace(picture.w, picture.h);
    cursoroff();
    shownbox box = grabunder(at);
    putfinitem(f.get(), picture, 0, at.x, at.y);
    showtext1(text, warntextx(measuretext(text)), warntexty, warntextcolour);
    cursoron();
    return box;
}

shownbox openmessagebar(const char* text) {
    screenrect bar = messagebarplace(measuretext(text));
    cursoroff();
    // Its own save: picbuf may hold a picture the caller still shows.
    shownbox box = grabunder(bar);
    if (box.at.w) fillarea(0, box.at.x, box.at.y, box.at.x + box.at.w, box.at.y + box.at.h);
    showtext1(text, 320 - (bar.w - 20) / 2, 232, 255);
    cursoron();
    return box;
}

void (*warnwatch)(const char* text) = nullptr;

void warnbox(const char* text) {
    if (warnwatch) return warnwatch(text);
    shownbox box = openwarnbox(text);
    if (!box.shown) return;
    waitforanswer();
    box.close();
}

void messagebar(const char* text) {
    if (warnwatch) return warnwatch(text);
    shownbox box = openmessagebar(text);
    waitforanswer();
    box.close();
}

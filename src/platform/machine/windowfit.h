// Where the 640 x 480 page goes in the host's window, and back: the page is
// scaled sharply (each page pixel a square of whole window pixels) and
// centred, black around it; the mouse maps through the same place. Pure
// arithmetic, for the window back end and its tests.
#pragma once

#include <cstdint>

namespace machine {

struct pagerect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A window as the host has it now: its size in window units (where the
// pointer's coordinates live) and its drawable in pixels (larger on a
// high-density screen).
struct windowsize {
    int ww = 0, wh = 0;  // window units
    int dw = 0, dh = 0;  // drawable pixels
};

// The page's place on a drawable of w x h pixels: the largest whole multiple
// of 640 x 480 that fits, centred; a drawable smaller than the page shows it
// shrunk to fit, its shape kept.
pagerect fitpage(int w, int h);
// A window point to the page pixel drawn there, kept on the page (a point
// on the black around it goes to the nearest edge).
void windowtopage(const windowsize& s, int wx, int wy, int& px, int& py);
// The window point at the middle of a page pixel (where the host's pointer
// goes when the game places it).
void pagetowindow(const windowsize& s, int px, int py, int& wx, int& wy);

// A switch between the window and full screen is done when the drawable's
// real size changes. Without a window manager to carry it out the size
// stays as it was: such a switch is not done and must be undone, or the
// picture would be laid out for a screen the window does not have.
class screenswitch {
public:
    static constexpr uint64_t settleus = 1000000;  // what a window manager may take
    enum outcome { waiting, done, notdone };
    // A switch was asked for while the drawable was w x h pixels.
    void asked(int w, int h, uint64_t now);
    bool pending() const { return open; }
    // The drawable's real size now: done once it has changed, not done when
    // it is still the same after settleus; waiting before that (and when no
    // switch is pending).
    outcome check(int w, int h, uint64_t now);

private:
    bool open = false;
    int beforew = 0, beforeh = 0;
    uint64_t at = 0;
};

}  // namespace machine

/*
 * Turns the pointer's place and the mouse buttons into one command code per pass. viewinput asks
 * hitzone for the zone, scrolls the view at the screen edges, then either hands the code on or
 * works the main-screen buttons, whose pressed flags carry a click from one pass to the next. A
 * pending stack view in the game state overrides the pointer's own zone until clearstackview drops
 * it.
 */
#include "shell/inputzones.h"

#include "shell/mainview.h"
#include "shell/mapview.h"
#include "toolkit/buttons.h"

namespace {

bool inpanelarea(int32_t x, int32_t y) { return x >= 0 && x < 472 && y >= 382 && y < 480; }

}  // namespace

int32_t hitzone(gamestate& gs, int32_t x, int32_t y) {
    // An open panel is tested first because it overlaps the sliders: (100,400) is codepanel with
    // one open, otherwise it can be codesliders.
    if (gs.stackpanelshown && inpanelarea(x, y)) return codepanel;
    if (gs.orderpanelshown && inpanelarea(x, y)) return codepanel;
    // A wanted stack view, then a selected city, decides the code wherever the pointer is, apart
    // from an open panel.
    if (gs.stackviewwanted) return gs.enemyview ? codeenemystack : codeownstack;
    if (gs.cityselected) return codecity;
    if (x > 10 && x < 370 && y > 10 && y < 370) return gs.mapwindowcode;
    if (x > 480 && x < 630 && y > 165 && y < 315) return codemiddlemap;
    if (x > 480 && x < 630 && y > 7 && y < 157) return codeuppermap;
    if (x > 480 && x < 630 && y > 323 && y < 473) return codelowermap;
    if (x > 0 && x < 192 && y > 385 && y < 459) return codesliders;
    for (int i = 0; i < gs.mainbuttoncount; ++i)
        if (hitbutton(*mainbutton(gs, i), x, y)) return mainbutton(gs, i)->id;
    return codenone;
}

int32_t viewinput(gamestate& gs, mousestate& m) {
    gs.mouse = &m;
    const int32_t code = hitzone(gs, m.x, m.y);
    const edgestep s = edgescrollat(m.x, m.y);
    if (s.dx || s.dy) {
        // Raised just for the scrollview call, which marks the scroll as coming from the edge.
        edgescroll = 1;
        // A corner is one diagonal step; off the corners only one edge holds.
        scrollview(gs, s.dx, s.dy);
        edgescroll = 0;
    }
    switch (code) {
    // These codes go back whether or not a mouse button is down; the panel and the sliders need a
    // click.
    case codemapwindow:
    case codeownstack:
    case codeenemystack:
    case codemiddlemap:
    case codeuppermap:
    case codelowermap:
    case codecity: return code;
    case codepanel:
        if (m.left || m.right) return code;
        break;
    case codesliders:
        if (m.left) return code;
        break;
    default: break;
    }
    // Leaving the button with the mouse held lets it up without giving its command.
    if (code == codenone) {
        releasebarbuttons(gs);
        return codenone;
    }
    if (m.left == 1) {
        pressbarbutton(gs, code);
        return codenone;
    }
    const int first = findbarbutton(gs, code);
    // The left button is up here, so a button still pressed was clicked and let go under the
    // pointer: its code goes out once.
    if (first >= 0 && mainbutton(gs, first)->pressed) {
        releasebarbutton(gs, code);
        return code;
    }
    releasebarbutton(gs, code);
    return codenone;
}

int findbarbutton(gamestate& gs, int32_t code) {
    // The first button is index 0: "none" is -1.
    for (int i = 0; i < gs.mainbuttoncount; ++i)
        if (mainbutton(gs, i)->id == code) return i;
    return -1;
}

void pressbarbutton(gamestate& gs, int32_t code) {
    for (int i = 0; i < gs.mainbuttoncount; ++i) {
        button& b = *mainbutton(gs, i);
        if (b.id == code && !b.pressed) pressbutton(b);
    }
}

void releasebarbutton(gamestate& gs, int32_t code) {
    for (int i = 0; i < gs.mainbuttoncount; ++i) {
        button& b = *mainbutton(gs, i);
        if (b.id == code && b.pressed) releasebutton(b);
    }
}

void releasebarbuttons(gamestate& gs) {
    for (int i = 0; i < gs.mainbuttoncount; ++i) {
        button& b = *mainbutton(gs, i);
        if (b.pressed) releasebutton(b);
    }
}

void requeststackview(gamestate& gs, int level, int row, int col) {
    gs.stackviewwanted = 1;
    gs.stackviewlevel = int16_t(level);
    gs.stackviewrow = int16_t(row);
    gs.stackviewcol = int16_t(col);
}

void clearstackview(gamestate& gs) {
    gs.stackviewwanted = 0;
    gs.enemyview = 0;
}

/*
 * Runs a dialog that ends in one of four choices or a cancel. Each pass of runviewdlg takes a
 * known key or else polls the mouse and buttons, and viewchoice turns either into one command
 * number. The loop goes on until that number is nonzero or the mouse is pressed outside the
 * dialog.
 */
#include "gamedialogs/viewdlg.h"

#include "gamedialogs/buttonpass.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"

void makeviewdlg(viewdlg& v) { makedialog(v.base); }

void initviewdlg(viewdlg& v, const char* layout, mousestate* mouse) {
    initdialog(v.base, layout, mouse);
}

void resetviewdlg(viewdlg& v) { v.base.eventkind = 0; }

int16_t viewchoice(viewdlg& v, uint8_t key) {
    dialog& d = v.base;
    if (key) d.eventkind = eventbutton;
    // Button ids become choice numbers first, so that a key, handled after this, overrides them.
    // Button 1 becomes 4, the same as 'n'.
    switch (d.command) {
    case 1: d.command = 4; break;
    case 2: d.command = 1; break;
    case 3: d.command = 2; break;
    case 4: d.command = 3; break;
    }
    switch (key) {
    case 'c': case 'C': d.command = 1; break;
    case 'n': case 'N': d.command = 4; break;
    case 'v': case 'V': d.command = 3; break;
    case 'a': case 'A': d.command = 2; break;
    case 27: d.command = 5; break;
    }
    return d.eventkind == eventbutton ? int16_t(d.command) : 0;
}

bool insideview(const dialog& d, int32_t x, int32_t y) {
    // The edge itself counts as outside: with d.x = 100 and width 50, x from 101 to 149 is inside.
    return d.x < x && x < d.x + d.width && d.y < y && y < d.y + d.height;
}

int32_t runviewdlg(viewdlg& v) {
    dialog& d = v.base;
    d.eventkind = eventnone;
    endhiddenifopen();
    buttonarms arms;
    for (;;) {
        uint8_t key = 0;
        ambientpass();
        if (keywaiting()) {
            uint8_t k = getkey();
            if (k == 'c' || k == 'C' || k == 'n' || k == 'N' || k == 'v' || k == 'V' || k == 'a' || k == 'A' || k == 27)
                key = k;
        }
        if (!key) {
            trackmouse();
            if (d.mouse) snapmouse(*d.mouse);
            // Cleared on each pass, or an old event would be taken for a new choice.
            d.eventkind = eventnone;
            d.command = 0;
            buttonpass(d, arms, [](int, bool) { return false; });
            otherpass(d);
        }
        if (key || d.eventkind != eventnone) {
            int16_t r = viewchoice(v, key);
            // Only the four modes and a cancel are results; another id cancels.
            if (r != 0) return r == 4 ? 0 : (r >= 1 && r <= 3) ? r : 5;
        }
        if (d.mouse && d.mouse->left && !insideview(d, d.mouse->x, d.mouse->y)) return 5;
        machine::idle();
    }
}

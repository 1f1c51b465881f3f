/*
 * Asks for a number from 1 to 5 and leaves it in levels. runlevelsdlg sets the default, then waits
 * for a key, judged by levelskey, or a button, handled by handlelevelsdlg; either one ends the
 * loop.
 */
#include "gamedialogs/levelsdlg.h"

#include "gamedialogs/buttonpass.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"

void makelevelsdlg(levelsdlg& l) { makedialog(l.base); }

void initlevelsdlg(levelsdlg& l, const char* layout, mousestate* mouse) {
    initdialog(l.base, layout, mouse);
}

int32_t levelskey(uint8_t key) {
    if (key >= '1' && key <= '5') return key - '0';
    if (key == 13 || key == 10 || key == 27) return 0;
    return -1;
}

int32_t handlelevelsdlg(levelsdlg& l) {
    // Button 4 was drawn down as the default 5, so it has to come up when another button is
    // chosen.
    if (l.base.command != 5) showbutton(l.base, 4, false);
    // A command outside 1 to 5 leaves the number as it was, though the dialog still ends.
    if (l.base.command >= 1 && l.base.command <= 5) l.levels = l.base.command;
    l.base.eventkind = eventnone;
    return 0;
}

void runlevelsdlg(levelsdlg& l) {
    dialog& d = l.base;
    d.eventkind = eventnone;
    l.levels = 5;
    showbutton(d, 4, true);
    endhiddenifopen();
    buttonarms arms;
    for (;;) {
        if (keywaiting()) {
            int32_t k = levelskey(getkey());
            if (k > 0) l.levels = k;
            // A digit ends the dialog at once, without waiting for Enter; -1 falls through to the
            // mouse.
            if (k >= 0) return;
        }
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        d.eventkind = eventnone;
        // The default stays drawn down while the pointer passes over it.
        int hit = buttonpass(d, arms, [](int i, bool released) { return i == 4 && !released; });
        if (hit >= 0) {
            handlelevelsdlg(l);
            return;
        }
        machine::idle();
    }
}

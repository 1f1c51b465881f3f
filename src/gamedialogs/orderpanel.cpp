/*
 * Polls the mouse and the panel's buttons until one of them ends the wait, and returns the outcome
 * as a number. The order itself is not carried out here; the caller acts on the result.
 */
#include "gamedialogs/orderpanel.h"

#include "gamedialogs/buttonpass.h"
#include "gamedialogs/viewdlg.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "toolkit/runloop.h"

void makeorderpanel(orderpanel& p) { makedialog(p.base); }

void initorderpanel(orderpanel& p, const char* layout, mousestate* mouse) { initdialog(p.base, layout, mouse); }

void resetorderpanel(orderpanel& p) { p.base.eventkind = eventnone; }

int32_t orderchoice(orderpanel& p) {
    const dialog& d = p.base;
    return d.eventkind == eventbutton && d.command >= 1 && d.command <= 5 ? d.command : 0;
}

int32_t runorderpanel(orderpanel& p) {
    dialog& d = p.base;
    d.eventkind = eventnone;
    buttonarms arms;
    // The key is only tested for, not fetched, so it is still there for the caller.
    while (!keywaiting()) {
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        d.eventkind = eventnone;
        idlepass();
        buttonpass(d, arms, [](int, bool) { return false; });
        // An event that is not a command from 1 to 5 also ends the loop, with 0.
        if (d.eventkind != eventnone) return orderchoice(p);
        if (d.mouse && d.mouse->left && !insideview(d, d.mouse->x, d.mouse->y)) return 0;
        machine::idle();
    }
    return 0;
}

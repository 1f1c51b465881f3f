/*
 * Fills the list of saved games and runs the event loop of the dialogs that show it. The texts
 * live in the caller's slotrows, and a changed text goes there before its row is set and the list
 * redrawn. In the loop, waiting keys are served before the mouse and the controls.
 */
#include "savegame/slotlist.h"

#include <cstring>

#include "gamedialogs/buttonpass.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "toolkit/runloop.h"

void fillslotlist(listbox& l, mousestate* mouse, int x, int y, slotrows& rows) {
    clearlisttexts(l);
    setlistbox(l, mouse, saveslots, int16_t(x), int16_t(y), 26, 200);
    for (int k = 0; k < saveslots; ++k) {
        rows.exists[k] = readslotdescription(k, rows.text[k]);
        if (!rows.exists[k]) std::strcpy(rows.text[k], emptyslottext);
        setlistitem(l, int16_t(k + 1), rows.text[k]);
    }
    drawlistbox(l);
}

void setslotrow(listbox& l, slotrows& rows, int k, const char* text) {
    copydescription(rows.text[k], text);
    setlistitem(l, int16_t(k + 1), rows.text[k]);
    drawlistbox(l);
}

void runslotloop(dialog& d, int32_t (*keycommand)(uint8_t), const std::function<int32_t()>& handle,
                 const std::function<bool(int, bool)>& keep, bool bars) {
    buttonarms arms;
    for (;;) {
        machine::idle();
        if (keywaiting()) {
            int32_t command = keycommand(getkey());
            if (!command) continue;
            // A key is passed on as a button event, so one handler serves both.
            d.eventkind = eventbutton;
            d.command = command;
            if (handle() == 0) return;
            continue;
        }
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        if (dialogidle.music) dialogidle.music();
        // Cleared on each pass, or the handler would get the last event again.
        d.eventkind = eventnone;
        buttonpass(d, arms, keep);
        otherpass(d, bars);
        if (d.eventkind != eventnone && handle() == 0) return;
    }
}

/*
 * Lets the player pick a slot and restore it or go back. runrestoredlg clears the last choice,
 * fills the list and runs the loop, whose events reach handlerestoredlg; that records the slot on
 * a pick and the result letter on closing.
 */
#include "savegame/restoredlg.h"

#include <cstring>

#include "platform/warnbox.h"
#include "toolkit/runloop.h"

namespace {

constexpr int listx = 220, listy = 136;

}  // namespace

void makerestoredlg(restoredlg& r) { makedialog(r.base); }

void initrestoredlg(restoredlg& r, const char* layout, mousestate* mouse, gamestate* gs) {
    initdialog(r.base, layout, mouse);
    r.gs = gs;
    r.base.command = 0;
    r.base.eventkind = 0;
}

int32_t restorekey(uint8_t key) {
    switch (key) {
    case 'r': case 'R': return restorego;
    // 27 is the Escape key, which goes back just as m does.
    case 'm': case 'M': case 27: return restoreback;
    default: return 0;
    }
}

int32_t handlerestoredlg(restoredlg& r) {
    dialog& d = r.base;
    if (d.eventkind == eventbutton && d.command == restorego) {
        if (r.slot < 0) {
            warnbox("Nothing Selected");
            return 1;
        }
        // Empty slots can be picked too, so the saved game is looked for only when a restore is
        // asked.
        if (!slotexists(r.slot)) {
            warnbox("No saved game in this slot");
            return 1;
        }
        r.result = 'r';
        return 0;
    }
    if (d.eventkind == eventbutton && d.command == restoreback) {
        r.result = 'c';
        return 0;
    }
    if (d.eventkind == eventlistbox) {
        int32_t v = d.command;
        // Rows count from 1: value 1 is slot 0.
        if (v >= 100 || v < 1 || v > saveslots) return 5;
        r.slot = int16_t(v - 1);
        if (r.rows.exists[r.slot]) std::memcpy(r.description, r.rows.text[r.slot], sizeof r.description);
        return 1;
    }
    return 5;
}

void runrestoredlg(restoredlg& r) {
    dialog& d = r.base;
    d.eventkind = eventnone;
    r.slot = -1;
    r.result = 0;
    std::memset(r.description, 0, sizeof r.description);
    if (!d.listboxes.empty()) fillslotlist(d.listboxes[0], d.mouse, listx, listy, r.rows);
    endhiddenifopen();
    // No button here is a switch, so the test answers no for each.
    runslotloop(d, restorekey, [&r] { return handlerestoredlg(r); }, [](int, bool) { return false; }, true);
}

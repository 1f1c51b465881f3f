/*
 * Lets the player choose a slot, name it and ask for a save, restore, cancel or quit, with the two
 * switches written straight into the game state. runfiledlg clears the last choice, fills the rows
 * and starts the loop with a key map and a handler. The handler sorts events by kind into button
 * commands, typed names and list picks, which share the selected slot and the row texts. A closing
 * command leaves its letter in result for the caller.
 */
#include "savegame/filedlg.h"

#include <cstring>

#include "gamedialogs/buttonpass.h"
#include "platform/warnbox.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

namespace {

constexpr int listx = 92, listy = 106;

// The index of the button with this id, -1 when the layout has none.
int buttonof(const dialog& d, int32_t id) {
    for (size_t i = 0; i < d.buttons.size(); ++i)
        if (d.buttons[i].id == id) return int(i);
    return -1;
}

// The id must be one of the four switch ids: 5 to 8 become toggle indexes 0 to 3, so fileanimoff
// sets toggles[3]. The toggle is kept even when the layout has no such button.
void drawchoice(filedlg& f, int32_t id, bool down) {
    f.toggles[id - filemoveson] = uint8_t(down);
    int i = buttonof(f.base, id);
    if (i >= 0) showbutton(f.base, i, down);
}

// One switch of a pair becomes the pressed one.
void choose(filedlg& f, int32_t on, int32_t off, bool first) {
    // The released button is drawn before the pressed one, so the two are never both down.
    drawchoice(f, first ? off : on, false);
    drawchoice(f, first ? on : off, true);
}

// The first text button is the name field and the first list box the slot list. A layout without
// one gives null, which the callers allow for.
textbutton* field(filedlg& f) { return f.base.textbuttons.empty() ? nullptr : &f.base.textbuttons[0]; }
listbox* slotlist(filedlg& f) { return f.base.listboxes.empty() ? nullptr : &f.base.listboxes[0]; }

void showfield(filedlg& f, const char* text) {
    textbutton* t = field(f);
    if (!t) return;
    std::memset(t->label, 0, sizeof t->label);
    copydescription(t->label, text);
    drawtextbutton(*t);
}

// The player types a name in the field; "" when there is no field.
const char* typename_(filedlg& f) {
    textbutton* t = field(f);
    if (!t) return "";
    edittextbutton(*t);
    return t->label;
}

// The selected slot's row takes a new text, which the list shows.
void setrow(filedlg& f, const char* text) {
    // Without a list the text still goes into the rows, because a save takes its description from
    // there.
    if (listbox* l = slotlist(f)) setslotrow(*l, f.rows, f.slot, text);
    else copydescription(f.rows.text[f.slot], text);
}

void lightrow(filedlg& f) {
    if (listbox* l = slotlist(f)) selectlistrow(*l, f.slot);
}

// Returning 1 keeps the dialog open after a refusal or a switch. With no game state the switches
// still redraw, but nothing else is stored.
int32_t buttoncommand(filedlg& f, int32_t command) {
    gamestate* gs = f.gs;
    switch (command) {
    case filesave:
        if (f.slot < 0) {
            messagebar("Nothing Selected");
            return 1;
        }
        f.result = 's';
        // Taken from the row at the moment of saving, so a name typed since the slot was picked is
        // included.
        std::memcpy(f.description, f.rows.text[f.slot], sizeof f.description);
        return 0;
    case filerestore:
        if (f.slot < 0) {
            messagebar("Nothing Selected");
            return 1;
        }
        // A slot can have a name in its row and still no saved game, so the slot itself is asked.
        if (!slotexists(f.slot)) {
            messagebar("No saved game in this slot");
            return 1;
        }
        f.result = 'r';
        return 0;
    case filecancel: f.result = 'c'; return 0;
    case filequit: f.result = 'q'; return 0;
    case filemoveson:
        if (gs && gs->singlehuman) {
            // Nobody else's moves to show: the switch stays off.
            drawchoice(f, filemoveson, false);
            return 1;
        }
        if (gs) gs->showmoves = 1;
        choose(f, filemoveson, filemovesoff, true);
        return 1;
    case filemovesoff:
        if (gs) gs->showmoves = 0, gs->showmovescopy = 0;
        choose(f, filemoveson, filemovesoff, false);
        return 1;
    case fileanimon:
        if (gs) gs->battledisplay = 2;
        choose(f, fileanimon, fileanimoff, true);
        return 1;
    case fileanimoff:
        if (gs) gs->battledisplay = 1;
        choose(f, fileanimon, fileanimoff, false);
        return 1;
    default: return 5;
    }
}

// A new description for the selected slot; a saved one is rewritten.
int32_t rename(filedlg& f) {
    const char* text = typename_(f);
    char typed[savedescriptionsize + 1];
    // typename_ returns the field's own buffer, so the text is copied before anything else uses
    // it.
    copydescription(typed, text);
    setrow(f, typed);
    lightrow(f);
    // Only a slot with a saved game has something to rewrite; for the others the new name stays in
    // the row until a save.
    if (f.rows.exists[f.slot]) {
        saveresult r = renameslot(f.slot, typed);
        if (!r.ok) warnbox(r.message.c_str());
    }
    std::memcpy(f.description, typed, sizeof f.description);
    return 1;
}

int32_t pickslot(filedlg& f, int32_t value) {
    // List rows count from 1 and slots from 0, so value 3 picks slot 2. Values outside 1 to
    // saveslots leave the selection as it was.
    if (value >= 100 || value < 1 || value > saveslots) return 5;
    const bool changed = f.slot != value - 1;
    f.slot = int16_t(value - 1);
    // A slot whose row reads "<None>" is named at once, each time it is
    // picked: a name left empty keeps it "<None>", and the next pick asks
    // again (it used to ask only once per opening of the dialog).
    if (std::strcmp(f.rows.text[f.slot], emptyslottext) == 0) {
        char typed[savedescriptionsize + 1];
        copydescription(typed, typename_(f));
        const char* shown = typed[0] ? typed : emptyslottext;
        setrow(f, shown);
        lightrow(f);
        copydescription(f.description, shown);
        return 1;
    }
    // Picking the same named row again leaves the field's text alone.
    if (changed) {
        std::memcpy(f.description, f.rows.text[f.slot], sizeof f.description);
        showfield(f, f.description);
    }
    return 1;
}

}  // namespace

void makefiledlg(filedlg& f) { makedialog(f.base); }

void initfiledlg(filedlg& f, const char* layout, mousestate* mouse, gamestate* gs) {
    initdialog(f.base, layout, mouse);
    f.gs = gs;
    f.base.command = 0;
    f.base.eventkind = 0;
}

// 27 is the Escape key. The switches and the name field have no key here.
int32_t filekey(uint8_t key) {
    switch (key) {
    case 's': case 'S': return filesave;
    case 'r': case 'R': return filerestore;
    case 27: case 'c': case 'C': return filecancel;
    case 'q': case 'Q': return filequit;
    default: return 0;
    }
}

int32_t handlefiledlg(filedlg& f) {
    dialog& d = f.base;
    switch (d.eventkind) {
    case eventbutton: return buttoncommand(f, d.command);
    case eventtextbutton:
        // Command 1 is also filesave, so with no slot picked the name field ends in buttoncommand,
        // which answers "Nothing Selected".
        if (d.command == 1 && f.slot >= 0) return rename(f);
        return buttoncommand(f, d.command);
    case eventlistbox: return pickslot(f, d.command);
    default: return 5;
    }
}

void runfiledlg(filedlg& f) {
    dialog& d = f.base;
    d.eventkind = eventnone;
    for (auto& t : f.toggles) t = 0;
    if (f.gs) {
        choose(f, filemoveson, filemovesoff, f.gs->showmoves != 0);
        // Any other battledisplay value leaves both animation switches up, since the toggles were
        // just cleared.
        if (f.gs->battledisplay == 2 || f.gs->battledisplay == 1)
            choose(f, fileanimon, fileanimoff, f.gs->battledisplay == 2);
    }
    // No selection survives from an earlier run, so a save or restore needs a new pick.
    f.slot = -1;
    f.result = 0;
    std::memset(f.description, 0, sizeof f.description);
    if (textbutton* t = field(f)) std::memset(t->label, 0, sizeof t->label);
    if (listbox* l = slotlist(f)) fillslotlist(*l, d.mouse, listx, listy, f.rows);
    endhiddenifopen();
    runslotloop(
        d, filekey, [&f] { return handlefiledlg(f); },
        [&](int i, bool released) {
            // For the switches, ids 5 to 8, this answers yes on a release and otherwise only while
            // the toggle is set; other buttons always get no.
            int32_t id = d.buttons[size_t(i)].id;
            bool radio = id >= filemoveson && id <= fileanimoff;
            if (released) return radio;
            return radio && f.toggles[id - filemoveson] != 0;
        },
        false);
}

/*
 * Runs a dialog's passes: idle work, a look at each kind of control, and the handing of events to
 * a handler. pollcontrols compares the snapped mouse record with the controls and leaves what
 * happened in eventkind and command, which the loops read in the same pass. Callers must therefore
 * call trackmouse and snapmouse first, and keep rightpress from one pass to the next. The rest
 * opens and closes a modal dialog around such a loop.
 */
#include "toolkit/runloop.h"

#include "platform/machine/machine.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"

dialogidlework dialogidle;

void ambientpass() {
    if (ambienttimer >= 0 && timerdone(ambienttimer)) playambient();
}

void idlepass() {
    if (dialogidle.anims) dialogidle.anims();
    if (dialogidle.music) dialogidle.music();
    ambientpass();
}

void pollcontrols(dialog& d, int32_t& rightpress) {
    // Events last one pass. If several controls raise one in the same pass, the last in the order
    // below wins.
    d.eventkind = eventnone;
    if (!d.mouse) return;
    const mousestate& m = *d.mouse;
    for (button& b : d.buttons) {
        if (hitbutton(b, m.x, m.y)) {
            // A click takes two passes: the button goes down while left is held, and the event
            // comes once left is up over it. Moving off a pressed button releases it without an
            // event.
            if (m.left && !b.pressed) {
                pressbutton(b);
            } else if (!m.left && b.pressed) {
                releasebutton(b);
                d.eventkind = eventbutton;
                d.command = b.id;
            }
        } else if (b.pressed) {
            releasebutton(b);
        }
    }
    for (picture& p : d.pictures) {
        if (!p.shown || !p.enabled) continue;
        if (hitpicture(p, m.x, m.y)) {
            if ((m.left || m.right) && !p.pressed) {
                presspicture(p);
                if (m.right) rightpress = 1;
            } else if (!m.left && p.pressed) {  // the left button up lets it go, the right one held or not
                releasepicture(p);
                d.eventkind = eventpicture;
                d.command = p.id;
            }
        } else if (p.pressed) {
            releasepicture(p);
        }
    }
    for (size_t i = 0; i < d.bars.size(); ++i)
        if (m.left && hitbar(d.bars[i], m.x, m.y)) rebalancebars(d, int(i));
    for (textbutton& t : d.textbuttons) {
        if (hittextbutton(t, m.x, m.y)) {
            if (m.left && !t.pressed) {
                presstextbutton(t);
            } else if (!m.left && t.pressed) {
                // Left drawn pressed until it is edited or the pointer leaves.
                d.eventkind = eventtextbutton;
                d.command = t.id;
            }
        } else if (t.pressed) {
            releasetextbutton(t);
        }
    }
    for (listbox& l : d.listboxes) {
        // The command here is the selection, not a control's id, and selection 0 raises no event.
        if (m.left && hitlistbox(l, m.x, m.y)) {
            draglistbox(l);
            if (l.selection != 0) {
                d.eventkind = eventlistbox;
                d.command = l.selection;
            }
        }
    }
}

bool eventforhandler(dialog& d, int32_t& rightpress) {
    if (d.eventkind == eventnone) return false;
    // A right click on a picture sets the mark in the pass of the press, which has no event and so
    // keeps it. The release then raises the picture's event, which is swallowed here while the
    // mark is cleared.
    if (rightpress) {
        rightpress = 0;
        return false;
    }
    return true;
}

void endhiddenifopen() {
    if (hiddendraw) endhiddendraw();
}

void loaddialogpalette(dialog& d) {
    loadfdg(d);
    // 768 bytes are 256 entries of three. The offset of 3 skips entry 0, so entry 0 and those
    // above 247 keep their colours.
    if (d.palette.size() == 768) {
        pausemixer();
        writedac(1, 247, d.palette.data() + 3);
        resumemixer();
    }
}

void opendialog(dialog& d) {
    loaddialogpalette(d);
    showdialog(d);
}

void closemodal(dialog& d) {
    if (d.mouse) waitbuttonsup(*d.mouse);
    hidedialog(d);
    closedialog(d);
}

int32_t rundialog(dialog& d) {
    // 5 means go on and 0 ends the loop. A key also ends it, and then the handler's last result is
    // returned, or 5 if it was never called.
    int32_t result = 5, rightpress = 0;
    d.eventkind = 0;
    endhiddenifopen();
    while (result != 0) {
        if (keywaiting()) {
            getkey();
            break;
        }
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        idlepass();
        pollcontrols(d, rightpress);
        if (eventforhandler(d, rightpress)) result = handledialog(d);
        machine::idle();
    }
    return result;
}

int32_t rundialogbasic(dialog& d) {
    if (!d.mouse) return 0;
    int32_t rightpress = 0;
    d.eventkind = 0;
    trackmouse();
    snapmouse(*d.mouse);
    const mousestate& m = *d.mouse;
    while (d.x < m.x && m.x < d.x + d.width && d.y < m.y && m.y < d.y + d.height) {
        std::vector<listbox> none;
        std::swap(none, d.listboxes);  // this loop has no list boxes
        pollcontrols(d, rightpress);
        // The boxes go back before the event is tested, or an early return would leave the dialog
        // without them.
        std::swap(none, d.listboxes);
        if (d.eventkind != eventnone) return d.eventkind;
        machine::idle();
        trackmouse();
        snapmouse(*d.mouse);
    }
    return 0;
}

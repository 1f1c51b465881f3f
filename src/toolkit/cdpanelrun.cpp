// The panel's own run loop: its buttons act while held (back and forward
// repeat, the knob follows the pointer), it keeps its time display running
// and moves on at the end of a track itself.
#include <cassert>
#include <cstdio>

#include "platform/cdaudio.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/timer.h"
#include "toolkit/cdpanel.h"
#include "toolkit/loopmouse.h"
#include "toolkit/music.h"
#include "toolkit/runloop.h"

namespace {

constexpr uint8_t esckey = 27;
constexpr size_t maxbuttons = sizeof(cdpanel::buttonon);

mousestate& panelmouse(cdpanel& p) { return p.mouse ? *p.mouse : p.ownmouse; }

void readmouse(cdpanel& p) {
    trackmouse();
    snapmouse(panelmouse(p));
}

button* knobof(cdpanel& p) {
    for (button& b : p.buttons)
        if (b.id == cdbtnknob) return &b;
    return nullptr;
}

// The cap (the knob's pressed image) at an absolute row: its own offset y
// is 0, so the row stands in for the origin.
void drawcap(button& knob, int32_t row) {
    setlink at = knob.set;
    at.originy = int16_t(row);
    putsetimage(at, knob.pressedimage, at.originx, at.originy);
}

void raiseevent(cdpanel& p, const button& b) {
    p.eventkind = eventbutton;
    p.command = b.id;
}

void dragknob(cdpanel& p, button& knob, int32_t y) {
    knob.pressed = 1;
    int32_t vol = knobvolume(y, knob.y1, knob.y2);
    if (vol == p.volume) return;
    cursoroff();
    drawbutton(knob);  // the bare track, over the old cap
    drawcap(knob, y - 16);
    p.volume = uint8_t(vol);
    for (int i = 0; i < 4; ++i) cdvolume[2 + 2 * i] = p.volume;
    cdsetvolume(cdvolume);
    cursoron();
}

// One button of one pass, as the pointer and the left button find it.
void pollbutton(cdpanel& p, button& b, const mousestate& m) {
    const bool knob = b.id == cdbtnknob;
    const bool repeats = b.id == cdbtnback || b.id == cdbtnforward;
    if (hitbutton(b, m.x, m.y)) {
        if (m.left) {
            if (repeats) {
                if (!p.held) {
                    p.held = 1;
                    raiseevent(p, b);
                    resettimer(p.repeattimer);
                    pressbutton(b);
                } else if (timerdone(p.repeattimer)) {
                    resettimer(p.repeattimer);
                    raiseevent(p, b);
                }
            } else if (knob) {
                dragknob(p, b, m.y);
            } else if (!b.pressed) {
                pressbutton(b);
            }
        } else if (b.pressed) {
            if (knob) {
                b.pressed = 0;
            } else {
                releasebutton(b);
                if (!repeats) raiseevent(p, b);
            }
            p.held = 0;
        }
    } else if (b.pressed) {
        p.held = 0;
        if (knob)
            b.pressed = 0;
        else
            releasebutton(b);
    }
}

void waitforesc(cdpanel& p) {
    for (;;) {
        readmouse(p);
        if (keywaiting() && getkey() == esckey) return;
        machine::idle();
    }
}

}  // namespace

void readycdpanel(cdpanel& p) {
    p.eventkind = 0;
    p.lastseconds = 100;
    button* knob = knobof(p);
    if (knob) {
        knob->y1 += 5;  // the active band starts 5 pixels lower; the layout is read afresh each opening
        // The volume is a byte: a longer travel would wrap it.
        assert(knobtravelok(knob->y1, knob->y2));
    }
    for (uint8_t& on : p.buttonon) on = 1;
    p.held = 0;
    refreshcdpanel(p);
    if (!p.cdpresent || !knob) return;
    if (!knobtravelok(knob->y1, knob->y2)) {
        size_t k = size_t(knob - p.buttons.data());
        if (k < maxbuttons) p.buttonon[k] = 0;  // a knob that cannot work stays still
        return;
    }
    cursoroff();
    drawcap(*knob, knobcaprow(p.volume, knob->y1, knob->y2));
    knob->pressed = 0;
    cursoron();
}

int32_t cdpanelpass(cdpanel& p) {
    musictick(p);
    if (cdrefresh) {
        refreshcdpanel(p);
        cdrefresh = 0;
    }
    if (p.cdstate == cdsplaying) {
        cdqchannel(p.qblock);
        if (p.qblock[5] != p.lastseconds) {
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", p.qblock[4], p.qblock[5]);
            if (!p.labels.empty()) writelabel(p.labels[0], text);
            p.lastseconds = p.qblock[5];
        }
        if (cdnotbusy()) {  // the track has ended
            p.currenttrack = cdplaynext(p.playmode);
            if (p.currenttrack == 0)
                p.cdstate = cdsstopped;
            else
                refreshcdpanel(p);
        }
    }
    if (keywaiting() && getkey() == esckey) return 0;
    readmouse(p);
    p.eventkind = 0;
    const mousestate& m = panelmouse(p);
    for (size_t i = 0; i < p.buttons.size() && i < maxbuttons; ++i)
        if (p.buttonon[i]) pollbutton(p, p.buttons[i], m);
    if (p.eventkind != eventnone) handlecdpanel(p);
    return 1;
}

void runcdpanel(cdpanel& p) {
    readycdpanel(p);
    if (!p.cdpresent) {
        waitforesc(p);
        return;
    }
    cdpanelopen = 1;
    while (cdpanelpass(p)) machine::idle();
    cdpanelopen = 0;
}

void opencdpanel(cdpanel& p) {
    opendialog(p);
    runcdpanel(p);
    closemodal(p);
}

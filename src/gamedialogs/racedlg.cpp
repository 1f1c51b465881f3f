/*
 * Runs the race choice for one player as a mouse loop that ends when command 9 arrives. runracedlg
 * works out from the earlier players' records which race buttons are free, sends the preselected
 * one through handleracedlg as if it had been clicked, then turns each pass into at most one event
 * for that same handler. Buttons are numbered in layout order while commands are race + 1;
 * buttonraces translates between the two. The chosen race is kept in chosenrace and its button in
 * current.
 */
#include "gamedialogs/racedlg.h"

#include <cstdio>
#include <cstring>

#include "gamedialogs/buttonpass.h"
#include "gamedialogs/raceanim.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "toolkit/setlink.h"
#include "world/gamestate.h"

// Indexed by race number, which the handler gets as command - 1, so the order here must not change
// alone.
const char* const raceanims[8] = {"anim\\troll.anm", "anim\\human.anm", "anim\\berg.anm", "anim\\gakkar.anm",
                                  "anim\\nama.anm",  "anim\\tarchon.anm", "anim\\advar.anm", "anim\\dwarf.anm"};
bool raceanimson = true;

namespace {
// Index is the button, value the race: button 0 stands for race 3, and race 0 sits on button 3.
// Each race occurs once, so racebutton finds a button for every race from 0 to 7.
constexpr int buttonraces[8] = {3, 4, 1, 0, 2, 7, 5, 6};
}

int buttonrace(int button) { return button >= 0 && button < 8 ? buttonraces[button] : 8; }

int racebutton(int race) {
    for (int i = 0; i < 8; ++i)
        if (buttonraces[i] == race) return i;
    return -1;
}

// Falls back to 0 when nothing is free, so the result can be used as an index without a test.
int preselectbutton(const uint8_t available[8]) {
    for (int i = 0; i < 8; ++i)
        if (available[i]) return i;
    return 0;
}

// Counts from 1: index 2 with the first human at 1 gives "Player 2".
void defaultname(char out[20], int playerindex, int firsthuman) {
    std::snprintf(out, 20, "Player %d", playerindex - firsthuman + 1);
}

void makeracedlg(racedlg& r) { makedialog(r.base); }

void initracedlg(racedlg& r, const char* layout, mousestate* mouse, gamestate* gs) {
    r.gs = gs;
    initdialog(r.base, layout, mouse);
}

void resetracedlg(racedlg& r) { r.base.eventkind = 0; }

int32_t handleracedlg(racedlg& r) {
    dialog& d = r.base;
    if (d.eventkind == eventbutton && d.command >= 1 && d.command <= 8) {
        // animshown holds the command last shown, so a second click on the same race does not
        // start its animation again.
        if (d.command != r.animshown) {
            if (raceanimson) playanm(raceanims[d.command - 1], raceanimx, raceanimy);
            r.animshown = d.command;
        }
        r.raceclicked = 1;
        r.chosenrace = int16_t(d.command - 1);
        return 1;
    }
    if (d.eventkind == eventbutton && d.command == 9) {
        if (d.buttons.size() > 8) d.buttons[8].pressed = 0;
        return 0;
    }
    if (d.eventkind == eventtextbutton && !d.textbuttons.empty()) {
        edittextbutton(d.textbuttons[0]);
        return 5;
    }
    return 5;
}

namespace {

// A button with a single image is left as it stands.
void drawoff(dialog& d, int i) {
    button& b = d.buttons[size_t(i)];
    if (b.imagecount > 1) drawbuttonoff(b);
}

}  // namespace

int32_t runracedlg(racedlg& r, int playerindex, int firsthuman) {
    dialog& d = r.base;
    r.raceclicked = 0;
    // The same dialog serves one player after another, so what was taken last time must be
    // forgotten first.
    for (uint8_t& a : r.available) a = 1;
    d.eventkind = eventnone;
    r.playerindex = int16_t(playerindex);
    defaultname(r.name, playerindex, firsthuman);
    if (!d.textbuttons.empty()) {
        textbutton& t = d.textbuttons[0];
        std::snprintf(t.label, sizeof t.label, "%s", r.name);
        drawtextbutton(t);
    }
    if (r.gs && r.gs->players)
        for (int p = 0; p < playerindex && p < r.gs->nplayers; ++p) {
            int race = r.gs->players[p].race;
            // Players hold races but available is kept by button, hence the translation. A race
            // outside 0 to 7 blocks nothing.
            if (race >= 0 && race < 8) r.available[racebutton(race)] = 0;
        }
    int pre = preselectbutton(r.available);
    for (int i = 0; i < 8 && size_t(i) < d.buttons.size(); ++i)
        if (!r.available[i]) {
            // The layout stays loaded between humans: an earlier human's choice
            // still counts as pressed, and letting it go would draw it free.
            d.buttons[size_t(i)].pressed = 0;
            drawoff(d, i);
        }
    showbutton(d, pre, true);
    r.current = pre;
    endhiddenifopen();
    r.animshown = 0;
    // A made-up click on the preselected button sets chosenrace, so closing at once still returns
    // a valid race. Button 0, for example, gives race 3, command 4 and chosenrace 3.
    d.eventkind = eventbutton;
    d.command = buttonrace(pre) + 1;
    handleracedlg(r);
    buttonarms arms;
    int32_t running = 1;
    while (running) {
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        if (dialogidle.music) dialogidle.music();
        if (keywaiting()) getkey();  // the name is typed in the field's own editing
        d.eventkind = eventnone;
        if (d.mouse) {
            const mousestate& m = *d.mouse;
            arms.armed.resize(d.buttons.size());
            for (size_t i = 0; i < d.buttons.size(); ++i) {
                button& b = d.buttons[i];
                // Buttons from the ninth on are not races and can always be used.
                bool race = i < 8, usable = !race || r.available[i];
                if (hitbutton(b, m.x, m.y)) {
                    // A press only arms the button; the event comes when the mouse is let go over
                    // it.
                    if (m.left && usable && !arms.armed[i]) {
                        arms.armed[i] = 1;
                        if (!b.pressed) pressbutton(b);
                    } else if (!m.left && arms.armed[i]) {
                        arms.armed[i] = 0;
                        if (race) {
                            // The other race buttons come up first, so that one race at most stays
                            // down.
                            for (int j = 0; j < 8; ++j)
                                if (j != int(i) && d.buttons[size_t(j)].pressed) showbutton(d, j, false);
                            if (!b.pressed) pressbutton(b);
                            r.current = int(i);
                        } else {
                            releasebutton(b);
                        }
                        d.eventkind = eventbutton;
                        d.command = b.id;
                    }
                } else if (arms.armed[i]) {
                    arms.armed[i] = 0;
                    // Dragged off before release: the button comes up again, unless it is the
                    // current choice, which has to stay down.
                    if (b.pressed && int(i) != r.current && usable) releasebutton(b);
                }
            }
        }
        if (d.eventkind == eventnone) otherpass(d);
        if (d.eventkind != eventnone) running = handleracedlg(r);
        machine::idle();
    }
    // The field may hold more than a name keeps: cut to 19 and terminate.
    if (!d.textbuttons.empty()) {
        const char* label = d.textbuttons[0].label;
        size_t n = strnlen(label, sizeof r.name - 1);
        std::memcpy(r.name, label, n);
        r.name[n] = 0;
    }
    return r.chosenrace;
}

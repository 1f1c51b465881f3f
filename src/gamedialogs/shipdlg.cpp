/*
 * Asks how many people to ship from the selected city. runshipdlg turns each slider move into a
 * number in people and on the label, and the first event accepted by eventforhandler ends the
 * loop; shipchoice then returns that number or 0.
 */
#include "gamedialogs/shipdlg.h"

#include <cstdio>

#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

void makeshipdlg(shipdlg& s) { makedialog(s.base); }

void initshipdlg(shipdlg& s, const char* layout, mousestate* mouse, gamestate* gs) {
    s.gs = gs;
    initdialog(s.base, layout, mouse);
}

void freeshipdlg(shipdlg&) {}

void resetshipdlg(shipdlg& s) { s.base.eventkind = 0; }

int32_t shipchoice(shipdlg& s) {
    if (s.base.eventkind == eventbutton && s.base.command == 1) {
        playsfx(19);
        return s.people;
    }
    return 0;
}

// The fraction is cut off and one person stays behind: a population of 11 at 25 gives 10 * 0.25 =
// 2.5, so 2.
int16_t peopleforslider(float population, float v) {
    if (v < 0.5f) v = 0;
    if (v > 99.9f) v = 100;
    return int16_t((population - 1) * v * 0.01f);
}

int32_t runshipdlg(shipdlg& s) {
    dialog& d = s.base;
    // Shipping without having moved the slider therefore returns 0.
    s.people = 0;
    d.eventkind = 0;
    if (!d.labels.empty()) {
        textlabel& l = d.labels[0];
        allotlabellines(l, 1);
        setlabelline(l, "0", 0);
        drawlabellines(l);
    }
    if (!d.mouse || !s.gs || !s.gs->selcity) return 0;
    endhiddenifopen();
    mousestate& m = *d.mouse;
    int32_t rightpress = 0;
    for (;;) {
        trackmouse();
        snapmouse(m);
        d.eventkind = eventnone;
        // The bar by hand: a move writes the people at once.
        std::vector<bar> bars;
        // The bars are taken out during the poll, so that only the loop below moves them.
        std::swap(bars, d.bars);
        pollcontrols(d, rightpress);
        std::swap(bars, d.bars);
        int32_t kind = d.eventkind, command = d.command;
        for (size_t i = 0; i < d.bars.size(); ++i) {
            if (!m.left || !hitbar(d.bars[i], m.x, m.y) || !rebalancebars(d, int(i))) continue;
            s.people = peopleforslider(s.gs->selcity->population, d.bars[i].value);
            std::snprintf(s.text, sizeof s.text, "%d", int(s.people));
            syncretrace();
            // Written over its background, so that a shorter number leaves
            // nothing of a longer one.
            if (!d.labels.empty()) writelabel(d.labels[0], s.text);
        }
        // Puts back what the poll reported, whatever the bar pass did to these fields.
        d.eventkind = kind, d.command = command;
        if (eventforhandler(d, rightpress)) return shipchoice(s);
        machine::idle();
    }
}

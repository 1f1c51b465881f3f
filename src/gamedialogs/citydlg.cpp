/*
 * Draws the window of the selected city and runs its input loop until an answer is reached. Mouse
 * and keys are both reduced to the dialog's eventkind and command, which handlecitydlg turns into
 * an answer. From handlecitydlg, cityclickedoff means that the loop goes on; from runcitydlg it
 * means a press outside the window. The city is looked up through the game state, and the dialog
 * must be loaded and drawn before it is run.
 */
#include "gamedialogs/citydlg.h"

#include <cstdio>

#include "gamedialogs/buildestimate.h"
#include "gamedialogs/buttonpass.h"
#include "gamedialogs/figurepicture.h"
#include "gamedialogs/shareaverages.h"
#include "rules/shipments.h"
#include "platform/drawing.h"
#include "platform/gamepalette.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/screen.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

void makecitydlg(citydlg& c) {
    makedialog(c.base);
    makeyesnodlg(c.confirm);
}

void initcitydlg(citydlg& c, const char* layout, mousestate* mouse, gamestate* gs) {
    initdialog(c.base, layout, mouse);
    // The game state is borrowed, so it must outlive the dialog's use.
    c.gs = gs;
    inityesnodlg(c.confirm, "dlgs\\conf.fdg", mouse);
}

void freecitydlg(citydlg& c) { freeyesnodlg(c.confirm); }

void resetcitydlg(citydlg& c) { c.base.eventkind = 0; }

namespace {

constexpr uint8_t esc = 27;

// Null without a game state or a selected city; callers test for it before touching the city.
city* selected(citydlg& c) { return c.gs ? c.gs->selcity : nullptr; }

int32_t racenow(const gamestate& gs) { return gs.players ? gs.players[gs.curplayer].race : 0; }

void putlabel(textlabel& l, const char* text) {
    allotlabellines(l, 1);
    setlabelline(l, text, 0);
    drawlabellines(l);
}

// Walks one player's shipment list, of people or of units, and stops at the first one bound for
// this city's level, row and column.
template <class T>
bool headedhere(const std::unique_ptr<listnode<T>>& head, const city& c) {
    for (const listnode<T>* n = head.get(); n; n = n->next.get())
        if (n->object->destlevel == c.level && n->object->destrow == c.row && n->object->destcol == c.col) return true;
    return false;
}

}  // namespace

// Shipments leaving light 2 and 3 (people) or 5 and 6 (units), arriving ones 1 and 2 or 4 and 5.
// Pictures 2 and 5 therefore serve both directions, and lit[0] stays false.
cityindicators cityindicatorsfor(const gamestate& gs, const city& c) {
    cityindicators in;
    int p = gs.curplayer;
    if (c.shipunits) in.lit[5] = in.lit[6] = true;
    if (c.shippedpop) in.lit[2] = in.lit[3] = true;
    // The lists are indexed by player, so an index outside the slots must not reach them.
    if (p >= 0 && p < playerslots) {
        if (headedhere(gs.popshiphead[p], c)) in.lit[1] = in.lit[2] = true;
        if (headedhere(gs.unitshiphead[p], c)) in.lit[4] = in.lit[5] = true;
    }
    return in;
}

void cityturnstext(char* out, size_t size, const gamestate& gs, const city& c, float share, bool growth) {
    float g = growth ? growthfactor(c.population, racenow(gs)) : 1.0f;
    // The free labour is what both shares leave together: 0.9 and 0.8 give 0.7.
    float rate = productionrate(c, share, g, gs.labourleft + gs.mineleft - 1.0f);
    buildturnstext(out, size, c.buildcost, c.gathered, rate);
}

// Paints from back to front: background, lines, bars, labels, locked buttons, indicators, then the
// unit's figure. It does nothing without a selected city or loaded items.
void drawcitydlg(citydlg& c) {
    dialog& d = c.base;
    city* sc = selected(c);
    if (!sc || d.items.empty()) return;
    coloursharebars(d);
    cursoroff();
    liftcursor();
    const finitem bg = d.items[size_t(d.bgimage)];
    // The screen under the dialog goes into the dialog's own save each time
    // it is drawn, so that hidedialog puts back what this opening covered.
    savedialogscreen(d, bg.w, bg.h);
    unpackfinitem(d.layoutfile, bg, d.setbase);
    if (bg.w > 1 && bg.h > 2) {
        // The pixel in column 1 of row 2 is copied down the whole left column, and the blit then
        // leaves out the top two rows.
        uint8_t edge = picbuf[2 * bg.w + 1];
        for (int32_t y = 0; y < bg.h; ++y) picbuf[y * bg.w] = edge;
        blitrect(picbuf + 2 * bg.w, bg.w, bg.h - 2, d.x, d.y + 2);
    }
    linkcontrols(d);
    for (const dialogline& l : d.lines) strokeproc(d.x + l.x1, d.y + l.y1, d.x + l.x2, d.y + l.y2, l.colour);
    for (bar& b : d.bars) drawbar(b);
    for (textlabel& l : d.labels)
        if (l.linecount > 0) drawlabellines(l);
    // Drawing must not leave an old event behind for the loop to act on.
    d.command = 0;
    d.eventkind = 0;
    // Buttons 5 to 8 are the locks of bars 0 to 3.
    for (size_t k = 0; k < d.bars.size() && k + 5 < d.buttons.size(); ++k)
        if (d.bars[k].locked) showbutton(d, int(k) + 5, true);
    cityindicators in = cityindicatorsfor(*c.gs, *sc);
    for (int i = 1; i <= 6 && size_t(i) < d.pictures.size(); ++i)
        if (in.lit[i]) putsetimage(d.pictures[size_t(i)].set, d.pictures[size_t(i)].placeimage, d.x, d.y);
    if (sc->buildcost != 0 && !d.pictures.empty()) {
        unitlook look{sc->buildbody, sc->builditem1, sc->builditem2, sc->builditem3};
        // The cursor is down only for the figure call; lifting it again keeps the pair with the
        // last dropcursor balanced.
        dropcursor();
        putfigureimage(d, d.pictures[0].placeimage, look, 4, 0, uint32_t(racenow(*c.gs)));
        liftcursor();
    }
    dropcursor();
    cursoron();
}

// Changes the bar and the city's own field together so that they agree. Only locking is drawn
// here; on a mouse click buttonpass has already let the button up when unlocking.
bool togglecitylock(citydlg& c, int k) {
    dialog& d = c.base;
    city* sc = selected(c);
    if (!sc || k < 0 || k > 3 || size_t(k) >= d.bars.size()) return false;
    if (k == 1 && c.gs->players[c.gs->curplayer].researchlocked) return false;
    if (k == 2 && sc->citylevel == 100) return false;
    bar& b = d.bars[size_t(k)];
    b.locked = b.locked ? 0 : 1;
    *citylockfield(*sc, k) = b.locked;
    if (b.locked) showbutton(d, k + 5, true);
    return true;
}

// A key of 0 means that the event is already in the dialog; another key is first translated into a
// button command.
int32_t handlecitydlg(citydlg& c, uint8_t key) {
    dialog& d = c.base;
    city* sc = selected(c);
    if (key) {
        d.eventkind = eventbutton;
        switch (key) {
        case 'b': case 'B': d.command = 2; break;
        case 'u': case 'U': d.command = 3; break;
        case 'p': case 'P': d.command = 4; break;
        case 'c': case 'C': case esc: case 't': case 'T': d.command = 10; break;
        case 'r': case 'R': d.command = 5; break;
        case 'v': case 'V': d.command = 1; break;
        default: break;
        }
    }
    // This must come before the switch, since command 1 from a text button is the name, while from
    // a button it asks for the units.
    if (d.eventkind == eventtextbutton && d.command == 1 && sc && !d.textbuttons.empty()) {
        textbutton& t = d.textbuttons[0];
        edittextbutton(t);
        // The name buffer holds 15 characters and its end.
        size_t n = 0;
        while (n + 1 < sizeof sc->name && t.label[n]) sc->name[n] = t.label[n], ++n;
        sc->name[n] = 0;
        return cityclickedoff;
    }
    if (d.eventkind != eventbutton && d.eventkind != eventtextbutton) return cityclickedoff;
    switch (d.command) {
    case 1: case 2: case 3: case 4: return d.command;
    // Only the answer is returned after a yes; the city itself is not changed here.
    case 5: {
        opendialog(c.confirm);
        int32_t yes = runyesnodlg(c.confirm, "Torch the city?", "Everyone inside will die.");
        closemodal(c.confirm);
        return yes ? citytorch : cityclickedoff;
    }
    case 6: case 7: case 8: case 9: togglecitylock(c, d.command - 6); return cityclickedoff;
    case 10: return cityclosed;
    default: return cityclickedoff;
    }
}

namespace {

// Must list the same keys as handlecitydlg. A key accepted here but not translated there would act
// on whatever command was left over.
bool keyofdialog(uint8_t k) {
    switch (k) {
    case 'c': case 'C': case esc: case 'r': case 'R': case 'u': case 'U': case 'p': case 'P': case 'b': case 'B':
    case 't': case 'T': case 'v': case 'V':
        return true;
    default: return false;
    }
}

void showturns(citydlg& c, float share, bool growth) {
    city* sc = selected(c);
    if (!sc || c.base.labels.size() < 3) return;
    cityturnstext(c.number, sizeof c.number, *c.gs, *sc, share, growth);
    putlabel(c.base.labels[2], c.number);
}

}  // namespace

int32_t runcitydlg(citydlg& c) {
    dialog& d = c.base;
    city* sc = selected(c);
    if (!sc || !d.mouse) return cityclosed;
    d.eventkind = 0;
    if (!d.textbuttons.empty()) {
        textbutton& t = d.textbuttons[0];
        t.textcolour = nearestcolour(50, 50, 50);
        std::snprintf(t.label, sizeof t.label, "%s", sc->name);
        drawtextbutton(t);
    }
    if (d.labels.size() >= 3) {
        // The one number buffer serves three labels in turn, so each is drawn before the next is
        // written.
        std::snprintf(c.number, sizeof c.number, "%d", int(sc->population));
        putlabel(d.labels[0], c.number);
        std::snprintf(c.number, sizeof c.number, "%d", int(sc->citylevel));
        putlabel(d.labels[1], c.number);
        showturns(c, sc->shareproduction, true);
    }
    endhiddenifopen();
    buttonarms arms;
    int32_t rightpress = 0;
    mousestate& m = *d.mouse;
    for (;;) {
        ambientpass();
        if (keywaiting()) {
            uint8_t k = getkey();
            if (keyofdialog(k)) {
                int32_t r = handlecitydlg(c, k);
                if (r != cityclickedoff) return r;
            }
        }
        trackmouse();
        snapmouse(m);
        // The music only: the map's animations would draw over the dialog.
        if (dialogidle.music) dialogidle.music();
        d.eventkind = eventnone;
        // Called before the click toggles the lock. On release the answer is therefore the coming
        // state, an unlocked bar staying down; when the pointer merely leaves, the present lock
        // decides.
        auto keep = [&](int i, bool released) {
            if (i < 5 || i > 8 || size_t(i - 5) >= d.bars.size()) return false;
            bool locked = d.bars[size_t(i - 5)].locked;
            return released ? !locked : locked;
        };
        buttonpass(d, arms, keep);
        // The button's event is set aside while otherpass looks for its own, and comes back if
        // none was found.
        int32_t kind = d.eventkind, command = d.command;
        // Bars by hand, so that a drag updates the turns at once.
        bool moved = false;
        for (size_t i = 0; i < d.bars.size(); ++i)
            if (m.left && hitbar(d.bars[i], m.x, m.y) && rebalancebars(d, int(i))) moved = true;
        // Bar values are per cent: 35 becomes a share of 0.35.
        if (moved && !d.bars.empty()) showturns(c, d.bars[0].value * 0.01f, false);
        d.eventkind = eventnone;
        // The bars were handled above, so they are hidden from this pass.
        otherpass(d, false);
        if (d.eventkind == eventnone) d.eventkind = kind, d.command = command;
        if (d.eventkind != eventnone && !rightpress) {
            int32_t r = handlecitydlg(c, 0);
            if (r != cityclickedoff) return r;
        } else if (d.eventkind != eventnone) {
            rightpress = 0;
        }
        // The right and bottom edges lie outside: at x 100 and width 50 the last inside column is
        // 149.
        bool inside = d.x <= m.x && m.x < d.x + d.width && d.y <= m.y && m.y < d.y + d.height;
        if (!inside && m.left) return cityclickedoff;
        machine::idle();
    }
}

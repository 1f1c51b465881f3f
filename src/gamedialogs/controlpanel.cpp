/*
 * Runs the panel that lists a player's production, unit shipments and people shipments, and moves
 * the map view to a city picked from it. runcontrolpanel shows the frame, lets switchcontrolpage
 * build a page and polls until closing, when closecontrolpanel puts the screen back. A page has
 * one dialog for all its rows: it is moved to a row before that row is drawn or tested, while
 * c.texts holds each row's button labels. The saved pixels in strip and listback let scroll
 * buttons and lists be erased without redrawing what lies under them.
 */
#include "gamedialogs/controlpanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gamedialogs/figurepicture.h"
#include "gamedialogs/buttonpass.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/warnbox.h"
#include "rules/shipments.h"
#include "toolkit/fdgload.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

// Links to the map view, set from outside; each one may be empty and is tested before its call.
controlhooks controlhook;

namespace {

constexpr uint8_t esc = 27;
constexpr int stripw = 24, striph = 120;
// Indexed by page number: 0 production, 1 unit shipments, 2 people shipments.
const char* const layouts[3] = {"dlgs\\prod.fdg", "dlgs\\uship.fdg", "dlgs\\pship.fdg"};

// Brings the current player into the slot range, so the result can index the player arrays and
// lists.
int panelplayer(const gamestate& gs) { return std::clamp<int>(gs.curplayer, 0, playerslots - 1); }

// Counts from 0 and gives null past the end of the list.
template <class T>
const T* nth(const std::unique_ptr<listnode<T>>& head, int32_t k) {
    for (const listnode<T>* n = head.get(); n; n = n->next.get())
        if (k-- == 0) return n->object.get();
    return nullptr;
}

// Finds the k-th city that is building something. With costs 0, 50, 0 and 80, k = 1 gives the
// fourth city. The filter must stay the same as in countcontrolentries, or rows and cities would
// no longer match.
city* citywithcost(const gamestate& gs, int32_t k) {
    // The cost is tested first, so that k counts down only for cities with one.
    for (const citynode* n = gs.cityhead[panelplayer(gs)].get(); n; n = n->next.get())
        if (n->object->buildcost != 0 && k-- == 0) return n->object.get();
    return nullptr;
}

// Searches the current player's cities only, so a place where that player has no city gives null.
city* owncityat(const gamestate& gs, int level, int row, int col) {
    for (const citynode* n = gs.cityhead[panelplayer(gs)].get(); n; n = n->next.get()) {
        city* c = n->object.get();
        if (c->level == level && c->row == row && c->col == col) return c;
    }
    return nullptr;
}

// Shipment rows have a source and a destination button, production rows just the city. This number
// also sets the layout of c.texts and of the row choices.
int buttonsperrow(int32_t page) { return page == 0 ? 1 : 2; }

void mainlabel(controlpanel& c) {
    char t[8];
    std::snprintf(t, sizeof t, "%d", c.gs->viewlevel + 1);
    if (controlhook.mainlabel) controlhook.mainlabel(*c.gs, t);
}

// The label is shifted only for the drawing; leaving the shift in would move it further with each
// row.
void writelabelat(textlabel& l, const char* text, int32_t dx) {
    l.x1 += dx;
    writelabel(l, text);
    l.x1 -= dx;
}

// Stores the text in the row's own slot, since the next row gives the shared button another label.
// Row 2, button 1 of a shipment page uses slot 2 * 2 + 1 = 5. Text is cut to 49 characters and its
// end.
void rowbutton(controlpanel& c, int row, int b, const char* text) {
    dialog& p = *c.page;
    if (size_t(b) >= p.buttons.size()) return;
    char* keep = c.texts[row * buttonsperrow(c.current) + b];
    std::snprintf(keep, 50, "%s", text);
    setbuttonlabel(p.buttons[size_t(b)], keep);
    drawbutton(p.buttons[size_t(b)]);
}

// Later drawing and hit tests on the page apply to this row until the next call: with rows 56
// high, row 2 starts 112 below the list's top.
void placerow(controlpanel& c, int row) {
    c.stampcol = 0, c.stamprow = row;
    movedialog(*c.page, c.listx, c.listy + row * c.rowheight);
}

}  // namespace

int32_t countcontrolentries(const gamestate& gs, int32_t page) {
    int32_t n = 0;
    int p = panelplayer(gs);
    if (page == 0)
        for (const citynode* c = gs.cityhead[p].get(); c; c = c->next.get()) n += c->object->buildcost != 0;
    else if (page == 1)
        for (const unitshipnode* s = gs.unitshiphead[p].get(); s; s = s->next.get()) ++n;
    else
        for (const popshipnode* s = gs.popshiphead[p].get(); s; s = s->next.get()) ++n;
    return n;
}

// Unlike the city dialog's estimate, this one takes neither growth nor mineleft into account. Cost
// 90 with 30 gathered at rate 25 gives 2 + 1 = 3 turns.
void productionturns(char* out, size_t size, const gamestate& gs, const city& c) {
    float rate = float(c.productivity) * c.shareproduction * c.population * gs.labourleft;
    if (rate > 0.99f) {
        int32_t turns = int32_t(float(c.buildcost - c.gathered) / rate) + 1;
        std::snprintf(out, size, "%d", int(turns < 1 ? 1 : turns));
    } else {
        std::snprintf(out, size, "---");
    }
}

const char* controlcityname(const gamestate& gs, int level, int row, int col) {
    const city* c = owncityat(gs, level, row, col);
    return c ? c->name : "Dead";
}

// On page 0, k counts cities. On the shipment pages it counts buttons, two to a shipment, even for
// the source and odd for the destination: k = 5 is the destination of the third shipment.
city* controlentrycity(const gamestate& gs, int32_t page, int32_t k) {
    if (page == 0) return citywithcost(gs, k);
    int p = panelplayer(gs);
    if (page == 1) {
        const unitshipment* s = nth(gs.unitshiphead[p], k / 2);
        if (!s) return nullptr;
        return k % 2 ? owncityat(gs, s->destlevel, s->destrow, s->destcol)
                     : owncityat(gs, s->sourcelevel, s->sourcerow, s->sourcecol);
    }
    const popshipment* s = nth(gs.popshiphead[p], k / 2);
    if (!s) return nullptr;
    return k % 2 ? owncityat(gs, s->destlevel, s->destrow, s->destcol)
                 : owncityat(gs, s->sourcelevel, s->sourcerow, s->sourcecol);
}

int32_t scrolledfirst(int32_t first, int32_t by, int32_t entries) {
    // The last start still fills the rows; with fewer entries than rows the limit is 0, so the
    // list cannot scroll.
    return std::clamp(first + by, 0, std::max(0, entries - controlrows));
}

void makecontrolpanel(controlpanel& c) {
    makedialog(c.frame);
    for (dialog& p : c.pages) makedialog(p);
}

void freecontrolpanel(controlpanel& c) { c.listback.clear(); }

void initcontrolpanel(controlpanel& c, int32_t x, int32_t y, mousestate* mouse, gamestate* gs) {
    c.firstopening = c.scrollup = c.scrolldown = 0;
    c.entries = c.first = c.entries2 = 0;
    c.x = x, c.y = y, c.mouse = mouse, c.gs = gs;
    for (int i = 0; i < 3; ++i) initdialog(c.pages[i], layouts[i], mouse);
    c.current = 0;
    // Points into this panel's own pages, so a copy of the panel would still use the original's.
    c.page = &c.pages[0];
    initdialog(c.frame, "dlgs\\control.fdg", mouse);
}

void controlpanelnoop() {}

namespace {

// Puts back the screen under the list once; the emptied buffer makes a second call do nothing.
void restorecontrolback(controlpanel& c) {
    if (c.listback.empty()) return;
    liftcursor();
    blitrect(c.listback.data(), c.listw, c.listh, c.listx, c.listy);
    dropcursor();
    c.listback.clear();
}

// Writes the rows' contents over rows already stamped on the screen. Scrolling calls it alone,
// since the row backgrounds stay in place.
void fillcontrolpage(controlpanel& c) {
    gamestate& gs = *c.gs;
    int p = panelplayer(gs);
    uint32_t race = uint32_t(gs.players[p].race);
    dialog& d = *c.page;
    char t[16];
    if (c.entries == 0) {
        if (!c.frame.labels.empty()) writelabel(c.frame.labels[0], " ");
        return;
    }
    // With fewer entries than rows the inner value is negative, and the outer max brings it back
    // to 0.
    c.first = std::max(0, std::min(c.first, c.entries - controlrows));
    for (int32_t k = c.first; k < c.first + controlrows && k < c.entries; ++k) {
        int row = int(k - c.first);
        placerow(c, row);
        if (c.current == 0) {
            const city* city = citywithcost(gs, k);
            if (!city) continue;
            productionturns(t, sizeof t, gs, *city);
            if (!d.labels.empty()) writelabelat(d.labels[0], t, 22);
            unitlook look{city->buildbody, city->builditem1, city->builditem2, city->builditem3};
            if (!d.pictures.empty()) putfigureimage(d, d.pictures[0].placeimage, look, 4, 2, race);
            rowbutton(c, row, 0, city->name);
        } else if (c.current == 1) {
            const unitshipment* s = nth(gs.unitshiphead[p], k);
            if (!s) continue;
            std::snprintf(t, sizeof t, "%d", int(s->turnsleft));
            if (!d.labels.empty()) writelabel(d.labels[0], t);
            rowbutton(c, row, 0, controlcityname(gs, s->sourcelevel, s->sourcerow, s->sourcecol));
            unitlook look{s->unit.body, s->unit.item1, s->unit.item2, s->unit.item3};
            if (!d.pictures.empty()) putfigureimage(d, d.pictures[0].placeimage, look, 4, 2, race);
            rowbutton(c, row, 1, controlcityname(gs, s->destlevel, s->destrow, s->destcol));
        } else {
            const popshipment* s = nth(gs.popshiphead[p], k);
            if (!s) continue;
            std::snprintf(t, sizeof t, "%d", int(s->citizens));
            if (!d.labels.empty()) writelabel(d.labels[0], t);
            std::snprintf(t, sizeof t, "%d", int(s->turnsleft));
            if (d.labels.size() > 1) writelabel(d.labels[1], t);
            rowbutton(c, row, 0, controlcityname(gs, s->sourcelevel, s->sourcerow, s->sourcecol));
            rowbutton(c, row, 1, controlcityname(gs, s->destlevel, s->destrow, s->destcol));
        }
    }
}

void drawtabs(controlpanel& c) {
    for (int i = 0; i < 3; ++i) showbutton(c.frame, i, i == c.current);
}

// Covers the scroll button areas with the saved frame picture: the upper half is where button 4 is
// erased, the lower where button 5 is.
void putstrip(controlpanel& c, int part) {  // 0 both, 1 upper half, 2 lower half
    if (c.strip.empty()) return;
    liftcursor();
    if (part != 2) blitrect(c.strip.data(), stripw, striph / 2, c.x, c.y);
    // The lower half starts 24 * 60 = 1440 bytes into the strip.
    if (part != 1) blitrect(c.strip.data() + stripw * striph / 2, stripw, striph / 2, c.x, c.y + striph / 2);
    dropcursor();
}

// Removes the old page, resets scrolling, counts the entries anew and builds the new page. The
// scroll flags are left at 0, so the caller turns on scrolling down when there are more entries
// than rows.
void switchcontrolpage(controlpanel& c, int32_t page) {
    // On the first opening there is no earlier page to put back or close.
    if (!c.firstopening) {
        restorecontrolback(c);
        closedialog(*c.page);
    }
    c.firstopening = 0;
    putstrip(c, 0);
    mainlabel(c);
    c.scrollup = c.scrolldown = 0;
    c.entries = 0, c.first = 0, c.shown = controlrows;
    c.current = page;
    c.page = &c.pages[page];
    c.entries = c.entries2 = countcontrolentries(*c.gs, page);
    drawtabs(c);
    // The list starts at the background image of the frame's first label; without one the corner
    // stays at 0, 0.
    finitem corner{};
    if (!c.frame.labels.empty() && c.frame.labels[0].backimage >= 0 &&
        size_t(c.frame.labels[0].backimage) < c.frame.items.size())
        corner = c.frame.items[size_t(c.frame.labels[0].backimage)];
    c.listx = corner.x + c.x;
    c.listy = corner.y + c.y + 1;
    // The list area reaches to the edges of the 640 by 480 screen.
    c.listw = 640 - c.listx, c.listh = 480 - c.listy;
    c.columns = 1, c.columnwidth = 196, c.rowheight = 56;
    c.rowstamps = std::min(c.entries, controlrows);
    loadfdg(*c.page);
    c.listback.assign(size_t(c.listw) * size_t(c.listh), 0);
    // The screen is saved before a row is drawn, with the cursor lifted, so that neither ends up
    // in the saved picture.
    liftcursor();
    grabrect(c.listback.data(), c.listx, c.listy, c.listx + c.listw, c.listy + c.listh);
    dropcursor();
    // Only rows with an entry are stamped; their texts and figures follow in fillcontrolpage.
    for (int r = 0; r < c.rowstamps; ++r) {
        placerow(c, r);
        liftcursor();
        drawdialog(*c.page);
        dropcursor();
    }
    fillcontrolpage(c);
}

// Brings flags and pictures in line with the list's position. A button that cannot scroll is
// painted over with its half of the strip, and its cleared flag makes the loop ignore it.
void updatescrollbuttons(controlpanel& c) {
    c.scrollup = c.first > 0;
    c.scrolldown = c.first + controlrows < c.entries;
    if (c.scrollup) showbutton(c.frame, 4, false);
    else putstrip(c, 1);
    if (c.scrolldown) showbutton(c.frame, 5, false);
    else putstrip(c, 2);
}

void scrollcontrolpanel(controlpanel& c, int32_t by) {
    int32_t f = scrolledfirst(c.first, by, c.entries);
    // At either end of the list nothing changes, so nothing is redrawn.
    if (f == c.first) return;
    c.first = f;
    fillcontrolpage(c);
    updatescrollbuttons(c);
}

// The minimaps under the panel have new pictures: they go into the saved
// screens the panel puts back when it closes.
void drawviewstrips(controlpanel& c) {
    gamestate& gs = *c.gs;
    if (!controlhook.renderlevel) return;
    std::vector<uint8_t> map(150 * 150);
    const int ys[3] = {7, 165, 323};
    for (int m = 0; m < 3; ++m) {
        // The three maps show the level above the viewed one in number order, the viewed one and
        // the next: viewlevel - 1, viewlevel and viewlevel + 1.
        controlhook.renderlevel(gs, gs.viewlevel - 1 + m, map.data());
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 150; ++x) {
                int sx = 480 + x, sy = ys[m] + y;
                uint8_t v = map[size_t(y * 150 + x)];
                dialog& f = c.frame;
                // A map pixel is stored only where it falls inside a saved area; the frame's and
                // the list's areas are tested separately because a pixel can lie in both.
                if (f.saved && sx >= f.savedx && sx < f.savedx + f.savedw && sy >= f.savedy && sy < f.savedy + f.savedh)
                    f.savedscreen[size_t((sy - f.savedy) * f.savedw + (sx - f.savedx))] = v;
                if (!c.listback.empty() && sx >= c.listx && sx < c.listx + c.listw && sy >= c.listy &&
                    sy < c.listy + c.listh)
                    c.listback[size_t((sy - c.listy) * c.listw + (sx - c.listx))] = v;
            }
    }
    // Below the shown rows the screen is the saved one.
    int32_t used = c.rowstamps * c.rowheight;
    if (used < c.listh && !c.listback.empty()) {
        liftcursor();
        blitrect(c.listback.data() + size_t(used) * size_t(c.listw), c.listw, c.listh - used, c.listx, c.listy + used);
        dropcursor();
    }
    if (c.entries < 2) mainlabel(c);
}

// Centres the view near the city behind a row button; when the city is gone, the view stays as it
// was.
void gotocontrolentry(controlpanel& c, int32_t k) {
    gamestate& gs = *c.gs;
    city* target = controlentrycity(gs, c.current, k);
    if (!target) {
        warnbox("City no longer exists");
        return;
    }
    gs.selcol = target->col, gs.selrow = target->row;
    // The corner is kept within 0 to 65: a city in column 2 gives 0, one in column 80 gives 65.
    gs.viewcol = int16_t(std::clamp(target->col - 4, 0, 65));
    gs.viewrow = int16_t(std::clamp(target->row - 5, 0, 65));
    if (controlhook.jump) controlhook.jump(gs, target->level);
    drawviewstrips(c);
}

void closecontrolpanel(controlpanel& c) {
    cursoroff();
    // The list's save was taken with the frame already on the screen, so it goes back first and
    // hidedialog follows; the other order would paint parts of the frame again.
    restorecontrolback(c);
    hidedialog(c.frame);
    c.gs->minimapsoffscreen = 0;
    if (controlhook.viewframe) controlhook.viewframe(*c.gs);
    cursoron();
    closedialog(*c.page);
    closedialog(c.frame);
    c.strip.clear();
    std::memset(c.texts, 0, sizeof c.texts);
    mainlabel(c);
}

}  // namespace

void runcontrolpanel(controlpanel& c, int32_t pagenumber) {
    // Bad input returns before the game state or the screen is touched.
    if (pagenumber < 0 || pagenumber > 2 || !c.gs || !c.mouse) return;
    gamestate& gs = *c.gs;
    c.scrollup = c.scrolldown = 0;
    std::memset(c.texts, 0, sizeof c.texts);
    gs.minimapsoffscreen = 1;
    c.current = pagenumber;
    // Tells switchcontrolpage to skip the clearing of an earlier page.
    c.firstopening = 1;
    loadfdg(c.frame);
    movedialog(c.frame, c.x, c.y);
    c.strip.assign(size_t(stripw) * striph, 0);
    cursoroff();
    showdialog(c.frame);
    // Saved after the frame is shown but before showbutton draws a scroll button, so the strip can
    // later erase them.
    liftcursor();
    grabrect(c.strip.data(), c.x, c.y, c.x + stripw, c.y + striph);
    dropcursor();
    switchcontrolpage(c, pagenumber);
    // A fresh page starts at entry 0, so only scrolling down can be possible.
    if (c.entries > controlrows) {
        showbutton(c.frame, 5, false);
        c.scrolldown = 1;
    }
    cursoron();
    endhiddenifopen();
    // One flag for each frame button and each row button slot. Two buttons a row fill 14 slots at
    // seven rows, so a larger controlrows needs more room here.
    std::vector<uint8_t> armedframe(6), armedrows(14);
    mousestate& m = *c.mouse;
    bool open = true;
    while (open) {
        ambientpass();
        trackmouse();
        snapmouse(m);
        if (dialogidle.music) dialogidle.music();
        // A closing key still lets this pass finish; the loop ends at its bottom.
        bool last = false;
        if (keywaiting()) {
            uint8_t k = getkey();
            if (k == esc || k == 'c' || k == 'C') last = true;
        }
        int32_t choice = -1;
        for (int i = 0; i < 6 && size_t(i) < c.frame.buttons.size(); ++i) {
            if ((i == 4 && !c.scrollup) || (i == 5 && !c.scrolldown)) continue;
            button& b = c.frame.buttons[size_t(i)];
            if (hitbutton(b, m.x, m.y)) {
                if (m.left && !armedframe[size_t(i)]) {
                    armedframe[size_t(i)] = 1;
                    pressbutton(b);
                } else if (!m.left && armedframe[size_t(i)]) {
                    armedframe[size_t(i)] = 0;
                    // A released tab stays down, as its page is about to be opened; the scroll
                    // buttons spring back.
                    if (i >= 4) releasebutton(b);
                    choice = i;
                }
            } else if (armedframe[size_t(i)]) {
                armedframe[size_t(i)] = 0;
                // The current page's tab must stay down when the pointer slides off it.
                if (i != c.current) releasebutton(b);
            }
        }
        const int per = buttonsperrow(c.current);
        // Rows are skipped once a frame button has been chosen, so one pass carries out one
        // choice.
        for (int32_t r = 0; r < controlrows && c.first + r < c.entries && choice < 0; ++r) {
            placerow(c, int(r));
            for (int b = 0; b < per && size_t(b) < c.page->buttons.size(); ++b) {
                button& btn = c.page->buttons[size_t(b)];
                size_t slot = size_t(r * per + b);
                // The shared button gets this row's text back before a press can redraw it.
                setbuttonlabel(btn, c.texts[slot]);
                if (hitbutton(btn, m.x, m.y)) {
                    if (m.left && !armedrows[slot]) {
                        armedrows[slot] = 1;
                        pressbutton(btn);
                    } else if (!m.left && armedrows[slot]) {
                        armedrows[slot] = 0;
                        releasebutton(btn);
                        // Choices 0 to 5 are the frame's buttons, so row slots start at 6.
                        choice = 6 + int32_t(slot);
                    }
                } else if (armedrows[slot]) {
                    armedrows[slot] = 0;
                    releasebutton(btn);
                }
            }
        }
        // Choosing the current tab rebuilds its page too, with the entries counted again.
        if (choice >= 0 && choice <= 2) {
            cursoroff();
            switchcontrolpage(c, choice);
            if (c.entries > controlrows) {
                showbutton(c.frame, 5, false);
                c.scrolldown = 1;
            }
            cursoron();
        } else if (choice == 3) {
            open = false;
        } else if (choice == 4 || choice == 5) {
            scrollcontrolpanel(c, choice == 4 ? -1 : 1);
        } else if (choice >= 6) {
            // Turns the visible slot into an entry: with 3 rows scrolled away and two buttons a
            // row, slot 5 gives 3 * 2 + 5 = 11, the destination of shipment 5 counted from 0.
            gotocontrolentry(c, c.first * per + choice - 6);
        }
        if (last) open = false;
        machine::idle();
    }
    closecontrolpanel(c);
}

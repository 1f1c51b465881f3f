/*
 * Opens, fills and closes the units panel and the order panel of the selected group, and hands
 * these functions to the map view and the rules through seams. The shown flags in gs record which
 * panel is open, and they decide whether a close or a refill does anything. The hide functions
 * also redraw the map window and refill the info panel, whereas the drop functions just close the
 * panel and restore the pointer. On a computer's turn the show, hide and drop functions leave the
 * dialogs alone. initgamepanels has to run before a panel can be shown, since it creates the
 * dialogs and gives them their layout files.
 */
#include "shell/grouppanels.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "gamedialogs/figurepicture.h"
#include "gamedialogs/orderpanel.h"
#include "gamedialogs/stackpanel.h"
#include "gamedialogs/techdlg.h"
#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/screen.h"
#include "rules/rulesseams.h"
#include "toolkit/questions.h"
#include "shell/infopanel.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/mapviewseams.h"
#include "toolkit/fdgload.h"
#include "world/gamestate.h"

namespace {

bool computerturn(const gamestate& gs) { return iscomputer(gs, gs.curplayer); }

int currentrace(const gamestate& gs) {
    // Mended: the extra side (numbered nplayers) never has the panels.
    if (!gs.players || gs.curplayer < 0 || gs.curplayer >= gs.nplayers) return 0;
    return gs.players[gs.curplayer].race;
}

// The group cursor over the map window, redrawn at once when it is there.
void groupcursor(const gamestate& gs) {
    // The window's bounds are inclusive, 10 to 370 both ways; without a mouse record the pointer
    // counts as off the map.
    const bool overmap = gs.mouse && gs.mouse->x >= 10 && gs.mouse->x <= 370 && gs.mouse->y >= 10 && gs.mouse->y <= 370;
    showwaitcursor(overmap ? 1 : 0);
}

void refillinfo(gamestate& gs) {
    if (gs.info) drawinfopanel(*gs.info);
}

void redrawmapwindow(gamestate& gs) {
    drawterrain(gs);
    drawunits(gs);
}

// Dereferences gs.stack, so callers test it first.
void closestack(gamestate& gs) {
    gs.stackpanelshown = 0;
    hidedialog(gs.stack->base);
    closedialog(gs.stack->base);
}

// Needs gs.orders to be set. It clears the units panel's flag too, as showorderpanel does on
// opening.
void closeorders(gamestate& gs) {
    gs.stackpanelshown = gs.orderpanelshown = 0;
    hidedialog(gs.orders->base);
    closedialog(gs.orders->base);
}

}  // namespace

// The unnamed text argument is ignored. Without a selected group the panel still opens, drawn with
// cleared slots.
void showstackpanel(gamestate& gs, const char*) {
    if (computerturn(gs) || !gs.stack) {
        gs.stackpanelshown = 0;
        return;
    }
    // Showing an open panel again would nest its saved screens.
    if (gs.stackpanelshown) dropstackpanel(gs);
    groupcursor(gs);
    cursoroff();
    stackpanel& p = *gs.stack;
    p.figureflags = currentrace(gs);
    loadstackpanel(p);
    clearstackpanel(p);
    showdialog(p.base);
    gs.stackpanelshown = 1;
    if (gs.selgroup) {
        liststackslots(p, gs, *gs.selgroup);
    } else {
        drawstackpanel(p);
    }
    cursoron();
}

// The map window is redrawn even when no units panel is open; closing the dialog and refilling the
// info panel depend on the flag.
void hidestackpanel(gamestate& gs) {
    if (computerturn(gs)) return;
    cursoroff();
    redrawmapwindow(gs);
    if (gs.stackpanelshown && gs.stack) {
        closestack(gs);
        refillinfo(gs);
    }
    cursoron();
    showpointer();
}

void dropstackpanel(gamestate& gs) {
    if (computerturn(gs)) return;
    if (gs.stackpanelshown && gs.stack) closestack(gs);
    showpointer();
}

// Brings the open panel into line with the selected group after a change, touching just the slots
// that differ. With others set, and a second group in the cell, the members of the other groups
// follow the selected ones, unselected.
void trimstackpanel(gamestate& gs, uint8_t others) {
    if (computerturn(gs) || !gs.stackpanelshown || !gs.selgroup || !gs.stack) return;
    stackpanel& p = *gs.stack;
    unitgroup& sel = *gs.selgroup;
    // Relisted from the group: a lost member may already be freed.
    groupmember* unit[stackslots] = {};
    uint8_t selected[stackslots] = {};
    int n = 0;
    for (groupmember* m = sel.firstmember.get(); m && n < stackslots; m = m->next.get()) unit[n] = m, selected[n++] = 1;
    int filled = 0;
    // Counts the slots in use before the update, which tells how far old entries may have to be
    // cleared.
    for (int i = 0; i < stackslots; ++i) filled += p.slotunit[i] != nullptr;
    bool relist = others && onmap(sel.level, sel.row, sel.col) && gs.map &&
                  cellat(gs, sel.level, sel.row, sel.col).grouplist &&
                  cellat(gs, sel.level, sel.row, sel.col).grouplist->next;
    int slot = n;
    if (relist) {
        for (cellnode* c = cellat(gs, sel.level, sel.row, sel.col).grouplist.get(); c; c = c->next.get()) {
            if (!c->group || c->group == &sel) continue;
            for (groupmember* m = c->group->firstmember.get(); m && slot < stackslots; m = m->next.get())
                unit[slot++] = m;
        }
    }
    for (int i = 0; i < stackslots; ++i) {
        // Without a relist, slots past both the old and the new count are left alone. If four
        // slots were filled and three members remain, slots 0 to 2 are compared, slot 3 is cleared
        // and the rest are skipped.
        bool keepold = !relist && i >= std::max(n, filled);
        if (keepold) continue;
        // Compares the old pointer without reading through it, which matters because the member it
        // named may be gone.
        if (p.slotunit[i] != unit[i] || p.slotselected[i] != selected[i]) {
            if (unit[i]) setstackslot(p, unit[i], i, selected[i]);
            else clearstackslot(p, i);
        }
    }
    drawstackpanel(p);
}

// Lists the selected group's members alone, so units of other groups in the cell leave the panel
// until they are listed again.
void refillstackpanel(gamestate& gs) {
    if (computerturn(gs) || !gs.stackpanelshown || !gs.selgroup || !gs.stack) return;
    stackpanel& p = *gs.stack;
    for (int i = 0; i < stackslots; ++i) clearstackslot(p, i);
    int slot = 0;
    for (groupmember* m = gs.selgroup->firstmember.get(); m && slot < stackslots; m = m->next.get())
        setstackslot(p, m, slot++, 1);
    drawstackpanel(p);
    printstackpanel(p, gs.selgroup->moves);
}

// Returns the index of the label that should show value, or -1 for none. On -1 the caller must not
// use value, which may or may not have been set.
int orderpanelwork(const gamestate& gs, const unitgroup& g, int& value) {
    if (!g.orderstring) return -1;
    if (g.orderstring[0] == 'm') {
        if (!gs.map || !onmap(g.level, g.row, g.col)) return -1;
        const mapcell& cell = gs.map[g.level][g.row][g.col];
        // Only a mine has a richness; elsewhere the label stays as it is.
        if (cell.terrain < 914 || cell.terrain > 922) return -1;
        // The divisor cycles through 30, 60 and 90 as the terrain number rises. Terrain 918 gives
        // 4 % 3 + 1 = 2, so the divisor is 60 and 240 metal shows as 4.
        value = cell.metal / (((cell.terrain - 914) % 3 + 1) * 30);
        return 1;
    }
    value = g.work;
    if (g.orderstring[0] == 'b') return 3;
    // Work of 'c' is the mark grouporders.cpp stores with a new order, not a count, so it is not
    // printed here.
    return g.work != 'c' ? 2 : -1;
}

void printorderpanel(gamestate& gs) {
    if (!gs.orders || !gs.selgroup) return;
    std::vector<textlabel>& labels = gs.orders->base.labels;
    const unitgroup& g = *gs.selgroup;
    char text[16];
    // Ignores an index outside the labels, so the -1 from orderpanelwork can be passed straight
    // in.
    auto put = [&](int i, int v) {
        if (i < 0 || size_t(i) >= labels.size()) return;
        std::snprintf(text, sizeof text, "%d", v);
        writelabel(labels[size_t(i)], text);
    };
    pickfont(1);
    put(0, g.moves);
    int value = 0;
    const int label = orderpanelwork(gs, g, value);
    put(label, value);
}

void showorderpanel(gamestate& gs) {
    if (computerturn(gs) || !gs.orders) {
        gs.orderpanelshown = 0;
        return;
    }
    // droporderpanel sets orderpanelclosed and clears orderpanelshown, so this must come before
    // the flags are set below.
    if (gs.orderpanelshown) droporderpanel(gs);
    gs.orderpanelclosed = 0;
    gs.orderpanelshown = 1;
    gs.stackpanelshown = 0;
    dialog& d = gs.orders->base;
    loadfdg(d);
    showdialog(d);
    cursoroff();
    // The picture needs both a picture entry in the loaded layout and a first member in the group;
    // without either, the panel opens with its labels alone.
    if (!d.pictures.empty() && gs.selgroup && gs.selgroup->firstmember)
        putfigureimage(d, d.pictures[0].placeimage, lookof(*gs.selgroup->firstmember), 0, 0,
                       uint32_t(currentrace(gs)));
    printorderpanel(gs);
    cursoron();
    groupcursor(gs);
}

void hideorderpanel(gamestate& gs) {
    // Set before the computer test, so the panel counts as closed even when nothing is drawn.
    // droporderpanel sets it only when it really closes the panel.
    gs.orderpanelclosed = 1;
    if (computerturn(gs)) return;
    cursoroff();
    redrawmapwindow(gs);
    if (gs.orderpanelshown && gs.orders) {
        closeorders(gs);
        refillinfo(gs);
    }
    cursoron();
    showpointer();
}

void droporderpanel(gamestate& gs) {
    if (computerturn(gs)) return;
    if (gs.orderpanelshown && gs.orders) {
        gs.orderpanelclosed = 1;
        closeorders(gs);
    }
    showpointer();
}

void makegamepanels(gamestate& gs) {
    makegameinfopanel(gs);
    gs.stack = makeowned<stackpanel>();
    makestackpanel(*gs.stack);
    gs.orders = makeowned<orderpanel>();
    makeorderpanel(*gs.orders);
    gs.tech = makeowned<techdlg>();
    maketechdlg(*gs.tech);
    gs.question = makeowned<questiondlg>();
    makequestiondlg(*gs.question);
}

void initgamepanels(gamestate& gs) {
    // gs.stack stands for the whole set: a dialog added to makegamepanels is created only while
    // gs.stack is null. Later calls set up the existing objects again.
    if (!gs.stack) makegamepanels(gs);
    initgameinfopanel(gs);
    initstackpanel(*gs.stack, "dlgs\\lit.fdg", gs.mouse, &gs.itemtable);
    initorderpanel(*gs.orders, "dlgs\\mined.fdg", gs.mouse);
    inittechdlg(*gs.tech, "dlgs\\tech.fdg", gs.mouse, &gs);
    initquestiondlg(*gs.question, "dlgs\\conf.fdg", gs.mouse);
}

// Lets the map view and the rules reach the panels through function pointers. A function assigned
// here must keep the signature of its seam.
void installgrouppanelseams() {
    mapviewseams.showstackpanel = showstackpanel;
    mapviewseams.showorderpanel = showorderpanel;
    mapviewseams.hidestackpanel = hidestackpanel;
    mapviewseams.hideorderpanel = hideorderpanel;
    rulesseams.dropstackpanel = dropstackpanel;
    rulesseams.trimstackpanel = trimstackpanel;
    rulesseams.refillstackpanel = refillstackpanel;
    rulesseams.printstackpanel = [](gamestate& gs, int moves) {
        if (gs.stackpanelshown && gs.stack) printstackpanel(*gs.stack, moves);
    };
    rulesseams.showorderpanel = showorderpanel;
    rulesseams.droporderpanel = droporderpanel;
    rulesseams.orderpanelmoves = [](gamestate& gs, int moves) {
        if (!gs.orderpanelshown || !gs.orders) return;
        std::vector<textlabel>& labels = gs.orders->base.labels;
        char text[16];
        std::snprintf(text, sizeof text, "%d", moves);
        pickfont(1);
        // Label 0 takes the moves and labels 1 to 3, the ones orderpanelwork chooses among, are
        // blanked. A layout with fewer labels ends the loop early.
        for (size_t i = 0; i < 4 && i < labels.size(); ++i) writelabel(labels[i], i == 0 ? text : " ");
    };
    rulesseams.breakthrough = breakthroughnotice;
}

/*
 * Runs the two full-screen unit views and brings the map back in line afterwards. Both go through
 * runview, which loads, draws, runs and closes one tile panel. The own view can leave groups
 * without members, so ownstackview then removes them, settles the selection and brings a group
 * panel back, while the enemy view only has its stack view cleared. setupstackviews has to run
 * before either, as it prepares both panels.
 */
#include "shell/stackviews.h"

#include "platform/fastrandom.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "rules/mineclaim.h"
#include "rules/workforce.h"
#include "shell/gameframe.h"
#include "shell/grouppanels.h"
#include "shell/infopanel.h"
#include "shell/inputzones.h"
#include "shell/maploops.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "toolkit/loopmouse.h"

namespace {

void restartambient() {
    if (ambienttimer >= 0) setperiod(ambienttimer, 480 + fastrandom(5000));
}

// The view over a cleared screen on the other page; it shows itself.
template <class view, class run>
void runview(gameframe& fr, view& v, run body) {
    beginhiddendraw();
    fillarea(0, 0, 0, 640, 480);
    loadtilepanel(v);
    drawtiles(v, 0);
    body(v);
    waitbuttonsup(fr.mouse);
    closetilepanel(v);
    restartambient();
}

void redrawmap(gamestate& gs) {
    drawterrain(gs);
    drawunits(gs);
}

// Groups the view emptied leave the cell and the player's list; a mine the
// group worked is given back. True when any went.
bool removeemptied(gamestate& gs, mapcell& cell) {
    bool removed = false;
    for (cellnode* c = cell.grouplist.get(); c;) {
        unitgroup* g = c->group;
        // Taken first, because the node c may be gone once its group is removed.
        cellnode* next = c->next.get();
        if (g && !g->firstmember) {
            removed = true;
            // The selection must let go before deletegroup, or it would point at a deleted group.
            if (gs.selgroup == g) gs.selgroup = nullptr;
            if (cell.claim == 2) releaseclaim(gs, cell);
            // cellremovegroup is given only the cell, so the cursor tells it which node to take
            // out.
            cell.listcursor = c;
            cellremovegroup(cell);
            deletegroup(gs, g, g->owner);
        }
        c = next;
    }
    return removed;
}

void makecurrent(mapcell& cell, const unitgroup* g) {
    // If the group is not in the cell, the cursor stays where it was.
    for (cellnode* c = cell.grouplist.get(); c; c = c->next.get())
        if (c->group == g) cell.listcursor = c;
}

}  // namespace

void setupstackviews(gameframe& fr) {
    makeownview(fr.own);
    initownview(fr.own, "dlgs\\ownview.fdg", 640, 480, 0, 0, &fr.mouse, &fr.gs);
    settilerows(fr.own, 5, 96, 5);
    settilecolumns(fr.own, 5, 272, 2);
    makeenemyview(fr.enemy);
    initenemyview(fr.enemy, "dlgs\\enview.fdg", 640, 480, 0, 0, &fr.mouse, &fr.gs);
    settilerows(fr.enemy, 5, 96, 5);
    settilecolumns(fr.enemy, 5, 238, 2);
}

void ownstackview(gameframe& fr) {
    gamestate& gs = fr.gs;
    // Remembered before the flags are cleared, to decide at the end whether a panel comes back.
    const bool stackwas = gs.stackpanelshown, orderwas = gs.orderpanelshown;
    if (stackwas) hidestackpanel(gs);
    if (orderwas) hideorderpanel(gs);
    gs.stackpanelshown = gs.orderpanelshown = 0;
    runview(fr, fr.own, [](ownview& v) { runownview(v); });
    // The main page again, drawn while the view still shows.
    beginhiddendraw();
    if (fr.own.disbanded) {
        computeworkforce(gs);
        if (gs.info) drawinfopanel(*gs.info);
    }
    // Copied before clearstackview, since the cell is still needed after it.
    const int level = gs.stackviewlevel, row = gs.stackviewrow, col = gs.stackviewcol;
    clearstackview(gs);
    if (!gs.map || !onmap(level, row, col)) {
        // The early way out also has to end the hidden drawing begun above.
        endhiddendraw();
        return;
    }
    mapcell& cell = cellat(gs, level, row, col);
    const bool removed = removeemptied(gs, cell);
    bool stop = false;
    if (!gs.selgroup) cell.listcursor = cell.grouplist.get();
    unitgroup* sel = gs.selgroup;
    // A selection in another cell is dropped and no panel follows.
    if (sel && (sel->level != level || sel->row != row || sel->col != col)) {
        gs.selgroup = nullptr;
        stop = true;
    } else if (removed && !cell.grouplist) {
        gs.selgroup = nullptr;
        stop = true;
    } else if (removed) {
        // When some groups went and others remain, the first one left is selected, even if the
        // earlier selection survived. With three groups and the second emptied, the first becomes
        // selected.
        gs.selgroup = cell.grouplist->group;
        gs.cityselected = 0;
    } else if (sel) {
        makecurrent(cell, sel);
    }
    if (!stop && gs.selgroup) {
        unitgroup& g = *gs.selgroup;
        makecurrent(cell, &g);
        gs.sellevel = g.level, gs.selrow = g.row, gs.selcol = g.col;
        gs.stackpanelfresh = 1;
        // A selection made here always gets its panel, so that its keys
        // never reach a panel that is not loaded.
        if ((stackwas || orderwas || removed) && !gs.stackpanelshown && !gs.orderpanelshown) showgrouppanel(gs, g);
    }
    redrawmap(gs);
    endhiddendraw();
}

void enemystackview(gameframe& fr) {
    runview(fr, fr.enemy, [](enemyview& v) { runenemyview(v); });
    clearstackview(fr.gs);
}

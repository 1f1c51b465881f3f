/*
 * Turns a key or a panel click into an order for gs.selgroup, the state these functions share. A
 * group whose first member is an engineer goes through diggingorder to mine, dig or found a city;
 * other groups go through stackorder, which runs the units panel and takes over the group it
 * returns. An accepted digging order changes the group and its cell, and dig and city orders are
 * then run through a seam before the selection is dropped. A refused one leaves the group
 * selected. Changes to a mine claim also recompute the workforce and redraw the map.
 */
#include "shell/grouporders.h"

#include "gamedialogs/orderpanel.h"
#include "gamedialogs/stackpanel.h"
#include "platform/sound.h"
#include "platform/warnbox.h"
#include "rules/dig.h"
#include "rules/mineclaim.h"
#include "rules/recording.h"
#include "rules/workforce.h"
#include "shell/gameframe.h"
#include "shell/grouppanels.h"
#include "shell/infopanel.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/mapviewseams.h"
#include "magic/pickers.h"
#include "toolkit/loopmouse.h"
#include "world/gamestate.h"

namespace {

void refuse(const char* text) {
    playsfx(2);
    warnbox(text);
}

void redrawmap(gamestate& gs) {
    if (!gs.viewbuf) return;
    drawterrain(gs);
    drawunits(gs);
}

void refreshlabour(gamestate& gs) {
    computeworkforce(gs);
    if (gs.info) drawinfopanel(*gs.info);
}

// Null when there is no map or the group lies off it, so test the result before using it.
mapcell* groupcell(gamestate& gs, const unitgroup& g) {
    return gs.map && onmap(g.level, g.row, g.col) ? &cellat(gs, g.level, g.row, g.col) : nullptr;
}

// Owner values from 20 up stand for the player 20 lower: 23 and 3 both give player 3.
int cellowner(const mapcell& c) { return c.owner >= 20 ? c.owner - 20 : c.owner; }

// The mine of the group's cell given up: the owner's count falls, claim 0,
// nobody's.
void releasemine(gamestate& gs, mapcell& cell) {
    releaseclaim(gs, cell);
    refreshlabour(gs);
    redrawmap(gs);
}

void carryout(gamestate& gs) {
    if (mapviewseams.runorders) mapviewseams.runorders(gs);
}

void deselectorders(gamestate& gs) {
    gs.selgroup = nullptr;
    hideorderpanel(gs);
}

// Searches a 7 by 7 square on the group's own level, corners included. A city three rows away
// blocks a new one, a city four rows away does not. Cells beyond the map's edge are skipped.
bool citynear(gamestate& gs, const unitgroup& g) {
    for (int r = g.row - 3; r <= g.row + 3; ++r)
        for (int c = g.col - 3; c <= g.col + 3; ++c)
            if (onmap(g.level, r, c) && cellat(gs, g.level, r, c).terrain == terraincity) return true;
    return false;
}

// Takes either a destination cell or a key from the picker. A cell becomes a plotted route on the
// group's own level; a key becomes a two-letter order.
void digorder(gameframe& fr, unitgroup& g) {
    gamestate& gs = fr.gs;
    pickcell pick;
    {
        promptscope prompt(fr.picker, "Click on a stone destination to", "begin digging.  You can also use",
                           "the keyboard. 'u'-up 'd'-down");
        pick = pickdigtarget(fr.picker, g.level);
    }
    const uint8_t key = fr.picker.key;
    mapcell* cell = groupcell(gs, g);
    if (pick.level == pickcancelled) {
        // This return comes before clearorders, so 'c' keeps the group's old orders, its work
        // value and the selection.
        if (key == 'c') return;
        clearorders(g);
        if (g.level == 0 && key == 'u') {
            refuse("Cannot dig to the surface");
            return;
        }
        if (g.level == maplevels - 1 && key == 'd') {
            refuse("Cannot dig any deeper");
            return;
        }
        // For the key 'd' the order is "xd"; the third character is the terminator and is not
        // counted in the length.
        const char order[3] = {'x', char(key), 0};
        setorders(g, order, 2);
    } else {
        plotdigorder(g, gs, g.row, g.col, pick.row, pick.col);
    }
    g.work = 'c';
    // minehere sets claim 2 on a mine the player did not own yet. Digging gives such a claim up,
    // while a claim of 1 stays with the cell.
    if (cell && cell->claim == 2) releasemine(gs, *cell);
    // The orders run while the group is still selected: the seam receives nothing but gs, and
    // deselectorders clears gs.selgroup.
    carryout(gs);
    deselectorders(gs);
}

}  // namespace

int32_t orderpanelkey(uint8_t key) {
    switch (key) {
    case 'h': case 'H': return 1;
    case ' ': return 2;
    case 'j': case 'J': return 3;
    case 'k': case 'K': return 4;
    case 27: return 5;
    default: return 0;
    }
}

// Works as a switch. A cell with a claim is released and the group stays selected; a cell without
// one must pass the terrain and worker tests before it is claimed. The group's orders are cleared
// in either case.
void minehere(gamestate& gs) {
    unitgroup* g = gs.selgroup;
    if (!g || !gs.players) return;
    mapcell* cell = groupcell(gs, *g);
    if (!cell) return;
    const int p = gs.curplayer;
    const int32_t workers = freeworkers(gs);
    clearorders(*g);
    if (cell->claim != 0) {
        // Stopping: the count of whoever works the mine falls, not always
        // the current player's.
        releaseclaim(gs, *cell);
        refreshlabour(gs);
        if (gs.orderpanelshown && gs.orders && gs.orders->base.labels.size() > 1) writelabel(gs.orders->base.labels[1], " ");
        redrawmap(gs);
        return;
    }
    if (cell->terrain < 900) {
        refuse("Must Mine Metal");
        return;
    }
    // Having exactly mineworkers free is enough.
    if (workers < mineworkers) {
        refuse("Too many mines");
        return;
    }
    // Raised before refreshlabour, so that the workforce and the info panel are worked out with
    // the new mine counted.
    ++gs.players[p].minesworked;
    refreshlabour(gs);
    // Must be tested before cell->owner is overwritten below. Another's cell needs a mining order
    // and gets claim 2; the player's own cell gets claim 1 at once, with no order.
    if (cellowner(*cell) != p) {
        setminingorder(*g);
        g->work = 'c';
        cell->claim = 2;
        playsfx(31);
    } else {
        cell->claim = 1;
    }
    cell->owner = g->owner;
    deselectorders(gs);
    redrawmap(gs);
}

void foundcityorder(gamestate& gs) {
    unitgroup* g = gs.selgroup;
    if (!g) return;
    mapcell* cell = groupcell(gs, *g);
    if (!cell) return;
    clearorders(*g);
    const int16_t t = cell->terrain;
    if (t == terraincity) {
        refuse("Cannot add city");
        return;
    }
    if (t != 1 && t != 11 && t != 12 && t != 13) {
        refuse("Must build city on open or food grid");
        return;
    }
    if (citynear(gs, *g)) {
        refuse("Cannot build city so close to another");
        return;
    }
    setorders(*g, "b", 1);
    g->work = 'c';
    carryout(gs);
    deselectorders(gs);
}

void diggingorder(gameframe& fr, int32_t order) {
    gamestate& gs = fr.gs;
    unitgroup* g = gs.selgroup;
    if (!g) return;
    // Starts at 0 and stays so when an order is refused. An order that ends in deselectorders sets
    // it to 1 through hideorderpanel, and an unknown order sets it in the default case.
    gs.orderpanelclosed = 0;
    switch (order) {
    case 1: minehere(gs); break;
    case 2: digorder(fr, *g); break;
    case 3: foundcityorder(gs); break;
    case 4:
        clearorders(*g);
        g->work = 'c';
        deselectorders(gs);
        gs.orderpanelclosed = 1;
        break;
    case 5: deselectorders(gs); break;
    default: gs.orderpanelclosed = 1; break;
    }
}

// The hide functions return early on a computer's turn without clearing the shown flags, so both
// are zeroed here as well.
void dropgroupselection(gamestate& gs) {
    gs.selgroup = nullptr;
    if (gs.stackpanelshown) hidestackpanel(gs);
    if (gs.orderpanelshown) hideorderpanel(gs);
    gs.stackpanelshown = gs.orderpanelshown = 0;
}

void stackorder(gameframe& fr, int32_t command) {
    gamestate& gs = fr.gs;
    unitgroup* sel = gs.selgroup;
    if (!sel || !gs.stack) return;
    // Copied now because gs.selgroup is replaced by the panel's result, while the sighting below
    // still needs the place.
    const int level = sel->level, row = sel->row, col = sel->col;
    mapcell* cell = groupcell(gs, *sel);
    if (!cell) return;
    auto groupcount = [&] {
        int n = 0;
        for (cellnode* c = cell->grouplist.get(); c; c = c->next.get()) ++n;
        return n;
    };
    const int before = groupcount();
    // The look of the second group's leader is saved before the panel runs, since a merge can
    // remove that group from the list.
    uint8_t second[4] = {};
    if (before > 1 && cell->grouplist->next->group && cell->grouplist->next->group->firstmember) {
        const groupmember& m = *cell->grouplist->next->group->firstmember;
        second[0] = m.body, second[1] = m.item1, second[2] = m.item2, second[3] = m.item3;
    }
    const int32_t answer = runstackpanel(*gs.stack, gs, command);
    waitbuttonsup(fr.mouse);
    gs.selgroup = gs.stack->resultgroup;
    gs.stackpanelfresh = 1;
    if (answer == 99 || !gs.selgroup) {
        dropgroupselection(gs);
        return;
    }
    const int after = groupcount();
    // Fewer groups than before means a merge. Going from two to one, the saved look is reported
    // with the current player as owner; going from three to two, the group now second in the list
    // supplies both look and owner.
    if (after < before && after > 0) {
        // The watchers learn of the merge from the group they now see.
        const uint8_t* look = second;
        int owner = gs.curplayer;
        uint8_t seen[4];
        if (after > 1 && cell->grouplist->next->group && cell->grouplist->next->group->firstmember) {
            const unitgroup& g2 = *cell->grouplist->next->group;
            const groupmember& m = *g2.firstmember;
            seen[0] = m.body, seen[1] = m.item1, seen[2] = m.item2, seen[3] = m.item3;
            look = seen;
            owner = g2.owner;
        }
        recordsightingof(gs, level, row, col, look, owner, 'v', gs.selgroup->id, 'g');
    }
    // Moves the cell's list cursor to the node of the group that is now selected.
    for (cellnode* c = cell->grouplist.get(); c; c = c->next.get())
        if (c->group == gs.selgroup) cell->listcursor = c;
    redrawmap(gs);
}

void groupkeycommand(gameframe& fr, uint8_t key) {
    gamestate& gs = fr.gs;
    unitgroup* g = gs.selgroup;
    if (!g) return;
    if (g->firstmember && isengineer(g->firstmember->item1)) diggingorder(fr, orderpanelkey(key));
    else stackorder(fr, stackcommandforkey(key));
}

void panelclick(gameframe& fr) {
    gamestate& gs = fr.gs;
    if (!gs.selgroup) return;
    if (gs.orderpanelshown && gs.orders) diggingorder(fr, runorderpanel(*gs.orders));
    else if (gs.stackpanelshown) stackorder(fr, 0);
}

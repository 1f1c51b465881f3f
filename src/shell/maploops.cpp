/*
 * Serves the mouse and keyboard while the pointer is over the map window or a minimap. Each pass
 * of a loop reads the mouse, ends the loop when the pointer is outside, runs the idle work, then
 * takes a waiting key before it looks at the buttons. In the map window a click goes to one of the
 * two click functions, and a result other than 0 ends the loop and becomes its return value. The
 * functions work together through the game state: the view's origin and level, the selected group
 * and the selected city.
 */
#include "shell/maploops.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/sound.h"
#include "rules/mapkeys.h"
#include "shell/cellanim.h"
#include "shell/inputzones.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/mapviewseams.h"
#include "shell/minimap.h"
#include "toolkit/runloop.h"
#include "world/unitgroup.h"

namespace {

constexpr uint8_t tabkey = 9, esckey = 27;

// The bounds themselves do not count: the map window's 10 to 370 takes x from 11 to 369.
struct area {
    int x0, y0, x1, y1;  // strictly inside
    bool holds(const mousestate& m) const { return m.x > x0 && m.x < x1 && m.y > y0 && m.y < y1; }
};
constexpr area mapwindow{10, 10, 370, 370};
constexpr area middlemap{480, 165, 630, 315};
constexpr area uppermap{480, 7, 630, 157};
constexpr area lowermap{480, 323, 630, 473};

void idle() {
    idleanims();
    if (dialogidle.music) dialogidle.music();
    ambientpass();
}

void readmouse(mousestate& m) {
    trackmouse();
    snapmouse(m);
}

// A waiting key: Tab opens the CD panel; keys for the main loop come back,
// the rest go to the map keys. 0 when the loop goes on.
int32_t takekey(gamestate& gs) {
    const uint8_t key = getkey();
    if (key == tabkey && mapviewseams.cdpanel) mapviewseams.cdpanel(gs);
    // A key handed back is never 0, so 0 is free to mean that the loop goes on.
    if (handsback(gs, key)) return key;
    if (mapviewseams.mapcommand) mapviewseams.mapcommand(gs, key);
    else viewkey(gs, key);
    return 0;
}

// Waits, running the idle work, until both buttons are up.
void waitrelease(mousestate& m) {
    // On return m holds the place of the release and both buttons read as up, so a caller must
    // note the pressed button and cell before the call.
    while (m.left || m.right) {
        idleanims();
        readmouse(m);
    }
}

bool cellisownedcity(const gamestate& gs, const mapcell& cell) {
    return cell.terrain == terraincity && cell.owner == gs.curplayer;
}

// The current player's city on the viewed level at the cell: it becomes
// the selected city.
int32_t selectcity(gamestate& gs, int col, int row) {
    // leftclickcell calls this last, even after it has selected a group, so a group wins over a
    // city on the same cell. The player number is checked because it indexes the list heads below.
    if (gs.selgroup || gs.curplayer < 0 || gs.curplayer >= playerslots) return 0;
    if (gs.map[gs.viewlevel][row][col].terrain != terraincity) return 0;
    for (citynode* n = gs.cityhead[gs.curplayer].get(); n; n = n->next.get()) {
        city* c = n->object.get();
        if (c && c->level == gs.viewlevel && c->row == row && c->col == col && c->owner == gs.curplayer) {
            gs.cityselected = 1;
            gs.selcity = c;
            // Not 0, so the map loop ends with the city already set in the game state.
            return pointerleft;
        }
    }
    return 0;
}

}  // namespace

bool handsback(const gamestate& gs, uint8_t key) {
    switch (key) {
    case 'n': case 's': case 'c': case 'g': case 'm': case 'i': case 'r': case 'f': case 't': case 'p': case 'v':
    case 'N': case 'I': case 'M': case 'R': case 'S': case 'F': case 'T': case 'P': case 'V':
        return true;
    // With no group selected these are not handed back and go on to the map keys.
    case 'h': case 'j': case 'k': case ' ': case esckey: case 'H': case 'J': case 'K':
        return gs.selgroup != nullptr;
    default: return false;
    }
}

void viewkey(gamestate& gs, uint8_t key) {
    if (gs.selgroup) return;
    switch (key) {
    // Level 0 and maplevels - 1 are the two ends; a step past either is ignored.
    case 'u': case '-': if (gs.viewlevel > 0) setviewlevel(gs, gs.viewlevel - 1); return;
    case 'd': case '+': if (gs.viewlevel < maplevels - 1) setviewlevel(gs, gs.viewlevel + 1); return;
    default: break;
    }
    int dx = 0, dy = 0;
    if (viewscrollfor(key, dx, dy)) scrollview(gs, dx, dy);
}

// Cells are 36 pixels wide and the window starts at 10: with viewcol 20, x = 200 gives 190 / 36 =
// 5, so column 25. The clamp matters after a drag, when the button may come up outside the window:
// x = 400 would give 10 and is held at 9, the last visible column.
void windowcell(const gamestate& gs, int x, int y, int& col, int& row) {
    col = std::clamp((x - 10) / 36, 0, 9) + gs.viewcol;
    row = std::clamp((y - 10) / 36, 0, 9) + gs.viewrow;
}

// A minimap cell is 2 pixels wide, and 5 cells back from the point puts it in the middle of the
// 10-cell view. With an edge of 480, pixel 500 gives 20 / 2 - 5 = 5, while pixel 484 gives -3 and
// is held at 0.
int minimaporigin(int pixel, int edge) { return std::clamp((pixel - edge) / 2 - 5, 0, viewmax); }

void showgrouppanel(gamestate& gs, const unitgroup& group) {
    if (group.firstmember && isengineer(group.firstmember->item1)) {
        if (mapviewseams.showorderpanel) mapviewseams.showorderpanel(gs);
    } else if (mapviewseams.showstackpanel) {
        mapviewseams.showstackpanel(gs, "unit.dlg");
    }
}

// The selection is cleared before the panels are hidden, so the hiding functions run with no group
// selected. Both flags are reset even when no hiding function is installed.
void endselection(gamestate& gs) {
    gs.selgroup = nullptr;
    if (gs.stackpanelshown && mapviewseams.hidestackpanel) mapviewseams.hidestackpanel(gs);
    if (gs.orderpanelshown && mapviewseams.hideorderpanel) mapviewseams.hideorderpanel(gs);
    gs.stackpanelshown = 0;
    gs.orderpanelshown = 0;
}

// The first match decides: an own city, then an own group, then another owner's groups. A cell
// with none of these gives 0 and the loop goes on; an occupied cell ends the loop even when
// nothing of it may be shown.
int32_t rightclickcell(gamestate& gs, int col, int row) {
    if (!gs.map || !onmap(gs.viewlevel, row, col)) return 0;
    mapcell& cell = gs.map[gs.viewlevel][row][col];
    if (cellisownedcity(gs, cell)) {
        endselection(gs);
        return selectcity(gs, col, row);
    }
    if (!cellhasgroups(cell) || !cell.grouplist->group) return 0;
    const unitgroup* first = cell.grouplist->group;
    if (first->owner == gs.curplayer) {
        gs.enemyview = 0;
        requeststackview(gs, gs.viewlevel, row, col);
        return pointerleft;
    }
    // A player number outside 0 to 4 has no entry in known and is treated as 'n', which shows
    // nothing.
    const uint8_t letter = gs.curplayer >= 0 && gs.curplayer < 5 ? cell.known[gs.curplayer] : 'n';
    if (letter == 'n' || letter == 'm') return pointerleft;
    bool visible = false;
    // One visible group is enough to open the view of the whole cell.
    for (const cellnode* n = cell.grouplist.get(); n && !visible; n = n->next.get())
        visible = n->group && n->group->visibility == 'v';
    if (visible) {
        gs.enemyview = 1;
        requeststackview(gs, gs.viewlevel, row, col);
    }
    return pointerleft;
}

// With a group selected, a click on its own cell ends the selection and a click elsewhere is an
// order to go there. With none selected, a click on an own group selects it. In each case the city
// test comes last, so a click that ends the selection on an own city's cell selects that city at
// once.
int32_t leftclickcell(gamestate& gs, int col, int row) {
    if (!gs.map || !onmap(gs.viewlevel, row, col)) return 0;
    mapcell& cell = gs.map[gs.viewlevel][row][col];
    if (gs.selgroup) {
        if (col == gs.selcol && row == gs.selrow && gs.sellevel == gs.viewlevel) {
            endselection(gs);
        } else {
            unitgroup& g = *gs.selgroup;
            // Set before the path is looked for, and it stays 'c' when no path is found.
            g.work = 'c';
            if (mapviewseams.findpathto && mapviewseams.findpathto(gs, g, gs.viewlevel, row, col)) {
                gs.stackpanelfresh = 1;
                if (mapviewseams.runorders) mapviewseams.runorders(gs);
                drawterrain(gs);
                drawunits(gs);
            } else {
                playsfx(2);
            }
        }
    } else if (cellhasgroups(cell) && cell.grouplist->group && cell.grouplist->group->owner == gs.curplayer) {
        unitgroup* g = cellcurrentgroup(cell);
        // Only an own group may be selected, whatever the cell's cursor holds.
        if (g && g->owner == gs.curplayer) {
            gs.selgroup = g;
            // Picking a group on the map takes its skip mark off.
            g->digflag = 0;
            drawterrain(gs);
            drawunits(gs);
            gs.stackpanelfresh = 1;
            showgrouppanel(gs, *g);
            gs.cityselected = 0;
            gs.selcol = int16_t(col);
            gs.selrow = int16_t(row);
            gs.sellevel = gs.viewlevel;
        }
    } else if (!cellhasgroups(cell)) {
        // Clears the old city choice first; selectcity below sets it again when the empty cell is
        // an own city.
        gs.cityselected = 0;
    }
    return selectcity(gs, col, row);
}

int32_t mapviewinput(gamestate& gs, mousestate& m) {
    for (;;) {
        readmouse(m);
        if (!mapwindow.holds(m)) return pointerleft;
        idle();
        // A waiting key is served before the buttons, and the mouse is read afresh after it.
        if (keywaiting()) {
            if (int32_t k = takekey(gs)) return k;
            continue;
        }
        if (!m.right && !m.left) continue;
        // Noted now, because waitrelease returns only when both buttons are up. With both held,
        // the click counts as a right one.
        const bool right = m.right != 0;
        int col = 0, row = 0, col2 = 0, row2 = 0;
        windowcell(gs, m.x, m.y, col, row);
        waitrelease(m);
        windowcell(gs, m.x, m.y, col2, row2);
        // Releasing over another cell cancels the click.
        if (col2 != col || row2 != row) continue;
        const int32_t r = right ? rightclickcell(gs, col, row) : leftclickcell(gs, col, row);
        if (r) return r;
    }
}

int32_t minimapinput(gamestate& gs, mousestate& m) {
    // No pointer position has these values, so the first pass counts as a move.
    int lastx = -1, lasty = -1;
    for (;;) {
        readmouse(m);
        if (!middlemap.holds(m)) return pointerleft;
        idle();
        if (keywaiting()) {
            if (int32_t k = takekey(gs)) return k;
            continue;
        }
        // The view is redrawn only when the point changes, so holding the button still costs no
        // drawing, while dragging pulls the view along.
        const bool moved = m.x != lastx || m.y != lasty;
        if (m.left && moved && m.x >= 480 && m.x <= 630 && m.y >= 165 && m.y <= 315) {
            gs.viewcol = int16_t(minimaporigin(m.x, minimapx));
            gs.viewrow = int16_t(minimaporigin(m.y, middlemapy));
            drawterrain(gs);
            drawunits(gs);
        }
        lastx = m.x;
        lasty = m.y;
    }
}

namespace {

// Step is -1 for the map of the level above and +1 for the one below. A click moves the view to
// that level and the loop goes on, so further clicks can go on level by level.
int32_t sidemapinput(gamestate& gs, mousestate& m, const area& a, int step) {
    for (;;) {
        readmouse(m);
        if (!a.holds(m)) return pointerleft;
        idle();
        if (keywaiting()) {
            if (int32_t k = takekey(gs)) return k;
            continue;
        }
        if (!m.left) continue;
        // The press gives the target; the release only has to fall within the area to confirm it.
        const int px = m.x, py = m.y;
        while (m.left) readmouse(m);
        if (m.x < a.x0 || m.x > a.x1 || m.y < a.y0 || m.y > a.y1) continue;
        const int level = gs.viewlevel + step;
        // There is no level beyond the first or last, so such a click does nothing.
        if (level < 0 || level >= maplevels) continue;
        // The origin is in place before setviewlevel is called. The two side maps share their left
        // edge but not their top, hence a.y0.
        gs.viewcol = int16_t(minimaporigin(px, minimapx));
        gs.viewrow = int16_t(minimaporigin(py, a.y0));
        setviewlevel(gs, level);
    }
}

}  // namespace

int32_t uppermapinput(gamestate& gs, mousestate& m) { return sidemapinput(gs, m, uppermap, -1); }
int32_t lowermapinput(gamestate& gs, mousestate& m) { return sidemapinput(gs, m, lowermap, +1); }

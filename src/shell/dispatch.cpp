/*
 * Turns keys and screen codes into commands. dispatchcode either maps a code to its key or passes
 * the click to the input of a map or panel, and a key that comes back from a map goes to
 * handlekey, which runs the command. The commands that step through groups, mines and cities keep
 * their place in fr.loop between calls, select the next object and centre the view on it.
 * handlekey's result tells the caller whether the key is used up, and a failed endturn stops the
 * main loop through fr.loop.running.
 */
#include "shell/dispatch.h"

#include <algorithm>

#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timer.h"
#include "platform/sound.h"
#include "platform/warnbox.h"
#include "shell/cellinfocommand.h"
#include "shell/citycommand.h"
#include "shell/commandseams.h"
#include "shell/endturn.h"
#include "shell/grouporders.h"
#include "shell/grouppanels.h"
#include "shell/inputzones.h"
#include "shell/maploops.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/mapviewseams.h"
#include "shell/minecommand.h"
#include "shell/minimap.h"
#include "shell/researchcommand.h"
#include "shell/autosave.h"
#include "shell/savecommands.h"
#include "shell/stackviews.h"
#include "shell/startmenu.h"
#include "toolkit/cdpanel.h"
#include "toolkit/loopmouse.h"
#include "toolkit/questions.h"
#include "toolkit/runloop.h"

namespace {

constexpr uint8_t tab = 9, esc = 27;

// Keys that handlekey gives to the group commands only while a group is selected; otherwise they
// pass on as untaken.
bool groupkey(uint8_t k) {
    return k == 'h' || k == 'H' || k == 'j' || k == 'J' || k == 'k' || k == 'K' || k == ' ' || k == esc;
}

void dropselection(gamestate& gs) {
    gs.selgroup = nullptr;
    gs.stackpanelshown = 0;
    gs.orderpanelshown = 0;
}

}  // namespace

void deselect(gamestate& gs) {
    if (!gs.selgroup) return;
    // Called while selgroup still points at the group; the pointer and the panel flags are cleared
    // afterwards.
    endselection(gs);
    dropselection(gs);
}

// Puts the cell k columns and rows from the view's corner, held at the map's edges: with k = 5,
// column 40 gives viewcol 35 and column 3 gives 0. The corner is set before setviewlevel, so a new
// level comes up at the new place.
void centreview(gamestate& gs, int level, int row, int col, int k) {
    gs.viewcol = int16_t(std::clamp(col - k, 0, viewmax));
    gs.viewrow = int16_t(std::clamp(row - k, 0, viewmax));
    if (level != gs.viewlevel) {
        setviewlevel(gs, level);
    } else {
        drawterrain(gs);
        drawunits(gs);
    }
    drawviewframe(gs, gs.viewcol, gs.viewrow);
}

// Case matters: 'M' runs minecommand and 'm' goes to the next mine, 'S' starts a new spell and 's'
// repeats the last one.
uint8_t keyforcode(int32_t code) {
    switch (code) {
    case 1: return 'M';
    case 2: return 'r';
    case 3: return 'S';
    case 5: return 'n';
    case 6: return 'f';
    case 7: return 'g';
    case 8: return 't';
    case 9: return 'm';
    case 11: return 'c';
    case 12: return 'p';
    case 13: return 'v';
    case 15: return 'i';
    default: return 0;
    }
}

// With needsorders ('c') the search stops only at a group still waiting for orders; without it
// ('g') the next group in the list is taken whatever its state.
void nextgroup(gameframe& fr, bool needsorders) {
    gamestate& gs = fr.gs;
    int p = gs.curplayer;
    groupnode* head = gs.grouphead[p].get();
    if (!head) {
        playsfx(2);
        warnbox("No groups");
        return;
    }
    groupnode* node = head;
    if (!gs.selgroup) {
        // groupcycle only grows here and the walk wraps at the end of the list: with 3 groups a
        // count of 4 reaches the second.
        for (int i = 0; i < fr.loop.groupcycle; ++i) node = node->next ? node->next.get() : head;
        ++fr.loop.groupcycle;
    } else {
        // One pass from the head for the selected group's node.
        groupnode* found = nullptr;
        for (groupnode* n = head; n; n = n->next.get())
            if (n->object.get() == gs.selgroup) found = n;
        node = found ? found : head;
        // Moving on from a group counts as having dealt with it, so the search below does not
        // offer it again.
        if (needsorders && found) found->object->aihandled = 1;
        node = node->next ? node->next.get() : head;
    }
    gs.selgroup = nullptr;
    dropstackpanel(gs);
    droporderpanel(gs);
    gs.stackpanelshown = gs.orderpanelshown = 0;
    if (needsorders) {
        groupnode* hit = nullptr;
        int wraps = 0;
        // Goes once round the list: after the last node it starts again at head, and it ends when
        // it is back at its first node, so groups before that one are found too.
        for (groupnode* n = node; n && wraps < 2;) {
            unitgroup& g = *n->object;
            // Marked while passing, so these groups are skipped in later searches as well, for as
            // long as aihandled stays set.
            if (g.work != 'c' || (g.orderstring && g.orderstring[0] == 'm')) g.aihandled = 1;
            if (!g.aihandled && !g.digflag && g.moves) {
                hit = n;
                break;
            }
            if (n->next) n = n->next.get();
            else n = head, ++wraps;
            if (n == node) break;
        }
        if (!hit) {
            deselect(gs);
            drawterrain(gs);
            drawunits(gs);
            warnbox("No more groups");
            return;
        }
        node = hit;
    }
    unitgroup& g = *node->object;
    gs.selgroup = &g;
    gs.sellevel = g.level, gs.selrow = g.row, gs.selcol = g.col;
    if (onmap(g.level, g.row, g.col)) {
        mapcell& cell = cellat(gs, g.level, g.row, g.col);
        // The cell's current entry must be the selected group, which need not be the first in its
        // list.
        for (cellnode* c = cell.grouplist.get(); c; c = c->next.get())
            if (c->group == &g) cell.listcursor = c;
    }
    centreview(gs, g.level, g.row, g.col, 5);
    showgrouppanel(gs, g);
}

// Searches in the order level, row, column from one past the stored place, then once more from the
// start, so a player's only mine is found again. From level 1, row 74, column 74 the column begins
// at 75, the inner loops run out and the search goes on at level 2, row 0, column 0. pos is
// unchanged when nothing is found.
bool findnextmine(gamestate& gs, int32_t pos[3]) {
    int p = gs.curplayer;
    int level = pos[0], row = pos[1], col = pos[2] + 1;
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (; level < 5; ++level, row = 0, col = 0)
            for (; row < 75; ++row, col = 0)
                for (; col < 75; ++col) {
                    const mapcell& c = cellat(gs, level, row, col);
                    if (c.owner == p && c.terrain > 900) {
                        pos[0] = level, pos[1] = row, pos[2] = col;
                        return true;
                    }
                }
        level = 0, row = 0, col = 0;
    }
    return false;
}

void nextmine(gameframe& fr) {
    gamestate& gs = fr.gs;
    int32_t* pos = fr.loop.metalpos[std::clamp<int>(gs.curplayer, 0, 4)];
    if (!findnextmine(gs, pos)) {
        warnbox("No available metals");
        return;
    }
    // Done only once a mine is found, so the refusal above keeps the selected group.
    deselect(gs);
    gs.sellevel = int16_t(pos[0]), gs.selrow = int16_t(pos[1]), gs.selcol = int16_t(pos[2]);
    centreview(gs, pos[0], pos[1], pos[2], 5);
}

// Sets selcity, which citycommand needs; on false the caller must not open the city dialog.
bool nextcity(gameframe& fr) {
    gamestate& gs = fr.gs;
    deselect(gs);
    citynode* head = gs.cityhead[gs.curplayer].get();
    if (!head) return false;  // no city: nothing to show
    citynode* n = head;
    for (int i = 0; i < fr.loop.citycycle; ++i) n = n->next ? n->next.get() : head;
    ++fr.loop.citycycle;
    city& c = *n->object;
    gs.selcity = &c;
    gs.sellevel = c.level, gs.selrow = c.row, gs.selcol = c.col;
    // With k = 3 the city stands in the window's fourth column, away from the map's edges, and its
    // dialog opens at x = 3 x 36 + 46 = 154.
    centreview(gs, c.level, c.row, c.col, 3);
    return true;
}

void viewchoicecommand(gameframe& fr) {
    gamestate& gs = fr.gs;
    viewdlg& v = fr.view;
    v.base.wantpalette = 0;
    opendialog(v.base);
    int32_t mode = runviewdlg(v);
    waitbuttonsup(fr.mouse);
    // An answer outside 0 to 3 keeps the player's present mode; the maps are redrawn in either
    // case.
    if (mode != 5 && mode >= 0 && mode <= 3) gs.minimapmode[std::clamp<int>(gs.curplayer, 0, 4)] = uint8_t(mode);
    hidedialog(v.base);
    closedialog(v.base);
    drawminimap(gs);
    drawlevelmaps(gs);
    drawviewframe(gs, gs.viewcol, gs.viewrow);
}

// A set mapcommand gets every key; without it viewkey gets the key only while no group is
// selected.
void mapkey(gameframe& fr, uint8_t key) {
    if (mapviewseams.mapcommand) mapviewseams.mapcommand(fr.gs, key);
    else if (!fr.gs.selgroup) viewkey(fr.gs, key);
}

bool handlekey(gameframe& fr, uint8_t key, bool fromloop) {
    gamestate& gs = fr.gs;
    // Tab is acted on only when it does not come from a mouse loop, and it is still returned as
    // untaken.
    if (key == tab && !fromloop) opencdpanel(cdplayer);
    switch (key) {
    case 'c': nextgroup(fr, true); return true;
    case 'g': nextgroup(fr, false); return true;
    case 'm': nextmine(fr); return true;
    case 't': case 'T':
        if (nextcity(fr)) citycommand(fr, true);
        return true;
    case 'r': case 'R': researchcommand(fr); return true;
    case 'i': case 'I': cellinfocommand(fr); return true;
    case 'S':
        castspell(fr.caster, 0);
        return true;
    case 'M': minecommand(fr); return true;
    case 'p': case 'P': controlpanelcommand(fr); return true;
    case 'f': case 'F': filecommand(fr); return true;
    case 'v': case 'V': viewchoicecommand(fr); return true;
    default: break;
    }
    if (key == 's') {
        // The flag is set for the length of this one call, whether or not the spell is cast.
        fr.loop.recast = 1;
        const bool cast = castspell(fr.caster, 1);
        fr.loop.recast = 0;
        // Without a previous spell the key goes on through the other keys
        // to the map keys (it used to stop at the refusal).
        if (cast) return true;
    }
    if (gs.selgroup && groupkey(key)) {
        groupkeycommand(fr, key);
        return true;
    }
    if (key == 'n' || key == 'N') {
        if (!endturn(fr)) fr.loop.running = false;
        return true;
    }
    return fromloop;  // a key from a mouse loop that nothing takes is dropped
}

void dispatchcode(gameframe& fr, int32_t code) {
    gamestate& gs = fr.gs;
    switch (code) {
    case 1: case 2: case 3: case 6: case 7: case 8: case 9: case 11: case 12: case 13: case 15:
        handlekey(fr, keyforcode(code), true);
        return;
    case 5:
        fr.loop.command = 2929;
        handlekey(fr, 'n', true);
        return;
    case codemapwindow:
        // The map input is entered only when a button is down or a key waits.
        if (fr.mouse.left || fr.mouse.right || keywaiting()) {
            uint8_t k = uint8_t(mapviewinput(gs, fr.mouse));
            // Zero and pointerleft are not keys, so they end here.
            if (k && k != pointerleft) handlekey(fr, k, true);
        }
        return;
    case codemiddlemap: case codeuppermap: case codelowermap: {
        int32_t k = code == codemiddlemap ? minimapinput(gs, fr.mouse)
                    : code == codeuppermap ? uppermapinput(gs, fr.mouse)
                                           : lowermapinput(gs, fr.mouse);
        if (k && k != pointerleft) handlekey(fr, uint8_t(k), true);
        return;
    }
    case codecity:
        citycommand(fr, false);
        return;
    case codesliders:
        applymainsliders(gs, fr.sliders, fr.loop.shares);
        return;
    case codeownstack: ownstackview(fr); return;
    case codeenemystack: enemystackview(fr); return;
    case codepanel:
        panelclick(fr);
        return;
    default:
        return;  // 4, 10, 14, 800, 2929: nothing yet
    }
}

/*
 * Decides which group stands for each cell, draws its figure into the view buffer and starts the
 * working animations. drawunits runs the whole pass: figures first, then the selected group's
 * path, then the window goes to the screen, and last the badges, the animation step and the cell
 * mark. It expects the terrain to be in the buffer already, which is why callers run drawterrain
 * before it.
 */
#include "shell/mapunits.h"

#include <algorithm>
#include <cstring>

#include "platform/unitfigure.h"
#include "rules/workforce.h"
#include "shell/cellanim.h"
#include "shell/mappaths.h"
#include "shell/mapview.h"
#include "shell/mapviewseams.h"
#include "shell/viewer.h"

namespace {

// None for a missing table or a number out of range; hit and guard count that as 0, so such an
// item adds no strength.
const itemstat* item(const gamestate& gs, int n) {
    if (!gs.itemtable || n < 0 || n >= itemcount) return nullptr;
    return &gs.itemtable[n];
}

int hit(const itemstat* s) { return s ? s->attack + s->rangedattack : 0; }
int guard(const itemstat* s) { return s ? s->defence : 0; }

}  // namespace

int machineof(int item1) { return item1 == 22 ? 0 : item1 == 42 ? 1 : item1 == 62 ? 2 : -1; }

int magiclevelof(const gamestate& gs, int p) { return std::max<int>(0, highestmagiclevel(gs, p)); }

// Only the first member counts. A wizard with magic level 3 gives 4 x 3 + 1 = 13. For others the
// body and item3 add attack and defence, item1 only attack and item2 only defence.
int groupstrength(const gamestate& gs, const unitgroup& group, int magiclevel) {
    const groupmember* m = group.firstmember.get();
    if (!m) return 0;
    const itemstat* lead = item(gs, m->item1);
    if (lead && lead->itemclass == 12) return 4 * magiclevel + 1;
    int s = hit(item(gs, m->body)) + guard(item(gs, m->body));
    // 0 means no item here, yet it is a valid index into the table, so it must be tested before
    // the lookup.
    if (m->item1) s += hit(item(gs, m->item1));
    if (m->item3) s += hit(item(gs, m->item3)) + guard(item(gs, m->item3));
    if (m->item2) s += guard(item(gs, m->item2));
    return s;
}

unitgroup* strongestgroup(const gamestate& gs, const mapcell& cell, int viewer) {
    if (!cell.grouplist || !cell.grouplist->group) return nullptr;
    // Worked out once, from the first group's owner, and used for all groups of the cell.
    const int z = magiclevelof(gs, cell.grouplist->group->owner);
    unitgroup* best = nullptr;
    unitgroup* firstvisible = nullptr;
    int beststrength = 0;
    // The viewer's own hidden groups count as visible; nothing is changed.
    for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
        unitgroup* g = n->group;
        if (!g) continue;
        bool visible = g->visibility == 'v' ||
                       (g->owner == viewer && (g->visibility == 'i' || g->visibility == 't'));
        if (!visible) continue;
        if (!firstvisible) firstvisible = g;
        int s = groupstrength(gs, *g, z);
        // On equal strength the higher first item wins, and otherwise the earlier group stays.
        // Strength 0 never gets past this test, so best may remain empty.
        if (s > beststrength) {
            best = g;
            beststrength = s;
        } else if (best && s == beststrength && g->firstmember && best->firstmember &&
                   g->firstmember->item1 > best->firstmember->item1) {
            best = g;
        }
    }
    // Groups of no strength used to vanish from the map: show the first.
    return best ? best : firstvisible;
}

int stackcolourat(const gamestate& gs, int level, int row, int col) {
    if (!gs.map || !onmap(level, row, col)) return 10;
    for (const cellnode* n = gs.map[level][row][col].grouplist.get(); n; n = n->next.get())
        if (n->group && n->group->visibility == 'v') return raceof(gs, n->group->owner);
    return 10;
}

int rotorset(char d, int k) {
    int set = setrotor0;
    // Each direction has three sets, one per machine, and '5' is no direction, so the digits above
    // it move down by one: '4' starts at 3 x 3 = 9 and '6' at 3 x 4 = 12 past setrotor0.
    if (d >= '1' && d <= '4') set = setrotor0 + 3 * (d - '1');
    else if (d >= '6' && d <= '9') set = setrotor0 + 3 * (d - '2');
    else if (d == 'd') set = 38;
    else if (d == 'u') set = 41;
    // A k of -1, no machine, takes the first of the three.
    return set + std::max(k, 0);
}

void startworkanims(gamestate& gs, const mapcell& cell, unitgroup& group, int col, int row) {
    if (!inwindow(gs, col, row) || !group.orderstring || group.orderlength == 0) return;
    const char* orders = group.orderstring.get();
    // The search stays within orderlength even if the string has no ending zero there.
    const size_t length = strnlen(orders, group.orderlength);
    const groupmember* m = group.firstmember.get();
    const char* x = static_cast<const char*>(std::memchr(orders, 'x', length));
    if (m && machineof(m->item1) >= 0 && x) {
        // The selected group digs the way it faces; any other takes the letter after its first
        // 'x', or 0 when the 'x' comes last.
        char d = &group == gs.selgroup ? char(group.facing) : (x + 1 < orders + length ? x[1] : 0);
        bool run = true;
        if (&group != gs.selgroup && iscomputer(gs, group.owner) && mapviewseams.digallowed)
            run = mapviewseams.digallowed(gs, group, d);
        const unitgroup* first = cell.grouplist ? cell.grouplist->group : nullptr;
        int k = first && first->firstmember ? machineof(first->firstmember->item1) : -1;
        if (run) startcellanim(col - gs.viewcol, row - gs.viewrow, rotorset(d, k));
    }
    // Only a 'b' that is the very next order starts the building animation.
    if (orders[0] == 'b') startcellanim(col - gs.viewcol, row - gs.viewrow, setbuild);
}

void drawunits(gamestate& gs) {
    if (hiddencomputerturn(gs) || !gs.map || !gs.viewbuf) return;
    cursorhidden hidden;
    viewerswap swap(gs);
    const int viewer = gs.curplayer;
    uint8_t* oldbuf = drawbuf;
    const int32_t oldw = drawwidth, oldh = drawheight;
    drawbuf = gs.viewbuf.get();
    drawwidth = drawheight = viewbufsize;
    cellrange range = viewrange(gs);
    bool selinwindow = false;
    for (int r = range.row0; r <= range.row1; ++r) {
        for (int c = range.col0; c <= range.col1; ++c) {
            mapcell& cell = gs.map[gs.viewlevel][r][c];
            if (!cellhasgroups(cell) || !cell.grouplist->group) continue;
            const int x = bufferx(gs, c), y = buffery(gs, r);
            unitgroup* first = cell.grouplist->group;
            // The selected group is shown in place of the strongest one, but only where the cell's
            // cursor points at it.
            if (gs.selgroup && first->owner == viewer && cell.listcursor &&
                cell.listcursor->group == gs.selgroup) {
                drawgroup(*gs.selgroup, x, y, uint32_t(raceof(gs, gs.selgroup->owner)));
                startworkanims(gs, cell, *gs.selgroup, c, r);
                if (inwindow(gs, c, r)) selinwindow = true;
                continue;
            }
            if (!showsunits(knownby(cell, viewer))) continue;
            unitgroup* shown = strongestgroup(gs, cell, viewer);
            // With noblit set, the selected group is left out of the picture.
            if (!shown || (gs.noblit && shown == gs.selgroup)) continue;
            startworkanims(gs, cell, *shown, c, r);
            drawgroup(*shown, x, y, uint32_t(raceof(gs, shown->owner)));
        }
    }
    unitgroup* sel = gs.selgroup;
    if (sel && sel->orderstring && ishumanplayer(gs, gs.curplayer)) {
        if (sel->moves == 0) drawpath(gs);
        if (sel->orderlength > 2 && sel->work != 'c') drawpath(gs);
    }
    // Restored before anything goes to the screen, since other drawing shares these globals.
    drawbuf = oldbuf;
    drawwidth = oldw;
    drawheight = oldh;
    if (!gs.noblit && !scrolling) putwindow(gs);
    // viewanims has 10 entries to a row, one per window cell: row 2, column 3 of the window is
    // entry 23.
    if (sel && sel->level == gs.viewlevel && inwindow(gs, sel->col, sel->row))
        viewanims[(sel->row - gs.viewrow) * 10 + (sel->col - gs.viewcol)].badge = 1;
    int rc = 0, rr = 0;
    if (gs.replaying && mapviewseams.replaycell && mapviewseams.replaycell(gs, rc, rr) && inwindow(gs, rc, rr))
        viewanims[(rr - gs.viewrow) * 10 + (rc - gs.viewcol)].badge = 1;
    stepviewanims();
    // The flag holds for one call only.
    gs.noblit = 0;
    // The mark is placed in screen coordinates, where the window starts at 10, not in the
    // buffer's, so it must follow putwindow or the window would cover it.
    if (sel && selinwindow && !scrolling)
        drawcellmark((sel->col - gs.viewcol) * 36 + 10, (sel->row - gs.viewrow) * 36 + 10);
}

/*
 * Shows a unit figure walking from one cell to the next over a small backdrop that holds both
 * cells and their surroundings. Both entry points get the backdrop's place from stepbackdrop, cut
 * it to the window, fill figureback with it and hand it to animatemove. animstep copies the ground
 * from the map-view buffer, while animgroupstep paints it anew without the moving group.
 * figureforstep chooses the pictures for both.
 */
#include "shell/moveanim.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"
#include "platform/unitfigure.h"
#include "shell/cellpainter.h"
#include "shell/floorgrid.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/viewer.h"

namespace {

// dc and dr lead from the start cell to the backdrop's top-left cell, and w and h are its size in
// cells. Directions lie as on a numeric keypad: '6' covers columns col - 1 to col + 2, the start,
// the target and a cell on either side.
struct backdropshape {
    char direction;
    int dc, dr, w, h;
};
constexpr backdropshape shapes[] = {
    {'1', -2, -1, 4, 4}, {'2', -1, -1, 3, 4}, {'3', -1, -1, 4, 4}, {'4', -2, -1, 4, 3},
    {'6', -1, -1, 4, 3}, {'7', -2, -2, 4, 4}, {'8', -1, -2, 3, 4}, {'9', -1, -2, 4, 4},
};

int digframe(char d) {
    if (d == 'd') return 24;
    if (d == 'u') return 27;
    if (d >= '1' && d <= '4') return 3 * (d - '1');
    // Direction '5' does not exist, so the later digits move down one place: '4' gives 9 and '6'
    // gives 12.
    if (d >= '6' && d <= '9') return 3 * (d - '2');
    return 0;
}

// Trims a run of cells to lo..hi. A run of 4 from 3, held to 5..14, becomes 2 from 5. A run wholly
// outside ends with a size of 0 or less, which the callers test for.
void cut(int& first, int& size, int lo, int hi) {
    if (first < lo) {
        size -= lo - first;
        first = lo;
    }
    if (first + size - 1 > hi) size = hi - first + 1;
}

// The part of a backdrop that lies in the map window: a figure stepping
// near the window's edge is not drawn over the panels beside it.
bool cuttowindow(const gamestate& gs, backdroprect& b) {
    cut(b.col, b.width, gs.viewcol, gs.viewcol + viewcells - 1);
    cut(b.row, b.height, gs.viewrow, gs.viewrow + viewcells - 1);
    return b.width > 0 && b.height > 0;
}

// Where a backdrop goes on the screen: its own top-left cell. (Put at the
// start cell, as the step once was, it stood one or two cells too far right
// and down, and left a strip of map beside the window.)
int screenx(const gamestate& gs, const backdroprect& b) { return (b.col - gs.viewcol) * cellpixels + windowx; }
int screeny(const gamestate& gs, const backdroprect& b) { return (b.row - gs.viewrow) * cellpixels + windowy; }

}  // namespace

// The two cuts follow one another, first to the map and then, if asked, to the buffer. An unlisted
// direction such as 'u' or 'd' leaves out untouched.
bool stepbackdrop(const gamestate& gs, int col, int row, char direction, backdroprect& out, bool cuttobuffer) {
    for (const auto& s : shapes) {
        if (s.direction != direction) continue;
        out = {col + s.dc, row + s.dr, s.w, s.h};
        cut(out.col, out.width, 0, mapcols - 1);
        cut(out.row, out.height, 0, maprows - 1);
        if (cuttobuffer) {
            // Only the cells the map-view buffer holds can be copied.
            cellrange r = viewrange(gs);
            cut(out.col, out.width, r.col0, r.col1);
            cut(out.row, out.height, r.row0, r.row1);
        }
        return out.width > 0 && out.height > 0;
    }
    return false;
}

stepfigure figureforstep(int body, int item1, int item2, int item3, char direction) {
    const int k = machineof(item1);
    // A machine is drawn as one picture that depends on its direction, without a body: k = 0 going
    // '6' gives 312.
    if (k >= 0) return {figurenone, 300 + k + digframe(direction), figurenone, figurenone, 0};
    if ((item1 >= 19 && item1 <= 21) || (item1 >= 37 && item1 <= 41) || (item1 >= 57 && item1 <= 61))
        return {figurenone, item1, figurenone, figurenone, 0x10000000u};
    // An empty item slot holds 0, which has to become figurenone before it is used as a figure.
    auto slot = [](int v) { return v ? v : figurenone; };
    return {body, slot(item1), slot(item2), slot(item3), 0};
}

// The buffer is copied as it stands, so it must already hold the ground and units for the current
// origin.
void animstep(gamestate& gs, int body, int item1, int item2, int item3, int col, int row, char direction,
              uint32_t colourflags, uint8_t visibility) {
    if (!gs.viewbuf || !figureback) return;
    cursorhidden hidden;
    backdroprect b;
    if (!stepbackdrop(gs, col, row, direction, b, true) || !cuttowindow(gs, b)) return;
    // Lines are packed to the width of the cut backdrop, and animatemove is given that same width.
    const int pitch = b.width * 36;
    for (int y = 0; y < b.height * 36; ++y) {
        const uint8_t* from = gs.viewbuf.get() + size_t(buffery(gs, b.row) + y) * viewbufsize + size_t(bufferx(gs, b.col));
        std::memcpy(figureback + size_t(y) * size_t(pitch), from, size_t(pitch));
    }
    uint32_t flags = colourflags;
    if (visibility == 'i') flags += 0x100;
    stepfigure f = figureforstep(body, item1, item2, item3, direction);
    // The start offset is counted from the cut backdrop. An uncut step '4' begins 72 pixels in,
    // because its backdrop starts two columns to the left.
    animatemove(f.body, f.item1, f.item2, f.item3, screenx(gs, b), screeny(gs, b), direction, b.width * 36,
                b.height * 36, (col - b.col) * 36, (row - b.row) * 36, flags | f.flags);
    for (int i = 0; i < 11; ++i) syncretrace();
}

void animgroupstep(gamestate& gs, char direction) {
    unitgroup* g = gs.selgroup;
    if (!g || !g->firstmember || !gs.map || !figureback) return;
    cursorhidden hidden;
    const int col = g->col, row = g->row;
    backdroprect b;
    // The ground is painted here and not copied, so the buffer's limits do not apply; the window's
    // still do.
    if (!stepbackdrop(gs, col, row, direction, b, false) || !cuttowindow(gs, b)) return;
    if (gridseed != gs.floorseed[gs.viewlevel]) makefloorgrid(gs.floorseed[gs.viewlevel]);
    paintarea a;
    a.buffer = figureback;
    a.width = b.width * 36;
    a.height = b.height * 36;
    a.origincol = b.col;
    a.originrow = b.row;
    // Cells one beyond the backdrop are painted as well, held to the map, so whatever they draw
    // across their border is included.
    a.col0 = std::max(b.col - 1, 0);
    a.col1 = std::min(b.col + b.width, mapcols - 1);
    a.row0 = std::max(b.row - 1, 0);
    a.row1 = std::min(b.row + b.height, maprows - 1);
    std::memset(figureback, 0, size_t(a.width) * size_t(a.height));
    paintrules rules;
    rules.fastfog = false;
    paintcells(gs, a, rules, gs.curplayer);
    // The drawing target is global. It points at the backdrop while the standing groups are drawn
    // and must be put back before anything else draws.
    uint8_t* oldbuf = drawbuf;
    const int32_t oldw = drawwidth, oldh = drawheight;
    drawbuf = figureback;
    drawwidth = a.width;
    drawheight = a.height;
    for (int r = a.row0; r <= a.row1; ++r) {
        for (int c = a.col0; c <= a.col1; ++c) {
            mapcell& cell = gs.map[gs.viewlevel][r][c];
            if (knownby(cell, gs.curplayer) != 'c' || !cellhasgroups(cell)) continue;
            unitgroup* shown = nullptr;
            // The moving group must not also stand in its old cell. If it heads the list, the next
            // group is shown; if it is the strongest further down, nothing is.
            if (cell.grouplist->group == g) shown = cell.grouplist->next ? cell.grouplist->next->group : nullptr;
            else shown = strongestgroup(gs, cell, gs.curplayer);
            if (shown && shown != g) drawgroup(*shown, cellx(a, c), celly(a, r), uint32_t(raceof(gs, shown->owner)));
        }
    }
    drawbuf = oldbuf;
    drawwidth = oldw;
    drawheight = oldh;
    const groupmember& m = *g->firstmember;
    // A machine's picture follows its stored facing, while the path of the movement still follows
    // direction.
    const char facing = machineof(m.item1) >= 0 ? char(g->facing) : direction;
    stepfigure f = figureforstep(m.body, m.item1, m.item2, m.item3, facing);
    uint32_t flags = uint32_t(raceof(gs, g->owner)) | f.flags;
    if (g->visibility == 'i') flags += 0x100;
    animatemove(f.body, f.item1, f.item2, f.item3, screenx(gs, b), screeny(gs, b), direction, a.width, a.height,
                (col - b.col) * 36, (row - b.row) * 36, flags);
    if (gs.fromowner != 10 && onmap(g->level, g->row, g->col)) {
        mapcell& cell = gs.map[g->level][g->row][g->col];
        // Leaves the cell's cursor on the moving group's own node; if the group is not in the
        // list, the cursor stays as it was.
        for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
            if (n->group == g) cell.listcursor = n;
    }
}

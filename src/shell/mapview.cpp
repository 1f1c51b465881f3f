/*
 * Paints the ground around the view origin into an off-screen buffer and copies a window of it to
 * the screen. drawterrain holds the origin to its range, paints the cells, restarts their
 * animations and moves the minimap frame, then drawunits completes the picture. scrollview changes
 * the origin and, when slidesfor agrees, moves the copied rectangle over the newly painted buffer
 * before a last full redraw. The origin and level live in the game state, so whoever changes them
 * has to redraw afterwards.
 */
#include "shell/mapview.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"
#include "shell/cellanim.h"
#include "shell/cellpainter.h"
#include "shell/floorgrid.h"
#include "shell/mainview.h"
#include "shell/mapunits.h"
#include "shell/minimap.h"
#include "shell/terrainclass.h"
#include "shell/viewer.h"

uint8_t scrolling = 0;
uint8_t edgescroll = 0;
uint8_t slideallowed = 1;
int32_t scrolltimer = -1;

// One spare cell is added on each side except where the map ends. Origin 0 gives 0 to 10, origin 5
// gives 4 to 15, and origin 65 gives 64 to 74.
cellrange viewrange(const gamestate& gs) {
    cellrange r;
    r.col0 = gs.viewcol == 0 ? 0 : gs.viewcol - 1;
    r.col1 = gs.viewcol >= viewmax ? gs.viewcol + 9 : gs.viewcol + 10;
    r.row0 = gs.viewrow == 0 ? 0 : gs.viewrow - 1;
    r.row1 = gs.viewrow >= viewmax ? gs.viewrow + 9 : gs.viewrow + 10;
    return r;
}

void clampview(gamestate& gs) {
    gs.viewcol = int16_t(std::clamp<int>(gs.viewcol, 0, viewmax));
    gs.viewrow = int16_t(std::clamp<int>(gs.viewrow, 0, viewmax));
    gs.viewlevel = int16_t(std::clamp<int>(gs.viewlevel, 0, maplevels - 1));
}

namespace {

// The animation a known cell of the window runs, or -1.
int cellanimset(const gamestate& gs, const mapcell& cell) {
    // Three neighbouring terrain values share one set, so 918 gives setbelt0 + 1. A claim of 1 on
    // other terrain falls through to the city test below.
    if (cell.claim == 1) {
        if (cell.terrain >= 914 && cell.terrain <= 916) return setbelt0;
        if (cell.terrain >= 917 && cell.terrain <= 919) return setbelt0 + 1;
        if (cell.terrain >= 920 && cell.terrain <= 922) return setbelt0 + 2;
    }
    if (cell.claim == 2) return setpick;
    if (cell.terrain == terraincity) {
        // The slot after the last player counts as white here, like the values from noowner up, so
        // raceof is not asked about them.
        if (cell.owner == gs.nplayers || cell.owner >= noowner) return setwhite;
        return setbanner0 + raceof(gs, cell.owner);
    }
    return -1;
}

}  // namespace

void drawterrain(gamestate& gs) {
    if (hiddencomputerturn(gs) || !gs.map || !gs.viewbuf) return;
    clampview(gs);
    if (gridseed != gs.floorseed[gs.viewlevel]) makefloorgrid(gs.floorseed[gs.viewlevel]);
    viewerswap swap(gs);
    const int viewer = gs.curplayer;
    cellrange range = viewrange(gs);
    clearviewanims();
    paintarea a;
    a.buffer = gs.viewbuf.get();
    a.width = a.height = viewbufsize;
    // Buffer column 0 is the spare cell, so the origin is -1 when viewcol is 0. This agrees with
    // bufferx, which puts viewcol at pixel 36.
    a.origincol = gs.viewcol - 1;
    a.originrow = gs.viewrow - 1;
    a.col0 = range.col0, a.col1 = range.col1, a.row0 = range.row0, a.row1 = range.row1;
    paintcells(gs, a, paintrules{}, viewer);
    for (int r = range.row0; r <= range.row1; ++r) {
        for (int c = range.col0; c <= range.col1; ++c) {
            const mapcell& cell = gs.map[gs.viewlevel][r][c];
            // Spare cells are painted but get no animation, since animation places count from the
            // window's corner and run from 0 to 9.
            if (!inwindow(gs, c, r) || !showsground(knownby(cell, viewer))) continue;
            int set = cellanimset(gs, cell);
            if (set >= 0) startcellanim(c - gs.viewcol, r - gs.viewrow, set);
        }
    }
    cursorhidden hidden;
    drawviewframe(gs, gs.viewcol, gs.viewrow);
}

void putwindow(gamestate& gs) {
    if (!gs.viewbuf) return;
    // Skips the spare row and column, 36 * 432 + 36 bytes. The last argument below is the 72 bytes
    // from the end of one window line to the start of the next.
    const uint8_t* from = gs.viewbuf.get() + cellpixels * viewbufsize + cellpixels;
    blitsubrect(from, windowsize, windowsize, windowx, windowy, viewbufsize - windowsize);
}

void scrollview(gamestate& gs, int dx, int dy) {
    const int oldcol = gs.viewcol, oldrow = gs.viewrow;
    gs.viewcol = int16_t(std::clamp(oldcol + dx, 0, viewmax));
    gs.viewrow = int16_t(std::clamp(oldrow + dy, 0, viewmax));
    // The new origin is kept even though nothing is drawn for a computer's group that is not
    // visible.
    if (iscomputer(gs, gs.curplayer) && gs.selgroup && gs.selgroup->visibility != 'v') return;
    cursorhidden hidden;
    if (slidesfor(gs, dx, dy) && gs.viewbuf && !hiddencomputerturn(gs)) {
        // A step of 9 shows five pictures (0, 9, 18, 27, 36) and a step of 18 shows three, so a
        // key on its third repeat scrolls faster.
        const int step = keyrepeats() == 3 ? 18 : 9;
        drawterrain(gs);
        scrolling = 1;
        drawunits(gs);
        scrolling = 0;
        // An axis that did not move, perhaps because the clamp held it, starts at its end position
        // and stays still.
        int m = gs.viewcol == oldcol ? 36 : 0;
        int l = gs.viewrow == oldrow ? 36 : 0;
        if (scrolltimer < 0) scrolltimer = newtimer(1);
        resettimer(scrolltimer);
        while (m <= 36 || l <= 36) {
            // The axis that is done keeps being stepped with the other one, so it is pulled back
            // to 36 here.
            m = std::min(m, 36);
            l = std::min(l, 36);
            drawviewanims();
            waitexpiry(scrolltimer);
            // With dx 1 the column runs from 0 up to 36, with dx -1 from 72 down to 36. At 72 the
            // window still ends exactly at the buffer's edge, 72 + 360 = 432.
            const int row = 36 - dy * (36 - l), col = 36 - dx * (36 - m);
            const uint8_t* from = gs.viewbuf.get() + row * viewbufsize + col;
            blitsubrect(from, windowsize, windowsize, windowx, windowy, viewbufsize - windowsize);
            m += step;
            l += step;
        }
    }
    drawterrain(gs);
    drawunits(gs);
}

bool slidesfor(const gamestate& gs, int dx, int dy) {
    const bool samekeyheld = lastkey() == prevkey() && keyrepeats() >= 4;
    // A slide moves one cell; longer steps only jump (they used to slide
    // from outside the buffer).
    const bool onecell = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
    return ((!gs.selgroup && slideallowed) || edgescroll) && !samekeyheld && onecell;
}

void setviewlevel(gamestate& gs, int level) {
    // The level is stored for a computer player too, but the screen is left alone.
    gs.viewlevel = int16_t(std::clamp(level, 0, maplevels - 1));
    if (iscomputer(gs, gs.curplayer)) return;
    makefloorgrid(gs.floorseed[gs.viewlevel]);
    writelevellabel(gs);
    drawlevelmaps(gs);
    drawminimap(gs);
    drawterrain(gs);
    drawunits(gs);
}

namespace {

void slidestep() {
    stepviewanims();
    cyclemarkcolours();
}

}  // namespace

void installmapview() {
    worldseams.terraincolour = cellterraincolour;
    moveanimhighlight = [](int32_t x, int32_t y, uint8_t* buffer, int32_t width, int32_t height) {
        drawcellmarkclip(x, y, buffer, width, height);
    };
    moveanimstep = slidestep;
}

void resetmapviewfortest() {
    scrolling = 0;
    edgescroll = 0;
    slideallowed = 1;
    // A negative value makes the next slide take a timer again.
    scrolltimer = -1;
    resetfloorgrid();
}

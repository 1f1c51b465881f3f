/*
 * Paints cells of the viewed level into buffers other than the map view's. Ground, tiles and fog
 * come from paintcells; figures come from drawgroup, which draws into the shared drawbuf, so that
 * is pointed at the picture and put back afterwards. The city animation builds on such a picture:
 * it lays each frame over a saved copy and blits the result to the screen.
 */
#include "shell/mappictures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/spriteset.h"
#include "platform/unitfigure.h"
#include "shell/cellpainter.h"
#include "shell/floorgrid.h"
#include "shell/mapsprites.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/mapviewseams.h"
#include "shell/viewer.h"

namespace {

// Cuts [first, first + size) to the window's cells [origin, origin + 10).
void cuttowindow(int& first, int& size, int origin) {
    // With origin 20, first 19 and size 4 become first 20 and size 3.
    if (first < origin) {
        size -= origin - first;
        first = origin;
    }
    // With origin 20, first 28 and size 4 leave size 2. A rectangle wholly outside ends with a
    // size of 0 or less, which the caller must test.
    if (first + size > origin + viewcells) size = origin + viewcells - first;
}

}  // namespace

std::unique_ptr<uint8_t[]> drawregion(gamestate& gs, int specialcol, int specialrow, int& width, int& height,
                                      int& firstcol, int& firstrow, int mode) {
    if (!gs.map) return nullptr;
    viewerswap swap(gs);
    // Read while the swap is in force; the swap lasts until the function returns.
    const int viewer = gs.curplayer;
    makefloorgrid(gs.floorseed[gs.viewlevel]);
    cuttowindow(firstcol, width, gs.viewcol);
    cuttowindow(firstrow, height, gs.viewrow);
    // Nothing left of the rectangle: no picture.
    if (width <= 0 || height <= 0) return nullptr;
    // A cell's picture takes 36 x 36 = 1296 bytes, so 1944 leaves half as much again behind the
    // picture. The buffer starts zeroed.
    const size_t bytes = size_t(width) * size_t(height) * 1944;
    std::unique_ptr<uint8_t[]> pic(new (std::nothrow) uint8_t[bytes]());
    if (!pic) return nullptr;
    paintarea a;
    a.buffer = pic.get();
    a.width = width * 36;
    a.height = height * 36;
    a.origincol = firstcol;
    a.originrow = firstrow;
    // The cells painted reach one beyond the picture on each side, as far as the map goes:
    // firstcol 20 and width 3 paint columns 19 to 23.
    a.col0 = std::max(firstcol - 1, 0);
    a.col1 = std::min(firstcol + width, mapcols - 1);
    a.row0 = std::max(firstrow - 1, 0);
    a.row1 = std::min(firstrow + height, maprows - 1);
    paintrules rules;
    rules.floorsalways = true;
    rules.rockrule = false;
    rules.fastfog = false;
    if (mode == 2) rules.notilecol = specialcol, rules.notilerow = specialrow;
    paintcells(gs, a, rules, viewer);
    // The old target is kept because other drawing shares these globals; no return may come
    // between here and the restore.
    uint8_t* oldbuf = drawbuf;
    const int32_t oldw = drawwidth, oldh = drawheight;
    drawbuf = a.buffer;
    drawwidth = a.width;
    drawheight = a.height;
    for (int r = a.row0; r <= a.row1; ++r) {
        for (int c = a.col0; c <= a.col1; ++c) {
            mapcell& cell = gs.map[gs.viewlevel][r][c];
            if (!cellhasgroups(cell) || !cell.grouplist->group) continue;
            if ((mode == 1 || mode == 2) && c == specialcol && r == specialrow) continue;
            const int x = cellx(a, c), y = celly(a, r);
            // On an own cell the current group is drawn first, and the strongest visible one may
            // go over it. The selected group is left out of that second drawing.
            if (cell.grouplist->group->owner == viewer) {
                if (unitgroup* cur = cellcurrentgroup(cell))
                    drawgroup(*cur, x, y, uint32_t(raceof(gs, cur->owner)));
            }
            if (showsunits(knownby(cell, viewer))) {
                unitgroup* shown = strongestgroup(gs, cell, viewer);
                if (shown && shown != gs.selgroup) drawgroup(*shown, x, y, uint32_t(raceof(gs, shown->owner)));
            }
        }
    }
    if (mapviewseams.drawsightings)
        mapviewseams.drawsightings(gs, a.col0, a.col1, a.row0, a.row1, a.origincol, a.originrow);
    drawbuf = oldbuf;
    drawwidth = oldw;
    drawheight = oldh;
    return pic;
}

void drawspellarea(gamestate& gs, uint8_t* target, int side, int radius, int col, int row) {
    if (!gs.map || !target) return;
    viewerswap swap(gs);
    const int viewer = gs.curplayer;
    // The floor grid is shared, so it is made again only when it belongs to another seed.
    if (gridseed != gs.floorseed[gs.viewlevel]) makefloorgrid(gs.floorseed[gs.viewlevel]);
    // Three limits meet here: the window, the radius and the map. With viewcol 20, column 21 and
    // radius 3, the columns run from 20 to 24, 5 cells or 180 pixels.
    int c0 = std::max({int(gs.viewcol), col - radius, 0});
    int c1 = std::min({gs.viewcol + viewcells - 1, col + radius, mapcols - 1});
    int r0 = std::max({int(gs.viewrow), row - radius, 0});
    int r1 = std::min({gs.viewrow + viewcells - 1, row + radius, maprows - 1});
    if (c1 < c0 || r1 < r0) {
        // Zeros replace the record of an earlier area; the target is left untouched.
        std::fill(std::begin(gs.spellarea), std::end(gs.spellarea), int16_t(0));
        return;
    }
    paintarea a;
    a.buffer = target;
    // The picture is side x side at most: the area is clipped to it (the
    // floors' extra row below the area used to run past the buffer).
    a.width = std::min((c1 - c0 + 1) * 36, side);
    a.height = std::min((r1 - r0 + 1) * 36, side);
    a.origincol = c0;
    a.originrow = r0;
    a.col0 = c0, a.col1 = c1, a.row0 = r0, a.row1 = std::min(r1 + 1, maprows - 1);
    // Two passes: the ground and tiles with no fog at all, then fog alone from the cells around
    // the area.
    paintrules ground;
    ground.floorsalways = true;
    ground.rockrule = false;
    ground.tilesalways = true;
    ground.nofog = true;
    paintcells(gs, a, ground, viewer);
    // Fog only on the ring around the area, clipped.
    paintarea ring = a;
    ring.col0 = std::max(c0 - 1, 0);
    ring.col1 = std::min(c1 + 1, mapcols - 1);
    ring.row0 = std::max(r0 - 1, 0);
    ring.row1 = std::min(r1 + 1, maprows - 1);
    paintrules fog;
    fog.nofloors = fog.notiles = true;
    fog.fastfog = false;
    fog.fogringonly = true;
    fog.ringcol0 = c0, fog.ringcol1 = c1, fog.ringrow0 = r0, fog.ringrow1 = r1;
    paintcells(gs, ring, fog, viewer);
    // Width and height in pixels, then the screen corner: a first column one past viewcol gives 36
    // + 10 = 46.
    gs.spellarea[0] = int16_t((c1 - c0 + 1) * 36);
    gs.spellarea[1] = int16_t((r1 - r0 + 1) * 36);
    gs.spellarea[2] = int16_t((c0 - gs.viewcol) * 36 + 10);
    gs.spellarea[3] = int16_t((r0 - gs.viewrow) * 36 + 10);
}

void animcitysize(gamestate& gs, int col, int row, int oldsize, int newsize) {
    // The city stands in the second column and second row of the rectangle. drawregion may cut
    // these values, so they are used only as it returns them.
    int width = 4, height = 3, firstcol = col - 1, firstrow = row - 1;
    std::unique_ptr<uint8_t[]> pic = drawregion(gs, col, row, width, height, firstcol, firstrow, 2);
    if (!pic) return;
    const int w = width * 36, h = height * 36;
    // A clean copy of the background; without it each frame would be drawn over the one before.
    std::vector<uint8_t> back(pic.get(), pic.get() + size_t(w) * size_t(h));
    // The city cell's corner in the picture.
    const int cx = (col - firstcol) * 36, cy = (row - firstrow) * 36;
    const int sx = (firstcol - gs.viewcol) * 36 + 10, sy = (firstrow - gs.viewrow) * 36 + 10;
    auto play = [&](int size, bool forward) {
        char name[32];
        std::snprintf(name, sizeof name, "anim\\city%d.spr", size);
        std::vector<spriteframe> frames;
        if (!loadsprites(name, frames)) return false;
        const int n = int(frames.size());
        for (int i = 0; i < n; ++i) {
            // Backwards, frame i of n is n - 1 - i: of 5 frames, 4 comes first and 0 last.
            const spriteframe& f = frames[size_t(forward ? i : n - 1 - i)];
            std::memcpy(pic.get(), back.data(), back.size());
            // The frames stand at (36,36) of a 144 x 108 picture, with offsets.
            if (!f.data.empty())
                blitsprite(f.data.data(), f.w, f.h, pic.get(), cx + f.x, cy + f.y, w, h);
            // Four retraces per frame set the pace of the animation.
            for (int k = 0; k < 4; ++k) syncretrace();
            blitrect(pic.get(), w, h, sx, sy);
        }
        freesprites(frames);
        return true;
    };
    cursorhidden hidden;
    // The old size runs backwards, then the new one forwards. If the old set cannot be loaded the
    // new one is not played; with equal sizes only the forward run takes place.
    if (oldsize != newsize && !play(oldsize, false)) return;
    play(newsize, true);
}

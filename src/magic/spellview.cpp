/*
 * Answers who casts and who may watch a spell, records map events for the watchers, and moves the
 * view and paints map pictures for the spell routines. A picture starts in drawaround or
 * drawwholeview, may get a figure from drawgroupinto, and reaches the screen through putregion or
 * a circle reveal. A region's screen corner is worked out from the current view origin each time
 * it is asked for, so the view has to be moved before the picture is fetched and must stay put
 * until it is shown.
 */
#include "magic/spellview.h"

#include <algorithm>
#include <cstdio>

#include "magic/magicseams.h"
#include "platform/screen.h"
#include "platform/screeneffects.h"
#include "platform/unitfigure.h"
#include "rules/mineclaim.h"
#include "rules/pathgrid.h"
#include "rules/recording.h"
#include "rules/replayrecords.h"

namespace spellview {

bool casterhuman(const gamestate& gs) { return gs.players && gs.players[gs.curplayer].human; }

// Outside a replay this is the exact opposite of recording(): a spell is either shown at once or
// kept as an event, not both.
bool showlive(const gamestate& gs) { return gs.singlehuman || !gs.showmoves; }

bool recording(const gamestate& gs) { return gs.showmoves && !gs.singlehuman && !gs.replayingspells; }

bool rememberedreplay(const gamestate& gs) {
    return gs.replayingspells && gs.mapeventcurrent && gs.mapeventcurrent->data[0] == 1;
}

bool earthwatcher(const gamestate& gs, int p) {
    const player& pl = gs.players[p];
    // The flag is set while a defeated human has still to be told, as the
    // city changes and the hot-seat recording read it.
    return p != gs.curplayer && pl.human && (pl.alive || pl.toldeliminated);
}

// Stricter than earthwatcher: a defeated human is left out even while toldeliminated is set.
bool teleportwatcher(const gamestate& gs, int p) {
    const player& pl = gs.players[p];
    return p != gs.curplayer && pl.human && pl.alive;
}

// Must be called before the spell changes the cell, because the look stored here is what the
// roll-back later writes back. The caller has to fill the returned event, not a copy of it, and
// must pass a cell on the map.
mapevent& appendevent(gamestate& gs, int p, int kind, int effect, int level, int row, int col) {
    const mapcell& cell = cellat(gs, level, row, col);
    mapevent e;
    e.kind = uint8_t(kind);
    e.effect = uint8_t(effect);
    e.level = uint8_t(level), e.row = uint8_t(row), e.col = uint8_t(col);
    e.terrainbefore = cell.terrain;
    e.displaybefore = cell.display;
    return recordmapevent(gs, p, e);
}

void setpath(gamestate& gs, int level, int row, int col, int16_t value) {
    if (gs.replayingspells || !gs.paths || !gs.paths->grid) return;
    gs.paths->cell(level, row, col) = value;
}

void closemine(gamestate& gs, int level, int row, int col) {
    mapcell& cell = cellat(gs, level, row, col);
    // Both values are read before the claim is released, since the release may overwrite them.
    const bool byagroup = cell.claim == 2;
    const int owner = ownerslot(gs, cell.owner);
    releaseclaim(gs, cell);
    if (byagroup && cell.grouplist && cell.grouplist->group) clearorders(*cell.grouplist->group);
    aiplayer* ai = owner >= 0 ? computerof(gs, owner) : nullptr;
    if (ai && worldseams.aiforgetdeposit) worldseams.aiforgetdeposit(*ai, level, row, col);
}

// The main map is left undrawn, so a caller that wants it current has to draw it. The label counts
// from 1: level 0 reads "1".
void switchlevel(gamestate& gs, int level) {
    gs.viewlevel = int16_t(level);
    shellcall::makefloorgrid(gs.floorseed[level]);
    char label[16];
    std::snprintf(label, sizeof label, "%d", level + 1);
    shellcall::writemainlabel(gs, 0, label);
    shellcall::drawlevelmaps(gs);
    shellcall::drawminimap(gs);
}

void lookat(gamestate& gs, int level, int row, int col) {
    centreon(gs, level, row, col);
    shellcall::drawviewframe(gs, gs.viewcol, gs.viewrow);
    shellcall::drawmap(gs);
}

region drawaround(gamestate& gs, int col, int row, int mode, int cols, int rows) {
    region r;
    r.width = cols, r.height = rows;
    // Half the size is rounded down, so a 3 x 3 picture around column 20 starts at column 19.
    // Cutting to the window can change these fields, so use the region's own numbers afterwards.
    r.firstcol = col - cols / 2, r.firstrow = row - rows / 2;
    r.pixels = shellcall::drawregion(gs, col, row, r.width, r.height, r.firstcol, r.firstrow, mode);
    return r;
}

region drawwholeview(gamestate& gs, int col, int row, int mode) {
    region r;
    r.width = 10, r.height = 10;
    r.firstcol = gs.viewcol, r.firstrow = gs.viewrow;
    r.pixels = shellcall::drawregion(gs, col, row, r.width, r.height, r.firstcol, r.firstrow, mode);
    return r;
}

void drawgroupinto(region& r, const unitgroup& g, int col, int row, int race) {
    if (!r.pixels) return;
    // The figure routines draw into a global target. It is borrowed for this picture and put back,
    // or later drawing would land in pixels that are freed with the region.
    uint8_t* keep = drawbuf;
    int32_t kw = drawwidth, kh = drawheight;
    drawbuf = r.pixels.get(), drawwidth = r.pw(), drawheight = r.ph();
    drawgroup(g, (col - r.firstcol) * 36, (row - r.firstrow) * 36, uint32_t(race));
    drawbuf = keep, drawwidth = kw, drawheight = kh;
}

void putregion(const gamestate& gs, const region& r) {
    if (r.pixels) blitrect(r.pixels.get(), r.pw(), r.ph(), r.sx(gs), r.sy(gs));
}

void centreon(gamestate& gs, int level, int row, int col) {
    // The target sits five cells from the left and top unless the map's edge is near: column 3
    // gives origin 0, column 72 gives 65. The origin is set first so that a level switch already
    // draws with it.
    gs.viewcol = int16_t(std::clamp(col - 5, 0, 65));
    gs.viewrow = int16_t(std::clamp(row - 5, 0, 65));
    if (gs.viewlevel != level) switchlevel(gs, level);
}

void circlereveal(gamestate& gs, int row, int col, bool grow) {
    region r = drawaround(gs, col, row, 0);
    if (!r.pixels) return;
    if (grow) growreveal(r.sx(gs), r.sy(gs), r.pw(), r.ph(), r.pixels.get());
    else shrinkreveal(r.sx(gs), r.sy(gs), r.pw(), r.ph(), r.pixels.get());
}

}  // namespace spellview

/*
 * Holds the one hook table and the guarded calls through it. Magic code calls the shellcall
 * functions, and each tests its own hook first, so a partly filled table also works. Sightings are
 * the exception: they go straight to the turn rules and need no hook. The composed redraws at the
 * end are built from the guarded calls.
 */
#include "magic/magicseams.h"

#include "rules/replay.h"
#include "world/gamestate.h"

magichooks magicseams;

namespace shellcall {

void drawterrain(gamestate& gs) {
    if (magicseams.drawterrain) magicseams.drawterrain(gs);
}
void drawunits(gamestate& gs) {
    if (magicseams.drawunits) magicseams.drawunits(gs);
}
void putwindow(gamestate& gs) {
    if (magicseams.putwindow) magicseams.putwindow(gs);
}
void drawminimap(gamestate& gs) {
    if (magicseams.drawminimap) magicseams.drawminimap(gs);
}
void drawlevelmaps(gamestate& gs) {
    if (magicseams.drawlevelmaps) magicseams.drawlevelmaps(gs);
}
void drawviewframe(gamestate& gs, int col, int row) {
    if (magicseams.drawviewframe) magicseams.drawviewframe(gs, col, row);
}
void drawinfopanel(gamestate& gs) {
    if (magicseams.drawinfopanel) magicseams.drawinfopanel(gs);
}
std::unique_ptr<uint8_t[]> drawregion(gamestate& gs, int specialcol, int specialrow, int& width, int& height,
                                      int& firstcol, int& firstrow, int mode) {
    // With no hook the four out values stay as the caller left them, so test the returned pointer
    // before reading them.
    if (!magicseams.drawregion) return nullptr;
    return magicseams.drawregion(gs, specialcol, specialrow, width, height, firstcol, firstrow, mode);
}
void drawspellarea(gamestate& gs, uint8_t* target, int side, int radius, int col, int row) {
    if (magicseams.drawspellarea) magicseams.drawspellarea(gs, target, side, radius, col, row);
}
void scrollview(gamestate& gs, int dx, int dy) {
    if (magicseams.scrollview) magicseams.scrollview(gs, dx, dy);
}
void edgescrollview(gamestate& gs, int dx, int dy) {
    // The flag is separate from the scroll hook, so it is tested by itself. It must be down again
    // afterwards, or a later plain scrollview would pass for an edge step.
    if (magicseams.edgescroll) *magicseams.edgescroll = 1;
    scrollview(gs, dx, dy);
    if (magicseams.edgescroll) *magicseams.edgescroll = 0;
}
void setviewlevel(gamestate& gs, int level) {
    if (magicseams.setviewlevel) magicseams.setviewlevel(gs, level);
}
void makefloorgrid(int32_t seed) {
    if (magicseams.makefloorgrid) magicseams.makefloorgrid(seed);
}
void writemainlabel(gamestate& gs, int i, const char* text) {
    if (magicseams.writemainlabel) magicseams.writemainlabel(gs, i, text);
}
void deselect(gamestate& gs) {
    if (magicseams.deselect) magicseams.deselect(gs);
}
void stepviewanims(gamestate& gs) {
    if (magicseams.stepviewanims) magicseams.stepviewanims(gs);
}
// The leading :: reaches the turn rules' function; without it this would call itself.
void drawsightings(gamestate& gs) { ::drawsightings(gs); }
void drawtile(int tile, uint8_t* picture, int w, int h, int x, int y) {
    if (magicseams.drawtile) magicseams.drawtile(tile, picture, w, h, x, y);
}
void notecast(gamestate& gs, int school, int spell) {
    if (magicseams.spellcast && !gs.replayingspells) magicseams.spellcast(gs, school, spell);
}
void drawmap(gamestate& gs) {
    drawterrain(gs);
    // The qualifier is needed: gamestate is a global type, so a bare call would also find
    // ::drawsightings through its argument. Sightings go between terrain and units because
    // drawunits also puts the window on the screen.
    shellcall::drawsightings(gs);
    drawunits(gs);
}
void drawmaps(gamestate& gs) {
    drawlevelmaps(gs);
    drawminimap(gs);
    drawviewframe(gs, gs.viewcol, gs.viewrow);
}

}  // namespace shellcall

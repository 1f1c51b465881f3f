/*
 * Fills magic's hook table with the main screen's own functions, so spells and pickers draw and
 * scroll through the same code. Most entries are plain function pointers; the lambdas adapt calls
 * whose arguments differ. edgescroll goes in by address, so both sides share the one flag.
 */
#include "shell/magichooks.h"

#include "magic/magicseams.h"
#include "shell/cellanim.h"
#include "shell/dispatch.h"
#include "shell/floorgrid.h"
#include "shell/infopanel.h"
#include "shell/mainview.h"
#include "shell/mapsprites.h"
#include "shell/mappictures.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/minimap.h"

void installmagichooks() {
    magichooks& h = magicseams;
    h.drawterrain = drawterrain;
    h.drawunits = drawunits;
    h.putwindow = putwindow;
    h.drawminimap = drawminimap;
    h.drawlevelmaps = drawlevelmaps;
    h.drawviewframe = drawviewframe;
    // A game state without an info panel is passed over.
    h.drawinfopanel = [](gamestate& gs) {
        if (gs.info) drawinfopanel(*gs.info);
    };
    h.drawregion = drawregion;
    h.drawspellarea = drawspellarea;
    h.scrollview = scrollview;
    h.edgescroll = &edgescroll;
    h.setviewlevel = setviewlevel;
    h.makefloorgrid = makefloorgrid;
    h.writemainlabel = writemainlabel;
    h.deselect = deselect;
    h.stepviewanims = [](gamestate&) { stepviewanims(); };
    // Binds the tile sprite set and moves the position ahead of the size, as putframe takes them.
    h.drawtile = [](int tile, uint8_t* picture, int w, int h, int x, int y) {
        putframe(tilesprites, tile, picture, x, y, w, h, false);
    };
}

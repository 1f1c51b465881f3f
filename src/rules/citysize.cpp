/*
 * Picks the picture of a city cell from its population and puts it on the map. Each update first
 * records an event for the players who watch the cell, then takes one of two paths: a quiet one
 * that only stores the picture, or a shown one that moves the view, redraws and runs the animation
 * hook before storing it. gs.citysizeflag steers the choice and must be set before the call: 1
 * forces quiet, 'c' marks a newly founded city.
 */
#include "rules/citysize.h"

#include <algorithm>

#include "platform/mouse.h"
#include "rules/recording.h"
#include "rules/replayrecords.h"
#include "rules/rulesseams.h"
#include "world/gamestate.h"

int16_t citysizepicture(float population) {
    if (population < 49.0f) return 14;
    if (population < 151.0f) return 15;
    if (population < 250.0f) return 16;
    if (population < 501.0f) return 17;
    return 18;
}

namespace {

void tellwatchers(gamestate& gs, const city& c, int16_t oldpicture) {
    const mapcell& cell = gs.map[c.level][c.row][c.col];
    for (int w = 0; w < gs.nplayers; ++w) {
        if (!watchescellchange(gs, w, c.level, c.row, c.col)) continue;
        mapevent e;
        e.kind = 4;
        e.effect = citysizeeffect;
        e.level = c.level, e.row = c.row, e.col = c.col;
        e.data[0] = cell.owner;
        e.terrainbefore = cell.terrain;
        e.displaybefore = oldpicture;
        recordmapevent(gs, w, e);
    }
}

// Puts the city five cells in from the view's origin, held to 0-65: column 30 gives 25, column 3
// gives 0 and column 72 gives 65.
void centreorigin(gamestate& gs, const city& c) {
    gs.viewcol = int16_t(std::clamp(c.col - 5, 0, 65));
    gs.viewrow = int16_t(std::clamp(c.row - 5, 0, 65));
}

}  // namespace

void updatecitysize(gamestate& gs, city& c) {
    mapcell& cell = gs.map[c.level][c.row][c.col];
    const int16_t old = cell.display;
    cursoroff();
    tellwatchers(gs, c, old);
    const int16_t picture = citysizepicture(c.population);
    const int p = gs.curplayer;
    // An unchanged picture needs no show, except for a founding.
    const bool quiet = p == gs.nplayers || !gs.players[p].human || gs.citysizeflag == 1 ||
                       (picture == old && gs.citysizeflag != 'c');
    if (quiet) {
        cell.display = picture;
        cursoron();
        return;
    }
    const bool inview = c.col >= gs.viewcol && c.col < gs.viewcol + 10 && c.row >= gs.viewrow &&
                        c.row < gs.viewrow + 10;
    if (!inview) centreorigin(gs, c);
    if (c.level != gs.viewlevel) {
        if (rulesseams.setviewlevel) rulesseams.setviewlevel(gs, c.level);
        else gs.viewlevel = c.level;
    } else {
        if (gs.citysizeflag == 'c') {
            // A city founded this step still shows the ground it stood on.
            const int16_t now = cell.terrain;
            cell.terrain = c.oldterrain;
            classifycell(cell);
            cell.terrain = now;
        }
        if (rulesseams.redrawminimaps) rulesseams.redrawminimaps(gs);
        if (rulesseams.redrawview) rulesseams.redrawview(gs);
    }
    // Pictures 14-18 become steps 0-4 here, so growth from 14 to 15 is passed as 0 and 1.
    if (rulesseams.animcitysize) rulesseams.animcitysize(gs, c.col, c.row, old - 14, picture - 14);
    cell.display = picture;
    // A founded city keeps the colour of the ground it was built on unless
    // the cell is classified again as the city it now is.
    if (gs.citysizeflag == 'c') {
        classifycell(cell);
        // Stored again so that the size picture stands whatever classifycell leaves in display.
        cell.display = picture;
    }
    if (rulesseams.redrawview) rulesseams.redrawview(gs);
    cursoron();
}

/*
 * Connects the map view and the turn rules through two tables of function pointers, which
 * installorderscreen fills. Path searches wanted by the map view go through findpathto, which
 * leaves its result in the group as orders. The drawing hooks run the other way, from the rules to
 * the screen.
 */
#include "shell/orderscreen.h"

#include "platform/drawing.h"
#include "rules/dig.h"
#include "rules/mapkeys.h"
#include "rules/orders.h"
#include "rules/pathgrid.h"
#include "rules/rulesseams.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/mapviewseams.h"
#include "shell/minimap.h"
#include "shell/moveanim.h"
#include "shell/viewer.h"
#include "world/gamestate.h"

namespace {

bool findpathto(gamestate& gs, unitgroup& g, int level, int row, int col) {
    if (!gs.paths || !gs.paths->grid) return false;
    // pathtoorders runs even when the search reports nothing; success needs both a found path and
    // at least one order.
    const int found = findpath(*gs.paths, gs.map, g, level, row, col, g.level, g.row, g.col);
    pathtoorders(*gs.paths, gs.map, g);
    return found && g.orderlength > 0;
}

// The working animation's question: does the group's dig go on?
bool digwouldgoon(gamestate& gs, unitgroup& g, char direction) { return digrefusal(gs, g, direction) == nullptr; }

}  // namespace

void plotminimapnear(gamestate& gs, int level, int row, int col) {
    if (level != gs.viewlevel || hiddencomputerturn(gs) || !gs.map) return;
    fillminimapcolours();
    cursorhidden hidden;
    const int viewer = viewingplayer(gs);
    for (int r = row - 2; r <= row + 2; ++r)
        for (int c = col - 2; c <= col + 2; ++c) {
            if (!onmap(level, r, c)) continue;
            // A cell covers 2 by 2 minimap pixels: row 10, column 7 fills y 20-21 and x 14-15.
            for (int y = 2 * r; y < 2 * r + 2; ++y)
                for (int x = 2 * c; x < 2 * c + 2; ++x) {
                    const uint8_t colour = minimappixel(gs, level, x, y, viewer);
                    // The buffer is patched even while the minimap is off the screen.
                    if (gs.minimapbuf) gs.minimapbuf[size_t(y) * minimapbufsize + size_t(x)] = colour;
                    if (!gs.minimapsoffscreen) plot8(minimapx + x, middlemapy + y, colour);
                }
        }
}

void installorderscreen() {
    mapviewseams.findpathto = findpathto;
    mapviewseams.runorders = runorders;
    mapviewseams.mapcommand = mapcommand;
    mapviewseams.digallowed = digwouldgoon;
    rulesseams.animgroupstep = [](gamestate& gs, char direction) { animgroupstep(gs, direction); };
    rulesseams.drawviewbuffer = [](gamestate& gs) {
        // The old value is put back, not 0, so a caller that had already set noblit keeps it.
        const uint8_t keep = gs.noblit;
        gs.noblit = 1;
        drawterrain(gs);
        drawunits(gs);
        gs.noblit = keep;
    };
    rulesseams.plotminimapnear = plotminimapnear;
}

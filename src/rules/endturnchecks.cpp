#include "rules/endturnchecks.h"

#include "rules/mineclaim.h"
#include "rules/orders.h"
#include "rules/replay.h"
#include "rules/rulesseams.h"
#include "rules/viewcentre.h"
#include "rules/workforce.h"
#include "world/gamestate.h"

namespace {

// A dead player's cells give up their mines.
void forgetclaims(gamestate& gs, int p) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                mapcell& m = gs.map[l][r][c];
                if (m.claim && m.owner == p) m.owner = noowner, m.claim = 0;
            }
}


void closemine(gamestate& gs, mapcell& m) {
    if (m.claim == 2 && m.grouplist && m.grouplist->group) clearorders(*m.grouplist->group);
    releaseclaim(gs, m);
    computeworkforce(gs);
}

// Mines the people cannot work are closed, a human asked of each (and
// asked again while he refuses them all). A count of worked mines above
// the claimed cells would scan for ever: a scan that finds no claimed
// cell ends the check.
void closemines(gamestate& gs, int p) {
    player& pl = gs.players[p];
    bool first = true;
    while (freelabour(gs) < 0.0f) {
        bool found = false;
        // Mended: the scan stopped asking as soon as the people sufficed. The
        // balance is looked at only after a whole scan, so every claimed mine
        // of the scan is asked about in turn.
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    if (pl.minesworked == 0) return;
                    mapcell& m = gs.map[l][r][c];
                    if (!m.claim || m.owner != p) continue;
                    found = true;
                    selectcell(gs, l, r, c);
                    centreon(gs, l, r, c, first);
                    first = false;
                    if (pl.human) {
                        if (rulesseams.drawcellmark)
                            rulesseams.drawcellmark(gs, (c - gs.viewcol) * 36 + 10, (r - gs.viewrow) * 36 + 10);
                        if (rulesseams.askquestion && !rulesseams.askquestion(gs, 1)) continue;
                    }
                    closemine(gs, m);
                }
        if (!found) return;
    }
}

}  // namespace

void endturnchecks(gamestate& gs, uint8_t saveview) {
    const int p = gs.curplayer;
    if (p >= 0) refreshfog(gs);
    deselectgroup(gs);
    if (p < 0 || !gs.players || p >= gs.nplayers || !gs.players[p].human) return;
    if (saveview == 1) {
        gs.savedviewcol[p] = gs.viewcol;
        gs.savedviewrow[p] = gs.viewrow;
        gs.savedviewlevel[p] = gs.viewlevel;
    }
    player& pl = gs.players[p];
    pl.workers = 0;
    computeworkforce(gs);
    if (!pl.alive) forgetclaims(gs, p);
    closemines(gs, p);
}

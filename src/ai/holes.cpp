/*
 * Spends a computer player's magic points on earth spells, using the strengths in ai.zones and the
 * map cells under them. Holes come first: a zone that passes the letter and code tests is tried
 * upward on a random draw, then downward. Rock around larger cities is opened afterwards from the
 * points left over. The helpers return true once the points no longer cover another cast, which
 * ends their pass.
 */
#include "ai/holes.h"

#include <algorithm>

#include "ai/aiplayer.h"
#include "magic/spelleffects.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

enum { earthstone = 1, earthholeup = 3, earthholedown = 4 };

int earthlevel(const aiplayer& ai) {
    const research* r = ai.playerrecord->researchrecord.get();
    return r ? r->levels[areaearthmagic] : 0;
}

bool countingdown(uint8_t letter) { return letter != 'c' && letter != 'v' && letter != 'n'; }

// A zone's cells and the next five rows and columns.
struct holewindow {
    int r0, r1, c0, c1;
    // Zones count from 1 and map rows from 0, so zone row 3 gives rows 10 to 19: its own five and
    // the next five. The clamps keep the windows of the outer zones on the map.
    holewindow(int zr, int zc)
        : r0(std::max(5 * zr - 5, 0)), r1(std::min(5 * zr + 4, maprows - 1)), c0(std::max(5 * zc - 5, 0)),
          c1(std::min(5 * zc + 4, mapcols - 1)) {}
};

bool windowholds(const gamestate& gs, int level, const holewindow& w, int16_t code) {
    for (int r = w.r0; r <= w.r1; ++r)
        for (int c = w.c0; c <= w.c1; ++c)
            if (gs.map[level][r][c].terrain == code) return true;
    return false;
}

// One hole from level j toward `other` (j - 1 or j + 1) in the window: true
// when the player is left with too few points for another.
bool digholetoward(aiplayer& ai, gamestate& gs, aieffects& e, int j, int other, int zr, int zc) {
    aizone& here = ai.zones[j][zr][zc];
    const aizone& there = ai.zones[other][zr][zc];
    if (there.zonecode < 10 || !(here.ownstrength * 0.5f > there.foreignstrength)) return false;
    const holewindow w(zr, zc);
    const bool up = other < j;
    // Windows of neighbouring zones overlap, so a hole in this direction dug for one zone also
    // blocks the next zone whose window holds it.
    if (windowholds(gs, j, w, up ? terrainholeup : terrainholedown)) return false;
    player& pl = *ai.playerrecord;
    for (int r = w.r0; r <= w.r1; ++r)
        for (int c = w.c0; c <= w.c1; ++c) {
            if (gs.map[j][r][c].terrain >= terrainrichfood || gs.map[other][r][c].terrain >= terrainrichfood)
                continue;
            castearth(*e.fx, up ? earthholeup : earthholedown, j, r, c);
            here.landletter = 'c';
            pl.magicpoints -= holespellcost;
            // False means either nothing dug or points left for more: from 1300 points the first
            // hole leaves 700 and the pass goes on, the second leaves 100 and ends it.
            return pl.magicpoints < holespellcost;
        }
    return false;
}

// The rock of the 3 x 3 cells around each city above 200 people opened:
// true when the points ran out.
bool clearstone(aiplayer& ai, gamestate& gs, aieffects& e) {
    player& pl = *ai.playerrecord;
    for (citynode* n = gs.cityhead[ai.selfindex].get(); n; n = n->next.get()) {
        const city& c = *n->object;
        if (!(c.population > 200.0f)) continue;
        for (int r = c.row - 1; r <= c.row + 1; ++r)
            for (int k = c.col - 1; k <= c.col + 1; ++k) {
                if (!onmap(c.level, r, k) || gs.map[c.level][r][k].terrain != terrainrock) continue;
                castearth(*e.fx, earthstone, c.level, r, k);
                pl.magicpoints -= stonespellcost;
                if (pl.magicpoints < stonespellcost) return true;
            }
    }
    return false;
}

}  // namespace

aieffects::aieffects(gamestate& gs) : fx(gs.spells) {
    if (!fx) {
        initspelleffects(own, &gs);
        // fx now points into this very object, so it must not be copied or moved: the copy's fx
        // would still point at the first object's set.
        fx = &own;
    }
}

void aiholespells(aiplayer& ai, gamestate& gs) {
    const player& pl = *ai.playerrecord;
    if (earthlevel(ai) < 1 || pl.magicpoints < holespellcost) return;
    aieffects e(gs);
    for (int j = 0; j < maplevels; ++j)
        for (int zr = 1; zr <= 15; ++zr)
            for (int zc = 1; zc <= 15; ++zc) {
                const aizone& z = ai.zones[j][zr][zc];
                if (!countingdown(z.landletter) || (z.zonecode != 1 && z.zonecode != 2)) continue;
                if (j > 0 && randomint(2) != 0 && digholetoward(ai, gs, e, j, j - 1, zr, zc)) return;
                if (j < maplevels - 1 && digholetoward(ai, gs, e, j, j + 1, zr, zc)) return;
            }
}

void aiearthspells(aiplayer& ai, gamestate& gs) {
    aiholespells(ai, gs);
    const player& pl = *ai.playerrecord;
    // The draw comes last, so a player without the research or the points uses up no random number
    // here.
    if (earthlevel(ai) < 2 || pl.magicpoints < stonespellcost || randomint(5) != 0) return;
    aieffects e(gs);
    clearstone(ai, gs, e);
}

/*
 * Gives a computer player's groups their reactions to enemies and obstacles on the way. Fleeing
 * runs in three steps that share the per-player known values of the map cells: aigroupreach fills
 * them, findrefuge reads them to choose a cell and write the path, and aiwipe clears them. The
 * spells cast through a short-lived aieffects and deduct their price without testing the balance,
 * which is left to the caller.
 */
#include "ai/march.h"

#include <algorithm>
#include <cstring>

#include "ai/aiplayer.h"
#include "ai/holes.h"
#include "ai/reach.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"
#include "world/random.h"
#include "world/unitgroup.h"

// Scans an 11 by 11 square clipped to the map, judging each cell by the first group in its list.
// An owner equal to playercount is the neutral side and does not count.
int aienemynear(aiplayer& ai, int level, int row, int col) {
    for (int r = row - 5; r <= row + 5; ++r)
        for (int c = col - 5; c <= col + 5; ++c) {
            if (r < 0 || r >= maprows || c < 0 || c >= mapcols) continue;
            const mapcell& cell = aicell(ai, level, r, c);
            if (!cell.grouplist) continue;
            const int owner = cell.grouplist->group->owner;
            if (owner != ai.selfindex && owner != ai.playercount) return 1;
        }
    return 0;
}

namespace {

bool cellonmap(int row, int col) { return row >= 0 && row < maprows && col >= 0 && col < mapcols; }

// A reached cell with no unreached enemy within m cells of it.
bool safecell(aiplayer& ai, int level, int row, int col, int m) {
    for (int r = row - m; r <= row + m; ++r)
        for (int c = col - m; c <= col + m; ++c) {
            if (!cellonmap(r, c)) continue;
            const mapcell& cell = aicell(ai, level, r, c);
            // A known value up to reachstepcap marks a reached cell, and groups standing on those
            // are ignored; only groups beyond the reach can spoil a refuge.
            if (cell.known[ai.selfindex] <= reachstepcap || !cell.grouplist) continue;
            const int owner = cell.grouplist->group->owner;
            if (owner != ai.selfindex && owner < ai.playercount) return false;
        }
    return true;
}

// Tries the widest safety margin first and relaxes it by one each round: n = 3 searches the 7 by 7
// square on up to three levels with margins 3, 2 and 1. The first cell that aipathto accepts wins,
// and that call leaves the new orders in the group.
bool findrefuge(aiplayer& ai, gamestate& gs, unitgroup& g, int n) {
    const int L = g.level, R = g.row, C = g.col;
    for (int m = std::max(n, 1); m >= 1; --m) {
        if (n == 0) return false;  // one pass at margin 0 finds nothing
        for (int l = std::max(L - 1, 0); l <= std::min(L + 1, maplevels - 1); ++l)
            for (int r = R - n; r <= R + n; ++r)
                for (int c = C - n; c <= C + n; ++c) {
                    if (!cellonmap(r, c) || (l == L && r == R && c == C)) continue;
                    if (aicell(ai, l, r, c).known[ai.selfindex] > reachstepcap || !safecell(ai, l, r, c, m)) continue;
                    if (aipathto(gs, g, l, r, c)) return true;
                }
    }
    return false;
}

bool hascityon(gamestate& gs, int p, int level, int row, int col, float below) {
    for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        const city& c = *n->object;
        if (c.level == level && c.row == row && c.col == col && c.population < below) return true;
    }
    return false;
}

bool owncitynear(aiplayer& ai, int level, int row, int col) {
    for (int r = row - 10; r <= row + 10; ++r)
        for (int c = col - 10; c <= col + 10; ++c) {
            if (!cellonmap(r, c)) continue;
            const mapcell& cell = aicell(ai, level, r, c);
            if (cell.terrain == terraincity && cell.owner == ai.selfindex) return true;
        }
    return false;
}

// The first free floor or farmland beside one of P's cities with no own
// city near, or none (false).
bool landingcell(aiplayer& ai, gamestate& gs, int p, int& l, int& r, int& c) {
    // Each city offers just its first free cell, row by row. If an own city lies within 10 rows
    // and columns of it, the search moves to the next city, not the next cell, so l, r and c may
    // be written even when the result is false.
    for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        const city& home = *n->object;
        bool found = false;
        for (int y = home.row - 1; y <= home.row + 1 && !found; ++y)
            for (int x = home.col - 1; x <= home.col + 1 && !found; ++x) {
                if (!cellonmap(y, x)) continue;
                const mapcell& cell = aicell(ai, home.level, y, x);
                const int16_t t = cell.terrain;
                if (cell.grouplist || !(t == terrainfloor || (t >= 11 && t <= 13))) continue;
                found = true;
                l = home.level, r = y, c = x;
            }
        if (found && !owncitynear(ai, l, r, c)) return true;
    }
    return false;
}

}  // namespace

int aifleeenemy(aiplayer& ai, gamestate& gs, unitgroup& g, int n) {
    // The orders on entry stay when no refuge is found.
    std::unique_ptr<char[]> kept;
    const uint8_t keptlength = g.orderlength;
    if (g.orderstring) {
        kept = std::make_unique<char[]>(size_t(keptlength) + 1);
        std::memcpy(kept.get(), g.orderstring.get(), keptlength);
        kept[keptlength] = 0;
    }
    aigroupreach(ai, g, n);
    const bool found = findrefuge(ai, gs, g, n);
    // Runs whether or not a refuge was found, and only after findrefuge, which still needs the
    // reach values.
    aiwipe(ai, g.level - 1, g.level + 1, g.row - n - 1, g.row + n + 1, g.col - n - 1, g.col + n + 1);
    if (found) return 1;
    clearorders(g);
    if (kept) setorders(g, kept.get(), keptlength);
    return 0;
}

void aitunnel(aiplayer& ai, gamestate& gs, int level, int row, int col) {
    aieffects e(gs);
    // The 1 is the stone spell, the same value holes.cpp passes to open rock, but charged here at
    // tunnelcost.
    castearth(*e.fx, 1, level, row, col);
    ai.playerrecord->magicpoints -= tunnelcost;
}

void aicasteye(aiplayer& ai, gamestate& gs, int level, int row, int col) {
    ai.playerrecord->magicpoints -= eyecost;
    aieffects e(gs);
    castvision(*e.fx, 14, level, row, col);
}

void aibanish(aiplayer& ai, gamestate& gs, int level, int row, int col) {
    const mapcell& target = gs.map[level][row][col];
    // The owner test comes first because the owner indexes cityhead. A city of under 100 people on
    // the cell calls the spell off.
    if (target.owner < ai.playercount && hascityon(gs, target.owner, level, row, col, 100.0f)) return;
    const int defender = target.grouplist ? target.grouplist->group->owner : -1;
    int p = -1;
    for (int draws = 0; draws < 41; ++draws) {
        // Draws up to 41 times for a player who has a city and is neither the caster nor the
        // defender; with four players, caster 0 and defender 2, only 1 and 3 qualify. If no draw
        // fits, or no landing cell turns up, nothing is cast or paid.
        const int k = randomint(ai.playercount);
        if (gs.cityhead[k] && k != ai.selfindex && k != defender) {
            p = k;
            break;
        }
    }
    if (p < 0) return;
    int l = 0, r = 0, c = 0;
    if (!landingcell(ai, gs, p, l, r, c)) return;
    aieffects e(gs);
    casttransport(*e.fx, 8, level, row, col, l, r, c);
    ai.playerrecord->magicpoints -= banishcost;
}

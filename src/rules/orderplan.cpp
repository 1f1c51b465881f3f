// The planning pass: the next letters the group's moves allow are walked
// once on paper before anything happens, and a move that cannot be made is
// refused whole.
#include <algorithm>

#include "rules/cellunits.h"
#include "rules/orders.h"
#include "rules/orderwalk.h"
#include "rules/rulesseams.h"

namespace {

constexpr int32_t workerrole = 20000;

bool fullafter(orderwalk& w, cellpos at) {
    const mapcell& cell = w.cell(at);
    if (!cellhasgroups(cell) || firstowner(cell) != w.p) return false;
    if (at == w.at()) return false;
    const char first = w.letter(0);
    if (first == 'b' || first == 'm') return false;
    return countcellunits(w.gs, at.level, at.row, at.col) + groupsize(*w.g) > cellcapacity;
}

}  // namespace

int canmovethere(gamestate& gs, int level, int row, int col, char d, int count) {
    const cellpos t = stepfrom({level, row, col}, d);
    if (!onmap(t) || !cellisopen(gs.map[t.level][t.row][t.col].terrain)) return 0;
    return count == 99 || countcellunits(gs, t.level, t.row, t.col) + count <= cellcapacity ? 1 : 0;
}

walkend planmove(orderwalk& w, int k) {
    const int len = w.length();
    int end = k + std::min<int>(w.g->moves, len - k);
    cellpos at = w.at();
    bool dig = false;
    for (int j = k; j < end && j < len; ++j) {
        const char c = w.letter(j);
        if (c == 'x') {
            dig = true;
            const char d = w.letter(j + 1);
            // A dig that cannot step on at once takes the rest of the turn.
            if (!isstepletter(d) || !canmovethere(w.gs, at.level, at.row, at.col, d, 99)) break;
            ++end;  // the direction letter is walked as a step
            continue;
        }
        if (c == 'b') continue;
        if (!isstepletter(c)) break;  // an unknown letter ends the orders
        at = stepfrom(at, c);
        if (!onmap(at)) return walkend::stopped;
        if (!cellisopen(w.cell(at).terrain) && !dig) {
            const bool tunnel = w.ai && rulesseams.aitunnelstep &&
                                rulesseams.aitunnelstep(w.gs, *w.ai, *w.g, at.level, at.row, at.col);
            if (!tunnel) return walkend::stopped;
        }
        const int owner = firstowner(w.cell(at));
        if (w.ai && owner >= 0 && owner != w.p && rulesseams.aicontact) {
            const int spare = std::max(w.g->moves - (end - k), 0);
            const int shorter = rulesseams.aicontact(w.gs, *w.ai, *w.g, at.level, at.row, at.col, j == len - 1, spare);
            if (shorter < 0) return walkend::stopped;
            end = std::max(end - shorter, j + 1);
        }
    }
    w.planned = at;
    if (fullafter(w, at)) return walkend::stopped;
    if (w.ai && w.fleeallowed && w.g->role == workerrole && rulesseams.aiflee &&
        rulesseams.aiflee(w.gs, *w.ai, *w.g, at.level, at.row, at.col)) {
        w.fleeallowed = false;
        return walkend::restart;
    }
    return walkend::goon;
}

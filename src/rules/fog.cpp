// The fog refresh of the current player, at both ends of his turn.
#include "rules/replay.h"
#include "world/gamestate.h"

namespace {

uint8_t refreshedletter(uint8_t k, bool human, bool fullknowledge) {
    if (!human) return 'c';
    if (fullknowledge) return 'c';
    if (k == 'c' || k == 'g') return 'm';
    if (k == 'h') return 'n';
    return k;
}

}  // namespace

void refreshfog(gamestate& gs) {
    const int p = gs.curplayer;
    if (!gs.players || p < 0 || p >= gs.nplayers) return;  // the extra side sees nothing
    const bool human = gs.players[p].human;
    const bool full = gs.knowledgemode == 'c';
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                uint8_t& k = gs.map[l][r][c].known[p];
                k = refreshedletter(k, human, full);
            }
    // A computer's map is all 'c' now; a human's keeps its letters.
    if (!human) gs.marks.clearall(p);
    else gs.marks.markall(p);
    if (!worldseams.revealaround) return;
    for (const groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) {
        const unitgroup& g = *n->object;
        worldseams.revealaround(gs, g.level, g.row, g.col);
    }
    for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        const city& c = *n->object;
        worldseams.revealaround(gs, c.level, c.row, c.col);
    }
}

// The fog refresh of the current player, at both ends of his turn.
#include "rules/replay.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "world/gamestate.h"
#include "world/random.h"

namespace {

uint8_t refreshedletter(uint8_t k, bool human, bool fullknowledge) {
    if (!human) return 'c';
    if (fullknowledge) return 'c';
    if (k == 'c' || k == 'g') return 'm';
    if (k == 'h') return 'n';
    return k;
}

// After a computer's refresh every letter is 'c', so sighting a cell can
// change nothing: it can only draw a number, for a hidden group of another
// player there. The cells where groups of others stand, so that a look
// around a cell with none within two (or across its hole) is left out.
struct othersnear {
    uint64_t bits[maplevels][maprows][2] = {};
    othersnear(const gamestate& gs, int p) {
        for (int q = 0; q < playerslots; ++q)
            for (const groupnode* n = q == p ? nullptr : gs.grouphead[q].get(); n; n = n->next.get()) {
                const unitgroup& g = *n->object;
                if (g.level < maplevels && g.row < maprows && g.col < mapcols)
                    bits[g.level][g.row][g.col >> 6] |= uint64_t(1) << (g.col & 63);
            }
    }
    bool at(int l, int r, int c) const {
        return l >= 0 && l < maplevels && r >= 0 && r < maprows && c >= 0 && c < mapcols &&
               (bits[l][r][c >> 6] >> (c & 63) & 1);
    }
    bool around(const gamestate& gs, int l, int row, int col) const {
        for (int r = row - 2; r <= row + 2; ++r)
            for (int c = col - 2; c <= col + 2; ++c)
                if (at(l, r, c)) return true;
        if (l < 0 || l >= maplevels || row < 0 || row >= maprows || col < 0 || col >= mapcols) return false;
        const int16_t t = gs.map[l][row][col].terrain;
        return (t == terrainholeup && at(l - 1, row, col)) || (t == terrainholedown && at(l + 1, row, col));
    }
};

}  // namespace

void refreshfog(gamestate& gs) {
    const int p = gs.curplayer;
    if (!gs.players || p < 0 || p >= gs.nplayers) return;  // the extra side sees nothing
    const bool human = gs.players[p].human;
    const bool full = gs.knowledgemode == 'c';
    if (human || p >= knownmarks::slots) {
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    uint8_t& k = gs.map[l][r][c].known[p];
                    k = refreshedletter(k, human, full);
                }
        gs.marks.markall(p);
    } else {
        // A computer's map becomes all 'c': only its marked cells hold
        // anything else.
        if (checkingmarks())
            stopifunmarked(gs.marks, gs.map.get(), p, 0, maplevels - 1, 0, maprows - 1, 0, mapcols - 1);
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int h = 0; h < 2; ++h)
                    for (uint64_t bits = gs.marks.bits[p][l][r][h]; bits; bits &= bits - 1) {
                        const int c = h * 64 + __builtin_ctzll(bits);
                        if (c < mapcols) gs.map[l][r][c].known[p] = 'c';
                    }
        gs.marks.clearall(p);
    }
    if (!worldseams.revealaround) return;
    std::unique_ptr<othersnear> others;
    if (!human && p < knownmarks::slots) others = std::make_unique<othersnear>(gs, p);
    auto look = [&](int l, int r, int c) {
        if (!others || others->around(gs, l, r, c)) return worldseams.revealaround(gs, l, r, c);
        if (!checkingmarks()) return;
        // A checking run looks all the same: it must draw no number.
        const int32_t seed = randomseed;
        worldseams.revealaround(gs, l, r, c);
        if (randomseed == seed) return;
        std::fprintf(stderr, "a look left out at level %d row %d column %d would have drawn\n", l, r, c);
        std::abort();
    };
    for (const groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) {
        const unitgroup& g = *n->object;
        look(g.level, g.row, g.col);
    }
    for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        const city& c = *n->object;
        look(c.level, c.row, c.col);
    }
}

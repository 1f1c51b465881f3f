/*
 * Adds up city population and the item values of units for each player, then weighs the computers'
 * joint totals against the last player's. Both tests must hold before gs.surrender is set.
 */
#include "ai/surrender.h"

#include <algorithm>

#include "ai/aiplayer.h"
#include "world/gamestate.h"

namespace {

int32_t population(gamestate& gs, int p) {
    int32_t t = 0;
    for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) t = int32_t(float(t) + n->object->population);
    return t;
}

}  // namespace

int32_t surrenderstrength(gamestate& gs, int p, int m) {
    const itemstat* items = gs.itemtable.get();
    int32_t s = 0;
    for (groupnode* n = gs.grouphead[p].get(); n; n = n->next.get())
        for (const groupmember* u = n->object->firstmember.get(); u; u = u->next.get()) {
            const itemstat& body = items[u->body];
            s += body.attack + body.defence + body.rangedattack;
            // A slot holding 0 adds nothing; item2 counts for its defence alone.
            if (u->item1) s += items[u->item1].attack + items[u->item1].rangedattack;
            if (u->item3) s += items[u->item3].attack + items[u->item3].defence + items[u->item3].rangedattack;
            if (u->item2) s += items[u->item2].defence;
            if (u->item1 && items[u->item1].itemclass == 12) {
                // The terms sum to 6 * m + 1: at m = 3 the unit gains 19.
                const double md = m;
                s = int32_t(double(s) + (1.5 * md + 2.0 * md + 2.5 * md + 1.0));
            }
        }
    return s;
}

int testsurrender(gamestate& gs) {
    // With one player the computers' totals would both be 0, and that player could pass the tests
    // below.
    if (gs.turn < 45 || gs.nplayers < 2) return 0;
    const int h = gs.nplayers - 1;
    // The computers' total runs on over all their cities, truncated after each.
    int32_t a = 0;
    for (int p = 0; p < h; ++p)
        for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get())
            a = int32_t(float(a) + n->object->population);
    const int32_t b = population(gs, h);
    int32_t s = 0;
    int m = 0;
    for (int p = 0; p < h; ++p) {
        // m carries over: levels 2, 5, 3 are rated at 2, 5, 5.
        m = std::max(m, aimagiclevel(gs.players[p]));
        s += surrenderstrength(gs, p, m);
    }
    const int32_t t = surrenderstrength(gs, h, aimagiclevel(gs.players[h]));
    // Halving drops remainders: against a = 100, b = 201 fails and 202 passes.
    if (b / 2 > a && s / 2 < t) {
        gs.surrender = 1;
        return 1;
    }
    return 0;
}

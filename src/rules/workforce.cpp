#include "rules/workforce.h"

#include <algorithm>

#include "rules/mineclaim.h"
#include "rules/rulesseams.h"
#include "world/gamestate.h"

float mineleft(float population, int mines) {
    return 1.0f - float(mineworkers * mines) / (population * 3.0f);
}

void computeworkforce(gamestate& gs) {
    gs.labourleft = 0.0f;
    const int p = gs.curplayer;
    if (p < 0 || p >= playerslots || !gs.cityhead[p]) return;
    int32_t upkeep = 0;
    for (const groupnode* n = gs.grouphead[p].get(); n; n = n->next.get())
        for (const groupmember* m = n->object->firstmember.get(); m; m = m->next.get()) upkeep += m->upkeep;
    float people = 0.0f;
    for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) people += n->object->population;
    const float m = float(gs.cityhead[p]->object->productivity);
    // People never fall below 1 a city, so the divisions are safe; a
    // productivity of 0 (a damaged saved game) leaves no labour at all.
    gs.labourleft = m > 0.0f ? 1.0f - float(upkeep) / (m * people) : 0.0f;
    gs.mineleft = mineleft(people, gs.players[p].minesworked);
}

float freelabour(const gamestate& gs) { return gs.labourleft + gs.mineleft - 1.0f; }

int16_t highestmagiclevel(const gamestate& gs, int p) {
    if (!gs.players || p < 0 || p > gs.nplayers || !gs.players[p].researchrecord) return 0;
    const int16_t* lv = gs.players[p].researchrecord->levels;
    return std::max({lv[areascrying], lv[areateleportation], lv[areamonsters], lv[areaearthmagic]});
}

int32_t freeworkers(gamestate& gs) {
    player& pl = gs.players[gs.curplayer];
    pl.workers = 0;
    int32_t people = 0;
    for (const citynode* n = gs.cityhead[gs.curplayer].get(); n; n = n->next.get())
        people = int32_t(float(people) + n->object->population);
    computeworkforce(gs);
    pl.workers = int32_t(float(int32_t(3.0f * float(people))) * freelabour(gs));
    return pl.workers;
}

namespace {

// The metal of a disbanded unit's three slots, paid back at rate r. An
// empty slot counts item 0, as the table has it.
void refundslots(const gamestate& gs, player& pl, const groupmember& m, float r) {
    const itemstat* items = gs.itemtable.get();
    if (!items) return;
    int b = 0, i = 0, t = 0;
    for (int item : {int(m.item1), int(m.item2), int(m.item3)}) {
        const itemstat& it = items[item < itemcount ? item : 0];
        b += it.bronzecost;
        i += it.ironcost;
        t += it.mithrilcost;
    }
    pl.bronze = int32_t(float(pl.bronze) + r * float(b));
    pl.iron = int32_t(float(pl.iron) + r * float(i));
    pl.mithril = int32_t(float(pl.mithril) + r * float(t));
}

// Takes an emptied group off its cell and out of the player's list.
void dropgroup(gamestate& gs, int p, unitgroup* g) {
    mapcell& cell = gs.map[g->level][g->row][g->col];
    // Only the group working the mine (the cell's first) gives it up: the
    // count fell for any group on such a cell, a mine still claimed or not.
    if (cell.claim == 2 && cell.grouplist && cell.grouplist->group == g) releaseclaim(gs, cell);
    cellremovethisgroup(cell, g);
    if (aiplayer* ai = computerof(gs, p); ai && rulesseams.aigroupdisbanded)
        rulesseams.aigroupdisbanded(gs, *ai, *g);
    deletegroup(gs, g, p);
}

}  // namespace

void disbandunits(gamestate& gs) {
    const int p = gs.curplayer;
    player& pl = gs.players[p];
    const float r = pl.race == 7 ? 0.75f * 0.75f : 0.75f;
    for (;;) {
        computeworkforce(gs);
        if (gs.labourleft >= 0.0f) return;
        if (!gs.grouphead[p]) return;
        unitgroup* g = gs.grouphead[p]->object.get();
        groupmember* m = g->firstmember.get();
        if (m) {
            refundslots(gs, pl, *m, r);
            removemember(*g, m);
        }
        if (!g->firstmember) dropgroup(gs, p, g);
    }
}

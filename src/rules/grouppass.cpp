// The current player's groups at the start of his turn: the upkeep of
// magic-users, recovery of hit points and moves, and standing orders.
#include <algorithm>
#include <vector>

#include "rules/orders.h"
#include "rules/rulesseams.h"
#include "rules/turnsteps.h"
#include "rules/workforce.h"
#include "world/gamestate.h"

namespace {

constexpr int32_t holdmoves = 1234567;  // a computer's task: no new moves next turn
constexpr int32_t heldmoves = 7654321;

const itemstat* itemof(const gamestate& gs, int item) {
    const itemstat* items = gs.itemtable.get();
    if (!items || item < 0 || item >= itemcount) return nullptr;
    return &items[item];
}

void pointcellat(gamestate& gs, unitgroup& g) {
    mapcell& cell = gs.map[g.level][g.row][g.col];
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group == &g) cell.listcursor = n;
}

void recover(gamestate& gs, unitgroup& g) {
    const bool held = g.task == holdmoves;
    if (!held) g.moves = 100;
    uint8_t least = 100;
    for (groupmember* m = g.firstmember.get(); m; m = m->next.get()) {
        const int16_t h = maxhitpoints(gs, *m);
        m->hp = int16_t(std::min<int32_t>(int32_t(float(m->hp) + 0.5f * float(h)), h));
        if (held) continue;
        m->moves = itemmoves(gs, *m);
        least = std::min(least, m->moves);
    }
    if (!held) g.moves = least;
    if (held) g.task = heldmoves;
}

// 23.6: a group with orders left walks on.
void standingorders(gamestate& gs, unitgroup& g, bool& first) {
    if (!g.orderstring || g.orderlength == 0) return;
    gs.selgroup = &g;
    pointcellat(gs, g);
    if (first && (g.work == 1 || g.work == 'c')) {
        gs.selgroup = nullptr;
        if (rulesseams.setviewlevel) rulesseams.setviewlevel(gs, g.level);
        else gs.viewlevel = g.level;
        gs.selgroup = &g;
        first = false;
    }
    const groupmember* lead = g.firstmember.get();
    if (!(lead && isengineer(lead->item1)) && rulesseams.showstackpanel)
        rulesseams.showstackpanel(gs, "unit.dlg");
    gs.stackpanelfresh = 1;
    runorders(gs);
    if (rulesseams.hidestackpanel) rulesseams.hidestackpanel(gs);
}

}  // namespace

int16_t maxhitpoints(const gamestate& gs, const groupmember& m) {
    int32_t h = 0;
    if (const itemstat* b = itemof(gs, m.body)) h = b->hp;
    if (m.item3) {
        if (const itemstat* t = itemof(gs, m.item3)) h += t->hp;
    }
    if (m.item1) {
        if (const itemstat* w = itemof(gs, m.item1)) h = w->hpadd ? h + w->hp : w->hp;
    }
    return int16_t(std::clamp<int32_t>(h, -32768, 32767));
}

uint8_t itemmoves(const gamestate& gs, const groupmember& m) {
    uint8_t moves = 0;
    if (const itemstat* b = itemof(gs, m.body)) moves = uint8_t(b->moves & 0xFF);
    for (int item : {int(m.item1), int(m.item2), int(m.item3)}) {
        if (!item) continue;
        const itemstat* it = itemof(gs, item);
        if (!it) continue;
        const uint8_t v = uint8_t(it->moves & 0xFF);
        moves = it->movesadd ? uint8_t(moves + v) : v;
    }
    return moves;
}

void magicupkeep(gamestate& gs) {
    const int p = gs.curplayer;
    const int16_t upkeep = int16_t(((highestmagiclevel(gs, p) + 1) * 125) / 20);
    for (groupnode* n = gs.grouphead[p].get(); n; n = n->next.get())
        for (groupmember* m = n->object->firstmember.get(); m; m = m->next.get()) {
            const itemstat* it = itemof(gs, m->item1);
            if (m->item1 && it && it->itemclass == 12) m->upkeep = upkeep;
        }
}

void recovergroups(gamestate& gs, int32_t average) {
    const int p = gs.curplayer;
    aiplayer* ai = computerof(gs, p);
    // Orders and the computer's steps can free groups further down the
    // list: walk a snapshot and skip any group that is gone.
    std::vector<unitgroup*> snapshot;
    for (groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) snapshot.push_back(n->object.get());
    bool first = true;
    int32_t position = 0;
    grouporder& listed = gs.grouporders[p];
    for (unitgroup* g : snapshot) {
        // Mended: a group freed before its turn took no number, so every
        // group after it was numbered one short of its place in the list.
        const int32_t id = position++;
        if (!listed.has(gs, p, g)) continue;
        g->aihandled = 0;
        g->id = id;
        recover(gs, *g);
        if (ai && rulesseams.aigroupturn) {
            rulesseams.aigroupturn(gs, p, *ai, *g, average);
            if (!listed.has(gs, p, g)) continue;
        }
        standingorders(gs, *g, first);
    }
}

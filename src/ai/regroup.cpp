/*
 * Merges a computer player's groups on one cell, or on a city's cell and its neighbours, into one
 * stack per role, and sends a group off a cell that holds ten units or more. A rebuild works
 * through the shared scratch array regrouppool in a fixed order: gather copies the units out and
 * frees their groups, sortpool ranks them, build makes new groups, and a judge step decides which
 * may act. Pointers to the old groups are dead afterwards. airegroup notes the head and tail of
 * the player's list on its way out and aitakegrouplist reads them, so that call must come second.
 */
#include "ai/regroup.h"

#include <algorithm>
#include <vector>

#include "ai/aiplayer.h"
#include "ai/war.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"

namespace {

// The most units one rebuild handles. airegroup turns fuller cells away beforehand, because gather
// stops copying at this number but still frees the groups it walked.
constexpr int poolunits = 10;

int level(const aiplayer& ai, int area) { return ai.playerrecord->researchrecord->levels[area]; }

// Counts the units of all groups on the cell, whoever owns them, so a shared cell can be refused
// although the player's own units would fit the pool.
int members(const mapcell& cell) {
    int n = 0;
    for (const cellnode* g = cell.grouplist.get(); g; g = g->next.get()) n += countmembers(*g->group);
    return n;
}

// The sort's strength of a unit (wizards by the magic level).
int32_t sortstrength(const aiplayer& ai, const aipoolslot& u, int magic) {
    // Such a unit is ranked by magic alone, at 4 * magic + 1: level 3 gives 4.5 + 7.5 + 1 = 13.
    // Its body and other items add nothing.
    if (u.item1 && aiitem(ai, u.item1).itemclass == 12)
        return int32_t(1.5f * float(magic) + 2.5f * float(magic) + 1.0f);
    const itemstat& b = aiitem(ai, u.body);
    int32_t s = b.attack + b.rangedattack + b.defence;
    if (u.item1) s += aiitem(ai, u.item1).attack + aiitem(ai, u.item1).rangedattack;
    if (u.item3) s += aiitem(ai, u.item3).attack + aiitem(ai, u.item3).rangedattack + aiitem(ai, u.item3).defence;
    if (u.item2) s += aiitem(ai, u.item2).defence;
    return s;
}

// A stack's strength as a share of all armies on the map.
float stackshare(const aiplayer& ai, const unitgroup& g) {
    int32_t total = 0;
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) {
        const itemstat& b = aiitem(ai, m->body);
        total += b.attack + b.defence + b.range + b.rangedattack;
        if (m->item1) total += aiitem(ai, m->item1).attack + aiitem(ai, m->item1).range + aiitem(ai, m->item1).rangedattack;
        if (m->item2) total += aiitem(ai, m->item2).defence;
        if (m->item3) total += aiitem(ai, m->item3).attack + aiitem(ai, m->item3).defence;
    }
    // With no total noted the divisor is 1, which avoids a division by zero; a strength of 1 or
    // more then passes both limits in judgeincity.
    return float(total) / float(ai.totalstrength > 0 ? ai.totalstrength : 1);
}

// 3.3: the units of the cell's groups into the pool; the groups are freed.
int gather(aiplayer& ai, gamestate& gs, mapcell& cell, bool incity) {
    aipoolslot* pool = ai.regrouppool.get();
    int n = 0;
    // Groups are collected here and freed after the walk, since removing one at once would take
    // its node out from under the loop.
    std::vector<unitgroup*> gone;
    for (cellnode* c = cell.grouplist.get(); c; c = c->next.get()) {
        unitgroup& g = *c->group;
        if (g.owner != ai.selfindex) continue;  // only the player's own groups
        for (const groupmember* m = g.firstmember.get(); m && n < poolunits; m = m->next.get()) {
            aipoolslot& u = pool[n++];
            // Clears the slot, above all taken: build set it in an earlier rebuild and would skip
            // the unit if it stayed.
            u = aipoolslot{};
            u.body = m->body, u.item1 = m->item1, u.item2 = m->item2, u.item3 = m->item3;
            u.hp = m->hp, u.upkeep = m->upkeep, u.moves = m->moves;
            u.task = g.task, u.role = g.role, u.owner = g.owner, u.id = g.id;
            for (int k = 0; k < 5; ++k) u.seen[k] = g.seenby[k];
            // Away from a city the other roles become one, so that build puts those units into a
            // single stack.
            if (!incity && u.role != roleworker && u.role != rolemuster) u.role = rolefield;
        }
        gone.push_back(&g);
    }
    for (unitgroup* g : gone) {
        cellremovethisgroup(cell, g);
        // The pointer must go before the group does, or it would be left pointing at freed memory.
        if (ai.strikegroup == g) ai.strikegroup = nullptr;
        deletegroup(gs, g, ai.selfindex);
    }
    return n;
}

// 3.4: strongest first (a later unit with a higher main item takes a tie).
void sortpool(aiplayer& ai, int n) {
    aipoolslot* pool = ai.regrouppool.get();
    const int magic = aimagiclevel(*ai.playerrecord);
    // Selection sort in place. build relies on the result: the first slot it meets of a role is
    // taken as that role's leading unit. If no unit has strength above 0 or a higher item than
    // slot j, best stays -1 and nothing is swapped.
    for (int j = 0; j < n - 1; ++j) {
        int best = -1;
        int32_t bs = 0;
        for (int i = j; i < n; ++i) {
            const int32_t s = sortstrength(ai, pool[i], magic);
            if (s > bs || (s == bs && pool[i].item1 > pool[j].item1)) {
                best = i;
                bs = s;
            }
        }
        if (best >= 0) std::swap(pool[j], pool[best]);
    }
}

// 3.5-3.7: one group per role, in the order of each role's strongest unit.
std::vector<unitgroup*> build(aiplayer& ai, gamestate& gs, mapcell& cell, int n, int l, int r, int c) {
    aipoolslot* pool = ai.regrouppool.get();
    std::vector<unitgroup*> made;
    const int p = ai.selfindex;
    for (int i = 0; i < n; ++i) {
        if (pool[i].taken) continue;
        owned<unitgroup> g = makeowned<unitgroup>();
        unitgroup& ng = *g;
        initgroup(ng);
        // The leading unit of the role gives the new group its owner, id and task; differing ids
        // and tasks brought by the units behind it are dropped.
        ng.owner = uint8_t(pool[i].owner), ng.id = pool[i].id;
        ng.role = pool[i].role, ng.task = pool[i].task;
        ng.col = uint8_t(c), ng.row = uint8_t(r), ng.level = uint8_t(l);
        ng.aihandled = 1;
        // A group is as slow as its slowest unit: 100 is just the starting value for the minimum,
        // so units with 4 and 2 moves left give a group with 2.
        uint8_t moves = 100;
        bool first = true;
        for (int k = i; k < n; ++k) {
            aipoolslot& u = pool[k];
            if (u.role != pool[i].role) continue;
            auto m = std::make_unique<groupmember>();
            m->body = u.body, m->item1 = u.item1, m->item2 = u.item2, m->item3 = u.item3;
            m->hp = u.hp, m->upkeep = u.upkeep, m->moves = u.moves;
            moves = std::min(moves, u.moves);
            appendmember(ng, std::move(m));
            u.taken = 1;
            for (int q = 0; q < 5; ++q) {
                if (first) ng.seenby[q] = u.seen[q];
                else ng.seenby[q] = ng.seenby[q] == 'n' || ng.seenby[q] == 'g' ? 'g' : u.seen[q];
            }
            first = false;
        }
        ng.moves = moves;
        celladdgrouptail(cell, &ng);
        made.push_back(&ng);
        // The player's list takes over the group here, so g is empty from now on and the group is
        // reached through ng or the node.
        groupnode* node = appendnode(gs.grouphead[p], gs.grouptail[p], gs.groupcursor[p], std::move(g));
        ++gs.groupedits;
        // The order record gets the edit count from before and after this append, so the increment
        // has to come first: from 7 edits it is given 7 and 8.
        gs.grouporders[p].append(node, gs.groupedits - 1, gs.groupedits);
    }
    return made;
}

// Ends the waiting of a finished stack and clears the city's build along with it. Once the task is
// no longer tasknew, airegroup will not merge a cell around a city that this group heads.
void release(unitgroup& g, city& c) {
    g.task = taskidle;
    c.buildcost = 0;
    c.aibuild = 0;
}

// 3.8 in a city: which stacks are ready.
void judgeincity(aiplayer& ai, gamestate& gs, city& c, const std::vector<unitgroup*>& made) {
    for (unitgroup* g : made) {
        const int n = countmembers(*g);
        const float k = stackshare(ai, *g);
        // A full muster stack starts the march. Clearing mustering keeps a second full stack, on a
        // later cell of the same call, from starting another.
        if (g->role == rolemuster && ai.mustering && n == 10) {
            g->task = taskidle;
            ai.phasecount = 0;
            ai.mustering = 0;
            ai.marching = 1;
            for (groupnode* o = gs.grouphead[ai.selfindex].get(); o; o = o->next.get())
                if (o->object.get() != g && o->object->role == rolemuster) o->object->role = rolefield;
            aimarchon(ai, gs, *g);
        } else if (g->role == roleattack && n >= 5) {
            // Either a large enough share of all strength or a full ten units will do. An attack
            // stack of 6 with 400 of 100000 has 0.004 and is released; a field stack with the same
            // share stays below its 0.005 and waits.
            if (k > 0.003f || n > 9) release(*g, c);
        } else if (g->role == rolefield && n >= 6) {
            if (k > 0.005f || n > 9) release(*g, c);
        } else if (g->role == roleexplorer) {
            release(*g, c);
        }
    }
}

// 3.8 in the field: the first stack takes up a pending joint strike.
void judgeinfield(unitgroup& g) {
    if (g.role != roleworker && g.role != rolemuster) g.role = rolefield;
    // A pending strike is stored as a multiple of taskjointstrike from 1 to 9, and the multiple
    // becomes a one-character order: three times the constant gives '3'. Smaller tasks are reset
    // to idle, while other values above the constant stay as they are.
    if (g.task >= taskjointstrike && g.task <= 9 * taskjointstrike && g.task % taskjointstrike == 0) {
        const char step = char('0' + g.task / taskjointstrike);
        setorders(g, &step, 1);
    } else if (g.task < taskjointstrike) {
        g.task = taskidle;
    }
}

// 4. A garrison whose arms have fallen behind the research takes the field.
void reviewgarrison(aiplayer& ai, mapcell& cell) {
    const int v = std::max(level(ai, areaweapons), level(ai, areamonsters));
    // The shortfall adds up over the cell's garrison groups and is tested after each one. With v
    // 5, an item of level 1 and a body value of 1, a unit adds 3, so four such units reach 12 and
    // pass the limit of 10.
    int s = 0;
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
        unitgroup& g = *n->group;
        if (g.role != rolegarrison) continue;
        for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) {
            const itemstat& main = aiitem(ai, m->item1);
            if (main.itemclass == 12) continue;
            s += v - main.researchlevel - aiitem(ai, m->body).aivalue1;
        }
        if (s > 10) g.role = rolefield;
    }
}

void leavelist(aiplayer& ai, gamestate& gs) {
    ai.regroupedfirst = gs.grouphead[ai.selfindex].get();
    ai.regroupedlast = gs.grouptail[ai.selfindex];
}

}  // namespace

void airegroup(aiplayer& ai, gamestate& gs, city* c, int level, int row, int col) {
    leavelist(ai, gs);
    // Builds of these three kinds are dropped before the cells are looked at, even if no group is
    // then rebuilt.
    if (c && (c->aibuild == rolegarrison || c->aibuild == roleworker || c->aibuild == roleexplorer)) {
        c->buildcost = 0;
        c->aibuild = 0;
    }
    const int r0 = c ? row - 1 : row, r1 = c ? row + 1 : row;
    const int c0 = c ? col - 1 : col, c1 = c ? col + 1 : col;
    for (int r = r0; r <= r1; ++r)
        for (int k = c0; k <= c1; ++k) {
            if (!onmap(level, r, k)) continue;
            mapcell& cell = gs.map[level][r][k];
            if (!cell.grouplist) continue;
            unitgroup& first = *cell.grouplist->group;
            if (first.orderstring) continue;
            // Near a city this also keeps a cell headed by a new worker out of the merge, since
            // the test below wants tasknew there.
            if (first.role == roleworker && first.task == tasknew) first.task = taskidle;
            const bool several = cell.grouplist->next || countmembers(first) > 1;
            if (!several || (c && first.task != tasknew) || first.owner != ai.selfindex) continue;
            // A cell is never above ten units: a merge must lose none.
            if (members(cell) > poolunits) continue;
            // gather frees the group that first refers to, so first must not be used from here on.
            const int n = gather(ai, gs, cell, c != nullptr);
            sortpool(ai, n);
            const std::vector<unitgroup*> made = build(ai, gs, cell, n, level, r, k);
            if (!c) {
                // In the field just the front stack is judged, the one led by the strongest unit;
                // the others keep the task they were built with.
                if (!made.empty()) judgeinfield(*made.front());
                leavelist(ai, gs);
                return;
            }
            judgeincity(ai, gs, *c, made);
        }
    leavelist(ai, gs);
    if (c) reviewgarrison(ai, gs.map[level][row][col]);
}

void aitakegrouplist(aiplayer& ai, gamestate& gs) {
    // The regrouping relinks the list inside the game state; the tail and
    // the cursor take the values it left.
    const int p = ai.selfindex;
    // The noted tail belongs to the noted head. If the list has a different head by now, the tail
    // is left alone and only the cursor is reset.
    if (ai.regroupedfirst == gs.grouphead[p].get()) gs.grouptail[p] = ai.regroupedlast;
    gs.groupcursor[p] = gs.grouphead[p].get();
}

void airelievecell(aiplayer&, gamestate& gs, int level, int row, int col) {
    mapcell& cell = gs.map[level][row][col];
    int n = 0, explorers = 0;
    for (cellnode* g = cell.grouplist.get(); g; g = g->next.get()) {
        n += countmembers(*g->group);
        explorers += g->group->role == roleexplorer;
    }
    // Two or more explorers on a cell all lose the role, even if the cell is not crowded. The
    // search for a mover below then finds none and falls back on the order of the list.
    if (explorers > 1)
        for (cellnode* g = cell.grouplist.get(); g; g = g->next.get())
            if (g->group->role == roleexplorer) g->group->role = rolefield;
    if (n <= 9) return;
    cellnode* mover = nullptr;
    for (cellnode* g = cell.grouplist.get(); g && !mover; g = g->next.get())
        if (g->group->role == roleexplorer) mover = g;
    if (!mover) {
        // A garrison at the head stays and the next group goes instead; if it stands alone there
        // is no mover and nothing happens.
        mover = cell.grouplist.get();
        if (mover && mover->group->role == rolegarrison) mover = mover->next.get();
    }
    if (!mover || !gs.paths) return;
    unitgroup& g = *mover->group;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int k = col - 1; k <= col + 1; ++k) {
            // The cell itself is no way off it.
            if (!onmap(level, r, k) || (r == row && k == col)) continue;
            const mapcell& to = gs.map[level][r][k];
            const int16_t t = to.terrain;
            const bool open = t == 1 || (t >= 11 && t <= 13) || t == 23 || t == 24 || t > 900;
            // An occupied neighbour is accepted when its first group has the mover's role; its
            // units are not counted here.
            if (!open || (to.grouplist && to.grouplist->group->role != g.role)) continue;
            if (!findpath(*gs.paths, gs.map, g, level, r, k, g.level, g.row, g.col)) continue;
            aiwritepath(gs, g);
            return;
        }
}

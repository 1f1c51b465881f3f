/*
 * Decides for a computer player when one of its groups meets something on its way or ends its
 * orders, and records what battles and captures mean for that player. The answers go back as
 * return values, while the lasting effects stay in the group's role, task, work and moves and in
 * the shared aiplayer record: threat scores, city and worker counts, muster state and zone marks.
 * The two counts change by one at each event, so an event reported twice or not at all leaves them
 * wrong for good.
 */
#include "ai/movedecisions.h"

#include <vector>

#include "ai/aiplayer.h"
#include "ai/cities.h"
#include "ai/march.h"
#include "ai/reach.h"
#include "ai/war.h"
#include "ai/zones.h"
#include "combat/battle.h"
#include "rules/citysize.h"
#include "rules/pathgrid.h"
#include "rules/shipments.h"
#include "world/gamestate.h"

namespace {

constexpr int troll = 0;

int level(const aiplayer& ai, int area) { return ai.playerrecord->researchrecord->levels[area]; }

float estimate(aiplayer& ai, unitgroup& g, mapcell& cell) {
    return aiestimate(ai, g, cell, ai.turntiers[ai.selfindex], aicelltier(ai, cell));
}

// The eye trial: would the attack go much better at half hit points?
void trytheeye(gamestate& gs, aiplayer& ai, unitgroup& g, int l, int r, int c) {
    mapcell& cell = gs.map[l][r][c];
    int units = 0, armed = 0;
    std::vector<groupmember*> all;
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        for (groupmember* m = n->group->firstmember.get(); m; m = m->next.get()) {
            ++units;
            if ((m->item1 != 0 && m->item1 != 8) || m->body > 87) ++armed;
            all.push_back(m);
        }
    // At least 8 units, 6 of them armed, are needed before the trial is worth running. An item1 of
    // 0 or 8 counts as unarmed unless body is above 87.
    if (units <= 7 || armed <= 5) return;
    const float e0 = estimate(ai, g, cell);
    // Hit points above 255 occur: kept whole as they are.
    std::vector<int16_t> saved;
    // The real members are altered for the second estimate, with 1 as the floor: 9 becomes 4 and 1
    // stays 1.
    for (groupmember* m : all) {
        saved.push_back(m->hp);
        m->hp = int16_t(m->hp / 2 < 1 ? 1 : m->hp / 2);
    }
    const float e1 = estimate(ai, g, cell);
    // This must come before the spell and before any return, as the halving was meant for the
    // estimate alone. Both lists were filled in the same order, so one index pairs a member with
    // its own value.
    for (size_t i = 0; i < all.size(); ++i) all[i]->hp = saved[i];
    // The gain must exceed 0.2: estimates of 0.3 and then 0.6 lead to the spell, 0.3 and then 0.45
    // do not.
    if (e0 < e1 - 0.2f) aicasteye(ai, gs, l, r, c);
}

bool onfloor(int16_t t) { return t == 1 || (t >= 11 && t <= 13); }

}  // namespace

bool aitunnelstep(gamestate& gs, aiplayer& ai, unitgroup&, int l, int r, int c) {
    const player& pl = *ai.playerrecord;
    if (gs.map[l][r][c].terrain > 6 || pl.magicpoints <= 150 || level(ai, areaearthmagic) <= 1) return false;
    aitunnel(ai, gs, l, r, c);
    // The walk goes on only into a cell the spell opened.
    return cellisopen(gs.map[l][r][c].terrain);
}

// With last unset this only picks an answer: -1 for workers and for a negative estimate, otherwise
// 0 to 2 by race and spare. With last set the answer is 0 whatever happens, and the call serves to
// cast a spell on the cell first.
int aicontact(gamestate& gs, aiplayer& ai, unitgroup& g, int l, int r, int c, bool last, int spare) {
    mapcell& cell = gs.map[l][r][c];
    const player& pl = *ai.playerrecord;
    if (!last) {
        if (g.role == roleworker) return -1;
        if (estimate(ai, g, cell) < 0.0f) return -1;
        if (pl.race == troll) return 0;
        return spare == 0 ? 2 : spare == 1 ? 1 : 0;
    }
    if (level(ai, areascrying) >= 3 && pl.magicpoints > 5000) {
        trytheeye(gs, ai, g, l, r, c);
    } else if (level(ai, areateleportation) == 5 && pl.magicpoints > 5000) {
        // The number is dropped. The trial is run so that battleref tells about this cell when
        // defendersbeaten is read next.
        estimate(ai, g, cell);
        if (!ai.battleref->defendersbeaten) aibanish(ai, gs, l, r, c);
    }
    return 0;
}

bool aiflee(gamestate& gs, aiplayer& ai, unitgroup& g, int l, int r, int c) {
    if (g.role != roleworker || !aienemynear(ai, l, r, c)) return false;
    if (!aifleeenemy(ai, gs, g, g.moves)) return false;
    g.work = 'c';
    g.task = taskidle;
    return true;
}

bool aiholdcitystep(gamestate& gs, aiplayer& ai, unitgroup& g, int l, int r, int c, int pl, int pr, int pc) {
    if (g.role == roleworker) return false;
    if (!aiholdcity(ai, gs, l, r, c, g, pl, pr, pc)) return false;
    g.moves = 1;
    g.task = taskidle;
    return true;
}

bool aitookcity(gamestate& gs, aiplayer& ai, unitgroup& g, city& taken) {
    // A city is razed when it is in danger, when a muster group took it or when the group's task
    // is taskkeptmoves. Otherwise the group, unless a worker, stays as its garrison. Nothing below
    // touches the city, which may be gone by then.
    if (aicityindanger(ai, gs, taken) || g.role == rolemuster || g.task == taskkeptmoves)
        destroycity(gs, &taken, gs.curplayer);
    else if (g.role != roleworker && g.role != rolemuster)
        g.role = rolegarrison;
    if (g.role != rolemuster) return false;
    if (g.moves) --g.moves;
    aimarchon(ai, gs, g);
    return true;
}

// At most one city sends people. The first loop ends at its first match, and the second runs only
// when no city passed the higher limit; there a city of 40 ships 20 and keeps 20.
void aisendsettlers(gamestate& gs, int p, city& made) {
    city* from = nullptr;
    for (citynode* n = gs.cityhead[p].get(); n && !from; n = n->next.get())
        if (n->object->population > 70.0f && !n->object->shippedpop) from = n->object.get();
    if (from) {
        addpopshipment(gs, from->level, from->row, from->col, made.level, made.row, made.col, 30);
        from->population -= 30.0f;
        updatecitysize(gs, *from);
        return;
    }
    for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        city& c = *n->object;
        if (c.population > 25.0f && !c.shippedpop) {
            addpopshipment(gs, c.level, c.row, c.col, made.level, made.row, made.col, int32_t(c.population * 0.5f));
            c.population -= c.population * 0.5f;
            return;
        }
    }
}

bool aifoundedcity(gamestate& gs, aiplayer& ai, unitgroup& g, city& made) {
    aisendsettlers(gs, ai.selfindex, made);
    g.task = taskidle;
    ++ai.citiesfounded;
    // Looks for a way off the new city's cell: the first neighbour with floor, no group on it and
    // a path gets the group's next orders. Without one the orders are cleared and the answer is
    // false.
    if (gs.paths) {
        for (int r = g.row - 1; r <= g.row + 1; ++r)
            for (int c = g.col - 1; c <= g.col + 1; ++c) {
                if (!onmap(g.level, r, c)) continue;
                const mapcell& cell = gs.map[g.level][r][c];
                if (!onfloor(cell.terrain) || cell.grouplist) continue;
                if (!findpath(*gs.paths, gs.map, g, g.level, r, c, g.level, g.row, g.col)) continue;
                aiwritepath(gs, g);
                return true;
            }
    }
    clearorders(g);
    return false;
}

bool aistopped(gamestate& gs, aiplayer& ai, unitgroup& g, int l, int r, int c, bool once) {
    // A marching muster group keeps its task, and its stop leaves no mark on the zone.
    if (g.role == rolemuster && g.task == taskmarch) return false;
    aimarkzoneseen(ai, l, r, c);
    g.task = taskidle;
    if (!once) return false;
    if (g.moves) --g.moves;
    aiseizecities(ai, gs, g);
    gs.sellevel = g.level, gs.selrow = g.row, gs.selcol = g.col;
    // The answer is true only if the group holds orders after the seizing step, so the caller has
    // something to carry on with.
    if (!g.orderstring) return false;
    g.work = 'c';
    return true;
}

void aiordersdone(gamestate& gs, aiplayer& ai, unitgroup& g, int l, int r, int c) {
    // A group that reached its city site gets the order "b" here. Its task is spared by the reset
    // below and goes idle later, in aifoundedcity.
    if (g.task == taskcitysite && gs.map[g.level][g.row][g.col].terrain != terraincity) {
        setorders(g, "b", 1);
        g.work = 5;
    }
    if (g.task < taskjointstrike && g.task != tasknew && g.task != taskcitysite) g.task = taskidle;
    aimarkzoneseen(ai, l, r, c);
}

void aiattacklost(gamestate&, aiplayer& ai, int l, int r, int c) { aimarkzoneseen(ai, l, r, c); }

void aiattacked(gamestate&, aiplayer& ai, int attacker) {
    // The slot is checked because attacker may lie outside the players' range; ownthreat rises
    // even then.
    if (attacker >= 0 && attacker < playerslots) ai.threat[attacker] += 10;
    ai.ownthreat += 10;
}

void aigrouplost(gamestate&, aiplayer& ai, const unitgroup& g) {
    if (g.role == rolemuster && ai.marching) aiclearmission(ai);
    if (g.role == roleworker) --ai.workercount;
}

void aicitylost(gamestate& gs, aiplayer& ai, int winner, const city& c) {
    --ai.citiesfounded;
    // Worked out before aiendmuster runs, as the loop at the end needs the answer too.
    const bool rally = c.level == ai.rallylevel && c.row == ai.rallyrow && c.col == ai.rallycol;
    if (ai.mustering && rally) {
        const citynode* first = gs.cityhead[ai.selfindex].get();
        // The lost city may still be in the list, so a list holding it alone counts as having no
        // city left to end the muster in.
        if (first && (first->object.get() != &c || first->next)) aiendmuster(ai, gs);
        ai.mustering = 0;
        ai.phasecount = 0;
    }
    if (winner >= 0 && winner < playerslots) ai.threat[winner] += 40;
    ai.ownthreat += 35;
    ai.stance = 'w';
    for (int r = c.row - 1; r <= c.row + 1; ++r)
        for (int k = c.col - 1; k <= c.col + 1; ++k) {
            if (!onmap(c.level, r, k)) continue;
            for (cellnode* n = gs.map[c.level][r][k].grouplist.get(); n; n = n->next.get()) {
                unitgroup& g = *n->group;
                // Groups still marked tasknew in or beside the lost city are set free, and those
                // mustering at the rally city become field groups.
                if (g.owner != ai.selfindex || g.task != tasknew) continue;
                if (g.role == rolemuster && rally) g.role = rolefield;
                g.task = taskidle;
            }
        }
}

void aicitywon(gamestate&, aiplayer& ai) { ++ai.citiesfounded; }

bool aidigrefusedstep(gamestate&, aiplayer&, unitgroup&, char) { return true; }

// The hole flags of the record are not kept: the holes routines scan for
// holes themselves.
void ainoteholeseen(gamestate&, aiplayer&, int, int16_t) {}

void aimetinvisible(gamestate&, aiplayer& ai, int level, int row, int col) {
    zoneof(ai, level, row, col).armyletter = 'i';
}

void aiholedug(gamestate&, aiplayer& ai, int level, int row, int col) {
    zoneof(ai, level, row, col).landletter = 'c';
}

#include "ai/turn.h"

#include <algorithm>
#include <vector>

#include "ai/aiplayer.h"
#include "ai/cities.h"
#include "ai/deposits.h"
#include "ai/holes.h"
#include "ai/production.h"
#include "ai/reach.h"
#include "ai/regroup.h"
#include "ai/researchplan.h"
#include "ai/spellplan.h"
#include "ai/stance.h"
#include "ai/strikes.h"
#include "ai/war.h"
#include "ai/zones.h"
#include "rules/cellunits.h"
#include "rules/orders.h"
#include "rules/workforce.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

int16_t areal(const gamestate& gs, int p, int area) {
    const research* r = gs.players[p].researchrecord.get();
    return r ? r->levels[area] : 0;
}

// The player's groups now, to walk while the walk may free some of them.
std::vector<unitgroup*> groupsof(gamestate& gs, int p) {
    std::vector<unitgroup*> v;
    for (groupnode* n = gs.grouphead[p].get(); n; n = n->next.get()) v.push_back(n->object.get());
    return v;
}

// Whether the group is in the player's list: the list's groups are noted
// once and noted again only after a group joined or left a list.
bool stillthere(aiplayer&, gamestate& gs, int p, const unitgroup* g) { return gs.grouporders[p].has(gs, p, g); }

// Keeps the group maps built while it stands (aikeepgroupreach).
struct keptreaches {
    keptreaches() { aikeepgroupreach(true); }
    ~keptreaches() { aikeepgroupreach(false); }
    keptreaches(const keptreaches&) = delete;
    keptreaches& operator=(const keptreaches&) = delete;
};

bool iscitycell(gamestate& gs, const unitgroup& g) {
    return gs.map[g.level][g.row][g.col].terrain == terraincity;
}

// The group becomes the selected one, its cell the selected cell (where
// the walk of its orders starts) and its cell's current group.
void select(gamestate& gs, unitgroup& g) {
    gs.selgroup = &g;
    gs.sellevel = g.level, gs.selrow = g.row, gs.selcol = g.col;
    mapcell& cell = gs.map[g.level][g.row][g.col];
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group == &g) cell.listcursor = n;
}

void runnow(gamestate& gs, unitgroup& g) {
    select(gs, g);
    runorders(gs);
}

bool hasorders(const unitgroup& g) { return g.orderstring != nullptr; }

// A cell where the group and the first group stand without orders, with
// another group beside them: a stack to rebuild.
bool idlestack(const mapcell& cell, const unitgroup& g) {
    const cellnode* first = cell.grouplist.get();
    return first && first->next && g.orderlength == 0 && first->group->orderlength == 0;
}

void regroupat(aiplayer& ai, gamestate& gs, city* c, int level, int row, int col) {
    airegroup(ai, gs, c, level, row, col);
    aitakegrouplist(ai, gs);
}

// 6.2: the mustered groups just gathered beside the rally city move on.
void gathermuster(aiplayer& ai, gamestate& gs, city& c) {
    aigatherarmy(ai, gs, c.level, c.row, c.col);
    for (int r = c.row - 1; r <= c.row + 1; ++r)
        for (int k = c.col - 1; k <= c.col + 1; ++k) {
            if (!onmap(c.level, r, k)) continue;
            mapcell& cell = gs.map[c.level][r][k];
            int guard = 0;
            for (cellnode* n = cell.grouplist.get(); n && ++guard < aiwalklimit;) {
                unitgroup& g = *n->group;
                if (g.task != taskmarch && g.role == rolemuster && hasorders(g) && g.orderlength <= 2 &&
                    g.moves >= 2) {
                    runnow(gs, g);
                    if (gs.selgroup == &g) clearorders(g);
                    n = cell.grouplist.get();  // the cell's walk starts again
                    continue;
                }
                n = n->next.get();
            }
        }
}

// 7.7.1
void cityshares(gamestate& gs, int p, city& c) {
    if (c.aibuild == rolegarrison || c.aibuild == roleworker) {
        c.shareproduction = 1.0f;
        c.shareresearch = c.sharelevel = c.sharemagic = 0.0f;
    } else {
        setcityshares(c, gs.players[p]);
    }
}

// 7.7.2: a creature ordered by the spell planner comes forth in the city.
void summoncreature(aiplayer& ai, gamestate& gs, int p, city& c) {
    const int item = int8_t(c.aibyte);
    if (item <= 80) return;
    player& pl = gs.players[p];
    int room = 0;
    if (ai.mustering && areal(gs, p, areamonsters) > areal(gs, p, areaweapons)) {
        room = cellcapacity - countcellunits(gs, c.level, c.row, c.col);
        if (room <= 0) return;  // the order stays for a later turn
    }
    // Room or not, a cell is never filled past ten units: the order waits.
    if (room == 0 && countcellunits(gs, c.level, c.row, c.col) > cellcapacity - 1) return;
    c.aibyte = nosummon;
    const uint32_t design = designword(item, 0, 0, 0);
    if (!ai.mustering || room == 0) {
        unitgroup* g = creategroup(gs, c.level, c.row, c.col, design, 0);
        if (g && !ai.mustering) g->role = c.aibuild ? int32_t(c.aibuild) : int32_t(rolegarrison);
    } else {
        const int cost = aiitem(ai, item).summoncost;
        while (room > 0 && cost <= pl.magicpoints) {
            --room;
            pl.magicpoints -= cost;
            if (unitgroup* g = creategroup(gs, c.level, c.row, c.col, design, 0)) g->role = rolemuster;
        }
    }
    regroupat(ai, gs, &c, c.level, c.row, c.col);
}

// 7.4
void phasecounters(aiplayer& ai, gamestate& gs) {
    if (ai.mustering && ++ai.phasecount > 25) aiendmuster(ai, gs);
    if (ai.marching && ++ai.phasecount > 35) aiclearmission(ai);
}

// 7.6: with earth magic the planner sees 1000 points fewer than the player
// has; without it, all of them.
void castspells(aiplayer& ai, gamestate& gs, int p) {
    // Mended: without earth magic the planner was never asked, so no
    // creature, teleport or vision spell was cast either; only the points
    // held back depend on earth magic.
    const int32_t held = areal(gs, p, areaearthmagic) > 0 ? 1000 : 0;
    player& pl = gs.players[p];
    pl.magicpoints -= held;
    aicastspells(ai, gs);
    pl.magicpoints += held;
}

// 9.8: a worker beside opened ore of others considers founding a city.
void foundbesideore(aiplayer& ai, gamestate& gs, int p, unitgroup& g, int32_t average) {
    const player& pl = gs.players[p];
    if (g.role != roleworker || g.task == taskcitysite || g.task == taskminesite) return;
    if (!(pl.iron < 1000 && pl.mithril < 1000)) return;
    for (int r = g.row - 1; r <= g.row + 1; ++r)
        for (int c = g.col - 1; c <= g.col + 1; ++c) {
            if (!onmap(g.level, r, c)) continue;
            const mapcell& cell = gs.map[g.level][r][c];
            if (cell.terrain <= 900 || cell.owner == p) continue;
            const int32_t before = g.task;
            g.task = taskfoundhere;
            aiworkerorders(ai, gs, g, average);
            if (g.task != taskcitysite) g.task = before;
        }
}

}  // namespace

bool aichoosesbuildnow(const aiplayer& ai, const gamestate& gs) {
    return (gs.turn > 5 || ai.stance != 'n' || gs.extracities != 0) && gs.turn > 1;
}

void aiturnopening(gamestate& gs, int p, aiplayer& ai) {
    gs.players[p].minesworked = 0;
    if (gs.singlehuman) ai.preferhuman = 1;
    for (int l = 0; l < maplevels; ++l) ai.citysitetries[l] = ai.minesitetries[l] = ai.exploretries[l] = 0;
    for (aideposit* d = ai.deposits.get(); d; d = d->next.get()) {
        mapcell& cell = gs.map[d->level][d->row][d->col];
        if (d->worked && cell.owner == p) cell.claim = 0;
    }
    // Not kept in saved games: every turn starts them afresh, so a loaded
    // game goes on exactly as the saved one would have.
    for (float& w : ai.buildweights) w = 0.0f;
    ai.reachmode = 0;
    ai.lastspellcol = ai.lastspellrow = ai.lastspelllevel = 0;
    ai.frontsearchfailed = 0;
    ai.nofront.clear();
    ai.strikegroup = nullptr;
    for (int k = 0; k < playerslots; ++k) ai.turntiers[k] = k < gs.nplayers ? highestmagiclevel(gs, k) : 0;
}

void aibeforecitypass(gamestate& gs, int p, aiplayer& ai) {
    const player& pl = gs.players[p];
    ai.bronzestock = pl.bronze;
    ai.ironstock = pl.iron;
    ai.mithrilstock = pl.mithril;
    ai.frontcity = nullptr;
    aiforgetfrontcounts(ai);
}

void aifirstcitypass(gamestate& gs, int, aiplayer& ai, city& c) {
    // Both the build choice and the front-city search wait for a city with
    // nothing under way: a city still building is not asked for a front
    // city, however its zone counts down (kept so on purpose: where a
    // city's units go is chosen together with what it builds).
    if (c.buildcost != 0) return;
    if (aichoosesbuildnow(ai, gs)) aichoosebuild(ai, gs, c);
    if (ai.frontsearchfailed) return;
    const uint8_t land = zoneof(ai, c.level, c.row, c.col).landletter;
    if (land == 'c' || land == 'v' || land == 'n') return;
    if (c.aibuild != rolefield && c.aibuild != roleattack) return;
    city* front = aichoosefrontcity(ai, gs, c);
    if (!front) {
        ai.frontsearchfailed = 1;
        return;
    }
    c.shipcol = front->col, c.shiprow = front->row, c.shiplevel = front->level;
    c.shipunits = 1;
}

void aiwatchpopulation(gamestate& gs, int p, int32_t total) {
    for (int k = 0; k < gs.nplayers; ++k)
        if (aiplayer* ai = computerof(gs, k)) {
            ai->intel[p].population = total;
            ai->intel[p].food = gs.players[p].food;
        }
}

void aiassignworkers(gamestate& gs, int p, aiplayer& ai) {
    int32_t people = 0;
    for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get())
        people = int32_t(float(people) + n->object->population);
    const int productivity = gs.cityhead[p] ? gs.cityhead[p]->object->productivity : 0;
    gs.players[p].workers = people * productivity;
    aiassignmines(ai, gs);
    computeworkforce(gs);
}

void aibreakthrough(gamestate&, int, aiplayer& ai) { aiplanresearch(ai); }

void aisecondcitypass(gamestate& gs, int, aiplayer& ai, city& c) {
    const bool mustered = ai.mustering;
    if (ai.mustering && c.level == ai.rallylevel && c.row == ai.rallyrow && c.col == ai.rallycol)
        gathermuster(ai, gs, c);
    regroupat(ai, gs, &c, c.level, c.row, c.col);
    if (mustered && !ai.mustering) aiendmuster(ai, gs);
    airelievecell(ai, gs, c.level, c.row, c.col);
}

void aiarmyshares(aiplayer& ai, gamestate& gs) {
    for (int k = 0; k < gs.nplayers && k < playerslots; ++k) {
        int outside = 0, all = 0;
        for (groupnode* n = gs.grouphead[k].get(); n; n = n->next.get()) {
            const int m = countmembers(*n->object);
            all += m;
            if (!iscitycell(gs, *n->object)) outside += m;
        }
        // Divided by the player's own units; none gives 0.
        ai.armyshare[k] = all ? float(outside) / float(all) : 0.0f;
    }
}

void aiafterbuilds(gamestate& gs, int p, aiplayer& ai) {
    aiarmyshares(ai, gs);
    aiassessturn(ai, gs);
    if (areal(gs, p, areaearthmagic) > 1) aiearthspells(ai, gs);
    phasecounters(ai, gs);
    if (!ai.marching && !ai.mustering && ai.citiesfounded > 9 && ai.stance != 'n' && randomint(5) == 0)
        aiplanattack(ai, gs, aichooseenemy(ai));
    castspells(ai, gs, p);
    for (citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        city& c = *n->object;
        if (!ai.mustering) cityshares(gs, p, c);
        summoncreature(ai, gs, p, c);
    }
}

void aibeforegroups(gamestate& gs, int p, aiplayer& ai) {
    int guard = 0;
    groupnode* n = gs.grouphead[p].get();
    while (n && ++guard < aiwalklimit) {
        groupnode* next = n->next.get();
        unitgroup& g = *n->object;
        if (!iscitycell(gs, g)) {
            if (g.role == rolegarrison) g.role = rolefield;
            if (g.role == rolemuster && !ai.mustering && !ai.marching) g.role = rolefield;
            const mapcell& cell = gs.map[g.level][g.row][g.col];
            if (idlestack(cell, g) && cell.grouplist->next->group->role != rolemuster && !g.aihandled) {
                g.aihandled = 1;
                regroupat(ai, gs, nullptr, g.level, g.row, g.col);
                n = gs.grouphead[p].get();  // the walk starts again on the new list
                continue;
            }
        }
        n = next;
    }
}

void aigroupturn(gamestate& gs, int p, aiplayer& ai, unitgroup& g, int32_t average) {
    // The standing orders that follow walk from the selected cell: the
    // group's own, not the one the last walk left.
    gs.sellevel = g.level, gs.selrow = g.row, gs.selcol = g.col;
    if (g.role == rolemuster && !hasorders(g) && g.task != tasknew) aimarchon(ai, gs, g);
    if (!stillthere(ai, gs, p, &g)) return;
    if (g.task != taskidle && g.task != tasknew && !hasorders(g)) g.task = taskidle;
    {
        // Seizing and striking only look and give orders: the group's map
        // of one may serve the next.
        keptreaches keep;
        aiseizecities(ai, gs, g);
        if (!stillthere(ai, gs, p, &g)) return;
        const int32_t role = g.role;
        if (role != rolemuster && role != roleworker && role != rolegarrison && role != rolefield &&
            g.task < taskjointstrike)
            aistrikegroups(ai, gs, g);
        if (!stillthere(ai, gs, p, &g)) return;
        if (g.role != rolemuster && g.role != rolegarrison && !hasorders(g)) aistrikecities(ai, gs, g);
        if (!stillthere(ai, gs, p, &g)) return;
    }
    if (g.role != rolemuster && g.role != rolegarrison && g.role != roleworker && g.task == taskidle &&
        !hasorders(g))
        aiexplore(ai, gs, g);
    if (!stillthere(ai, gs, p, &g)) return;
    if (g.role == roleworker && g.task == taskidle) aiworkerorders(ai, gs, g, average);
    if (!stillthere(ai, gs, p, &g)) return;
    foundbesideore(ai, gs, p, g, average);
}

void aiaftergroups(gamestate& gs, int p, aiplayer& ai) {
    // 10.1
    for (unitgroup* g : groupsof(gs, p))
        if (stillthere(ai, gs, p, g) && hasorders(*g) && g->orderlength && g->moves > 0 && g->work == 'c')
            runnow(gs, *g);
    // 10.2: joint strikes left standing together are stacked again.
    int guard = 0;
    groupnode* n = gs.grouphead[p].get();
    while (n && ++guard < aiwalklimit) {
        groupnode* next = n->next.get();
        unitgroup& g = *n->object;
        const mapcell& cell = gs.map[g.level][g.row][g.col];
        if (g.task >= taskjointstrike && idlestack(cell, g) && !g.aihandled) {
            g.aihandled = 1;
            regroupat(ai, gs, nullptr, g.level, g.row, g.col);
            n = gs.grouphead[p].get();
            continue;
        }
        n = next;
    }
    // 10.3
    airaidzones(ai, gs);
    aigrabresources(ai, gs);
    // 10.4
    for (unitgroup* g : groupsof(gs, p)) {
        if (!stillthere(ai, gs, p, g) || g->moves == 0 || !hasorders(*g)) continue;
        select(gs, *g);
        aiseizecities(ai, gs, *g);
        if (stillthere(ai, gs, p, g) && g->work == 'c') runnow(gs, *g);
    }
}

void aiwatchresearch(gamestate& gs, int p) {
    const player& pl = gs.players[p];
    for (int k = 0; k < gs.nplayers; ++k) {
        aiplayer* ai = computerof(gs, k);
        if (!ai) continue;
        aiintel& i = ai->intel[p];
        i.weapons = uint8_t(areal(gs, p, areaweapons));
        i.engines = uint8_t(areal(gs, p, areaengines));
        i.monsters = uint8_t(areal(gs, p, areamonsters));
        i.teleport = uint8_t(areal(gs, p, areateleportation));
        i.scrying = uint8_t(areal(gs, p, areascrying));
        i.earth = uint8_t(areal(gs, p, areaearthmagic));
        i.bronze = pl.bronze;
        i.iron = pl.iron;
        i.mithril = pl.mithril;
    }
}

void aiturnclosing(gamestate& gs, int p, aiplayer&) {
    for (groupnode* n = gs.grouphead[p].get(); n; n = n->next.get())
        if (n->object->task >= taskjointstrike) n->object->task = taskidle;
}

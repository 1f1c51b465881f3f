/*
 * Plans and drives a computer player's attack: it picks an enemy, finds a rally city, turns strong
 * cities to muster builds and lists the cities to take. aiplanattack sets the mustering flag and
 * the target list, aigatherarmy draws waiting groups onto one cell or ends the muster, and
 * aimarchon works through the list until no target is left. The phase counter, both flags and the
 * targets in aiplayer carry the state between calls. While planning, the known values of the AI's
 * map hold distances, so they must be filled, read and wiped in the order given.
 */
#include "ai/war.h"

#include <algorithm>
#include <vector>

#include "ai/aiplayer.h"
#include "ai/cities.h"
#include "ai/reach.h"
#include "ai/production.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"
#include "world/random.h"

void aiendmuster(aiplayer& ai, gamestate& gs) {
    for (citynode* n = gs.cityhead[ai.selfindex].get(); n; n = n->next.get()) {
        city& c = *n->object;
        if (c.aibuild != rolemuster) continue;
        c.aibuild = 0;
        const mapcell& cell = aicell(ai, c.level, c.row, c.col);
        // A city whose cell is headed by another player's group gets no new build here and stays
        // at 0.
        if (!cell.grouplist || cell.grouplist->group->owner == ai.selfindex) aichoosebuild(ai, gs, c);
    }
    ai.phasecount = 0;
    ai.mustering = 0;
}

void aiclearmission(aiplayer& ai) {
    ai.phasecount = ai.mustering = ai.marching = 0;
    ai.targets.reset();
    // The cursor points into the list just freed, so both must be cleared together.
    ai.targetcursor = nullptr;
}

// Each score is taken as a share of the total: with scores 0, 30 and 10 and the player at 0, the
// others get 1.75 and 1.25, so player 1 is chosen. A tie goes to the lower index.
int aichooseenemy(aiplayer& ai) {
    float total = 0.0f;
    for (int p = 0; p < ai.playercount; ++p) total += float(ai.threat[p]);
    // Keeps the division below defined when no player has any score.
    if (total < 1.0f) total = 1.0f;
    int enemy = -1;
    float best = 0.0f;
    for (int p = 0; p < ai.playercount; ++p) {
        if (p == ai.selfindex) continue;
        float share = float(ai.threat[p]) / total;
        if (share < 0.0f) share = 0.0f;
        share += 1.0f;
        if (enemy < 0 || share > best) {
            enemy = p;
            best = share;
        }
    }
    return enemy < 0 ? 0 : enemy;
}

namespace {

// Stored in a target's distance, so later searches pass over it until the list is rebuilt.
constexpr uint8_t givenup = 222;

// The nearest target still standing, or none; targets that fell or are
// the player's own now are given up on the way.
aitarget* nearesttarget(aiplayer& ai) {
    aitarget* best = nullptr;
    for (aitarget* t = ai.targets.get(); t; t = t->next.get()) {
        if (t->distance == givenup) continue;
        const mapcell& cell = aicell(ai, t->level, t->row, t->col);
        // Owner values from 20 up stand for the same players as 0 up: 23 is player 3.
        const int owner = cell.owner >= 20 ? cell.owner - 20 : cell.owner;
        if (cell.terrain != terraincity || owner == ai.selfindex) {
            t->distance = givenup;
            continue;
        }
        if (!best || t->distance < best->distance) best = t;
    }
    return best;
}

}  // namespace

void aimarchon(aiplayer& ai, gamestate& gs, unitgroup& g) {
    ai.phasecount = 0;
    // Each turn of the loop either returns with a path or gives one target up, so it must end.
    // Without gs.paths all targets are given up.
    while (aitarget* t = nearesttarget(ai)) {
        if (gs.paths && findpath(*gs.paths, gs.map, g, t->level, t->row, t->col, g.level, g.row, g.col)) {
            aiwritepath(gs, g);
            g.task = taskmarch;
            return;
        }
        t->distance = givenup;
    }
    ai.targets.reset();
    ai.targetcursor = nullptr;
    g.role = rolefield;
    g.task = taskidle;
    ai.marching = 0;
}

namespace {

// The terrains that countland in zones.cpp counts as open, food and holes; resource cells and
// cities are not among them.
bool rallyground(int16_t t) { return t == 1 || (t >= 11 && t <= 13) || t == 23 || t == 24; }

int arealevel(const aiplayer& ai, int area) {
    const research* r = ai.playerrecord->researchrecord.get();
    return r ? r->levels[area] : 0;
}

// Groups without a first member do not count as a garrison.
bool hasmembers(const mapcell& cell) {
    for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group->firstmember) return true;
    return false;
}

}  // namespace

// The list must not be empty, since its first city is read at once. That city's position is stored
// first, so each early return leaves a valid answer.
void aienemycentre(aiplayer& ai, const citynode* first, int& L, int& R, int& C) {
    const city& f = *first->object;
    L = f.level, R = f.row, C = f.col;
    float sum = 0;
    for (const citynode* n = first; n; n = n->next.get()) sum += n->object->population;
    // Populations are at least 1 in play; without people (a damaged game)
    // the weights would make no cell at all.
    if (!(sum > 0)) return;
    float l = f.level, r = f.row, c = f.col;
    // The point starts at the first city and is pulled toward each later one by its share of the
    // people: from row 10 with 30 people toward row 20 with 10, the share is 0.25 and the row
    // becomes 12.5, cut to 12.
    for (const citynode* n = first->next.get(); n; n = n->next.get()) {
        const city& s = *n->object;
        const float t = s.population / sum;
        l -= (l - float(s.level)) * t;
        r -= (r - float(s.row)) * t;
        c -= (c - float(s.col)) * t;
    }
    const int cl = int(l), cr = int(r), cc = int(c);
    if (!onmap(cl, cr, cc)) return;
    const int16_t t = aicell(ai, cl, cr, cc).terrain;
    if (!(rallyground(t) || t == terraincity)) return;
    L = cl, R = cr, C = cc;
}

namespace {

// Relies on the known values that aipointreach has just filled from the enemy's centre. The lowest
// value wins, and 98 matches the reach asked for there.
city* rallycity(aiplayer& ai, gamestate& gs) {
    city* best = nullptr;
    int top = 0;
    for (citynode* n = gs.cityhead[ai.selfindex].get(); n; n = n->next.get()) {
        city& c = *n->object;
        if (!hasmembers(gs.map[c.level][c.row][c.col]) || aicityindanger(ai, gs, c)) continue;
        const int v = aicell(ai, c.level, c.row, c.col).known[ai.selfindex];
        if (v > 98) continue;
        if (!best || v < top) best = &c, top = v;
    }
    return best;
}

void musterpasses(aiplayer& ai, gamestate& gs, const city& rally) {
    float total = 0;
    int count = 0;
    for (citynode* n = gs.cityhead[ai.selfindex].get(); n; n = n->next.get()) {
        total += n->object->population;
        ++count;
    }
    const float average = count ? total / float(count) : 0.0f;
    const bool monsters = arealevel(ai, areamonsters) > arealevel(ai, areaweapons);
    // Each pass takes the largest city of at least average size that is not mustering yet, so ten
    // at the most. With populations 50, 30 and 10 the average is 30: two passes find a city and
    // the rest find none.
    for (int pass = 0; pass < 10; ++pass) {
        city* best = nullptr;
        int top = 0;
        for (citynode* n = gs.cityhead[ai.selfindex].get(); n; n = n->next.get()) {
            city& c = *n->object;
            const int people = int(c.population);
            if (c.aibuild == rolemuster || !(c.population >= average) || people <= 0) continue;
            if (people > top) best = &c, top = people;
        }
        if (!best) continue;
        city& c = *best;
        c.aibuild = int16_t(rolemuster);
        if (&c != &rally) {
            c.shipcol = rally.col, c.shiprow = rally.row, c.shiplevel = rally.level;
            c.shipunits = 1;
        }
        aichoosebuild(ai, gs, c);
        // Set after aichoosebuild so that these shares are the ones that stand.
        c.shareproduction = monsters ? 0.0f : 1.0f;
        c.sharemagic = monsters ? 1.0f : 0.0f;
        c.shareresearch = c.sharelevel = 0.0f;
    }
    const research* r = ai.playerrecord->researchrecord.get();
    for (citynode* n = gs.cityhead[ai.selfindex].get(); n; n = n->next.get()) {
        city& c = *n->object;
        if (c.aibuild == rolemuster || c.aibuild == roleworker || c.aibuild == rolegarrison) continue;
        c.shareresearch = monsters ? 0.8f : 1.0f;
        c.sharemagic = monsters ? 0.2f : 0.0f;
        c.sharelevel = c.shareproduction = 0.0f;
        // With research complete its share goes to magic, so the two still add up to 1.
        if (r && r->alldone) {
            c.sharemagic += c.shareresearch;
            c.shareresearch = 0.0f;
        }
    }
}

void listtargets(aiplayer& ai, const citynode* first) {
    ai.targets.reset();
    ai.targetcursor = nullptr;
    aitarget* last = nullptr;
    for (const citynode* n = first; n; n = n->next.get()) {
        const city& c = *n->object;
        const uint8_t d = aicell(ai, c.level, c.row, c.col).known[ai.selfindex];
        // The first city is listed whatever its size or distance, so the list is never empty.
        if (n != first && !(c.population > 40.0f && d < 197)) continue;
        auto node = std::make_unique<aitarget>();
        node->level = c.level, node->row = c.row, node->col = c.col, node->distance = d;
        aitarget* raw = node.get();
        if (last) last->next = std::move(node);
        else ai.targets = std::move(node);
        last = raw;
    }
    ai.targetcursor = ai.targets.get();
}

}  // namespace

void aiplanattack(aiplayer& ai, gamestate& gs, int enemy) {
    if (enemy < 0 || enemy >= playerslots || !gs.cityhead[enemy]) return;
    // Above level 2 a plan is made only when the draw gives 0; lower levels go ahead without a
    // draw.
    if (ai.ailevel > 2 && randomint(ai.ailevel) != 0) return;
    const citynode* first = gs.cityhead[enemy].get();
    int L, R, C;
    aienemycentre(ai, first, L, R, C);
    aipointreach(ai, L, R, C, 98);
    city* rally = rallycity(ai, gs);
    // Comes after rallycity has read the values and before the second distance map is laid.
    aiwipe(ai, L - 1, L + 1, R - 99, R + 99, C - 99, C + 99);
    if (!rally) return;
    ai.rallylevel = rally->level, ai.rallyrow = rally->row, ai.rallycol = rally->col;
    aidistancemap(ai, rally->level, rally->row, rally->col);
    bool nearenough = false;
    for (const citynode* n = first; n; n = n->next.get()) {
        const city& c = *n->object;
        // One city of more than 40 people within this distance of the rally city is enough to
        // start the muster.
        if (c.population > 40.0f && aicell(ai, c.level, c.row, c.col).known[ai.selfindex] < 170) nearenough = true;
    }
    if (nearenough) {
        ai.mustering = 1;
        ai.marching = 0;
        ai.phasecount = 0;
        musterpasses(ai, gs, *rally);
        listtargets(ai, first);
    }
    aiwipe(ai, 0, maplevels - 1, 0, maprows - 1, 0, mapcols - 1);
}

void aigatherarmy(aiplayer& ai, gamestate& gs, int L, int R, int C) {
    int units = 0;
    for (const cellnode* n = gs.map[L][R][C].grouplist.get(); n; n = n->next.get()) units += countmembers(*n->group);
    if (units < 10) return;
    int fr = -1, fc = -1;
    // Takes the first fitting cell, row by row from the corner: empty, or holding nothing but one
    // mustering group of the player's own.
    for (int r = R - 1; r <= R + 1 && fr < 0; ++r)
        for (int c = C - 1; c <= C + 1 && fr < 0; ++c) {
            if (!onmap(L, r, c)) continue;
            const mapcell& cell = gs.map[L][r][c];
            if (!rallyground(cell.terrain)) continue;
            const cellnode* g = cell.grouplist.get();
            if (!g || (!g->next && g->group->owner == ai.selfindex && g->group->role == rolemuster)) fr = r, fc = c;
        }
    if (fr < 0) {
        ai.mustering = 0;
        aiendmuster(ai, gs);
        return;
    }
    for (int r = R - 1; r <= R + 1; ++r)
        for (int c = C - 1; c <= C + 1; ++c) {
            if (!onmap(L, r, c) || (r == fr && c == fc)) continue;
            mapcell& cell = gs.map[L][r][c];
            if (!cell.grouplist || cell.grouplist->group->owner != ai.selfindex) continue;
            // Movers are gathered first, so the walk over the cell's list is over before any path
            // is written.
            std::vector<unitgroup*> movers;
            for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
                if (n->group->role == rolemuster && n->group->task != taskmarch) movers.push_back(n->group);
            for (unitgroup* g : movers)
                if (gs.paths && findpath(*gs.paths, gs.map, *g, L, fr, fc, g->level, g->row, g->col))
                    aiwritepath(gs, *g);
        }
}

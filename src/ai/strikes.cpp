#include "ai/strikes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ai/aiplayer.h"
#include "ai/deposits.h"
#include "ai/places.h"
#include "ai/reach.h"
#include "ai/zones.h"
#include "rules/cellunits.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"
#include "world/knownmarks.h"
#include "world/random.h"

namespace {

bool hasorders(const unitgroup& g) { return g.orderstring != nullptr; }

bool cellonmap(int row, int col) { return row >= 0 && row < maprows && col >= 0 && col < mapcols; }

uint8_t reachof(aiplayer& ai, int level, int row, int col) {
    return aicell(ai, level, row, col).known[ai.selfindex];
}

float thresholdof(const aiplayer& ai) {
    return ai.reachmode == 0 ? 0.1f : ai.reachmode == 1 ? -0.5f : 0.2f;
}

// The cell holds groups of another player worth striking, not all hidden.
bool enemyworthstriking(aiplayer& ai, int level, int row, int col) {
    const mapcell& cell = aicell(ai, level, row, col);
    if (!cell.grouplist || cell.grouplist->group->owner == ai.selfindex) return false;
    if (!aiworthstriking(ai, level, row, col)) return false;
    for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group->visibility != 'i') return true;
    return false;
}

bool neighbourwithin(aiplayer& ai, int level, int row, int col, int limit) {
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if ((r != row || c != col) && cellonmap(r, c) && reachof(ai, level, r, c) < limit) return true;
    return false;
}

void wipereach(aiplayer& ai, const unitgroup& g, int n) {
    aiwipe(ai, g.level - 1, g.level + 1, g.row - n, g.row + n, g.col - n, g.col + n);
}

// The number-pad key of the step from one cell to its neighbour.
int keypad(int dr, int dc) {
    static const int keys[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    return keys[dr + 1][dc + 1];
}

// Partners near the target: own groups free to move that reach it this
// turn and that, with the group, make at most ten units.
bool canpartner(const unitgroup& g, const unitgroup& o, int tl, int tr, int tc) {
    if (&o == &g || o.role == rolegarrison || o.role == roleworker || hasorders(o)) return false;
    if (std::abs(o.level - tl) > 1 || std::abs(o.row - tr) > 9 || std::abs(o.col - tc) > 9) return false;
    const int distance = std::max(std::abs(o.row - tr), std::abs(o.col - tc));
    return o.moves > distance + 1 && countmembers(o) + countmembers(g) <= cellcapacity;
}

// The raider's strength: what its units bring to a fight.
int32_t groupstrength(const aiplayer& ai, const unitgroup& g) {
    int32_t s = 0;
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) {
        const itemstat& body = aiitem(ai, m->body);
        const itemstat& main = aiitem(ai, m->item1);
        s += body.attack + body.defence + body.range + body.rangedattack;
        s += main.attack + main.range + main.rangedattack;
        s += aiitem(ai, m->item2).defence;
        s += aiitem(ai, m->item3).attack + aiitem(ai, m->item3).defence;
    }
    return s;
}

bool raidable(int16_t t) {
    return t == terrainfloor || (t >= 11 && t <= 13) || t == terrainholeup || t == terrainholedown ||
           t == terraincity || t > terrainopened;
}

bool explorable(int16_t t) {
    return t == terrainfloor || (t >= 11 && t <= 13) || t == terrainholeup || t == terrainholedown ||
           t >= terrainopened;
}

bool counted(uint8_t letter) { return letter == 'c' || letter == 'v'; }

// A zone the raid would score: struck by others, not given up, counted.
bool raidworthy(const aizone& z) {
    return z.zonecode >= 5 && z.zonecode != 9 && (counted(z.landletter) || counted(z.armyletter));
}

// Whether a zone within `span` zones of the group's, on its level or one
// beside, is worth a raid.
bool raidzonenear(const aiplayer& ai, const unitgroup& g, int span) {
    const int zr0 = g.row / 5 + 1, zc0 = g.col / 5 + 1;
    for (int l = std::max(g.level - 1, 0); l <= std::min(g.level + 1, maplevels - 1); ++l)
        for (int zr = std::max(zr0 - span, 1); zr <= std::min(zr0 + span, 15); ++zr)
            for (int zc = std::max(zc0 - span, 1); zc <= std::min(zc0 + span, 15); ++zc)
                if (raidworthy(ai.zones[l][zr][zc])) return true;
    return false;
}
bool unentered(const aizone& z) { return z.landletter == 'n' && z.armyletter == 'n'; }

// The levels an exploration searches: the flagged ones, lowest to highest,
// or the group's own one time in three.
void searchedlevels(const aiplayer& ai, int level, int& lo, int& hi) {
    lo = level, hi = level;
    if (randomint(3) == 0) return;
    for (int l = 0; l < maplevels; ++l)
        if (ai.explorelevels[l]) {
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
}

// The searches read the map only in zones nobody has entered (the near
// search in the zones around the group's, the wide one, an explorer's, in
// all), and follow a cell up only when it holds a step count. The group's map writes its
// window on the levels beside it and the hole ends two levels off; where no
// zone of the levels searched lies there, and none holds a mark (a cell not
// 'c') but on a goal, they read the same without it and find nothing.
bool exploremayread(aiplayer& ai, const unitgroup& g, int lo, int hi) {
    const int L = g.level, R = g.row, C = g.col;
    const int r0 = std::min(std::clamp(R - 35, 1, 73), R), r1 = std::max(std::clamp(R + 35, 1, 73), R);
    const int c0 = std::min(std::clamp(C - 35, 1, 73), C), c1 = std::max(std::clamp(C + 35, 1, 73), C);
    const int self = ai.selfindex;
    const bool marked = ai.marks && self < knownmarks::slots;
    // Only an explorer searches beyond the zones near its own.
    const bool wide = g.role == roleexplorer;
    const int zr0 = g.row / 5 + 1, zc0 = g.col / 5 + 1;
    const int zrlo = wide ? 1 : std::max(zr0 - 2, 1), zrhi = wide ? 15 : std::min(zr0 + 2, 15);
    const int zclo = wide ? 1 : std::max(zc0 - 2, 1), zchi = wide ? 15 : std::min(zc0 + 2, 15);
    for (int l = lo; l <= hi; ++l)
        for (int zr = zrlo; zr <= zrhi; ++zr)
            for (int zc = zclo; zc <= zchi; ++zc) {
                if (!unentered(ai.zones[l][zr][zc])) continue;
                const int y0 = 5 * zr - 5, x0 = 5 * zc - 5;
                const bool written = std::abs(l - L) <= 2 && y0 + 4 >= r0 && y0 <= r1 && x0 + 4 >= c0 && x0 <= c1;
                if (written || !marked) return true;
                for (int r = y0; r < y0 + 5; ++r)
                    for (int c = x0; c < x0 + 5; ++c)
                        if (ai.marks->bits[self][l][r][c >> 6] >> (c & 63) & 1 &&
                            aicell(ai, l, r, c).known[self] != reachgoal)
                            return true;
            }
    return false;
}

bool explorenear(aiplayer& ai, gamestate& gs, unitgroup& g, int lo, int hi) {
    const int zr0 = g.row / 5 + 1, zc0 = g.col / 5 + 1;
    for (int l = lo; l <= hi; ++l)
        for (int zr = std::max(zr0 - 2, 1); zr <= std::min(zr0 + 2, 15); ++zr)
            for (int zc = std::max(zc0 - 2, 1); zc <= std::min(zc0 + 2, 15); ++zc) {
                if (randomint(5) == 0 || !unentered(ai.zones[l][zr][zc])) continue;
                for (int r = 5 * zr - 5; r < 5 * zr; ++r)
                    for (int c = 5 * zc - 5; c < 5 * zc; ++c)
                        if (explorable(aicell(ai, l, r, c).terrain) && reachof(ai, l, r, c) < 35 &&
                            aipathto(gs, g, l, r, c))
                            return true;
            }
    return false;
}

bool explorewide(aiplayer& ai, gamestate& gs, unitgroup& g, int lo, int hi) {
    if (randomint(3) == 0) lo = hi = g.level;
    if (aiblockedaround(ai, g) > 7) return false;
    for (int l = lo; l <= hi; ++l) {
        int zones = 0;
        // Mended: after the 40th zone only the column loop stopped, and
        // the rows went on drawing numbers; the level's search ends there.
        for (int zr = 1; zr <= 15 && zones <= 40; ++zr)
            for (int zc = 1; zc <= 15; ++zc) {
                if (!unentered(ai.zones[l][zr][zc]) || randomint(6) == 0) continue;
                if (++zones > 40) break;
                for (int r = 5 * zr - 5; r < 5 * zr; r += 2)
                    for (int c = 5 * zc - 5; c < 5 * zc; c += 2) {
                        // The path search enters no cell of the player's map
                        // above 90: such a target is never reached.
                        if (reachof(ai, l, r, c) > reachstepcap || !aipathto(gs, g, l, r, c)) continue;
                        aisetknown(ai, l, r, c, reachgoal);
                        return true;
                    }
            }
    }
    return false;
}

// Whether the group's window holds a city of others or a cell held by
// others, found among the cells `cells` gives.
template <class places>
bool othersnear(const aiplayer& ai, const gamestate& gs, const unitgroup& g, places cells) {
    const int m = g.moves;
    bool found = false;
    cells(std::max(g.level - 1, 0), std::min(g.level + 1, maplevels - 1), std::max(g.row - m, 0),
          std::min(g.row + m, maprows - 1), std::max(g.col - m, 0), std::min(g.col + m, mapcols - 1),
          [&](int l, int r, int c) {
              const mapcell& cell = gs.map[l][r][c];
              found = (cell.terrain == terraincity && cell.owner != ai.selfindex) ||
                      (cell.grouplist && cell.grouplist->group->owner != ai.selfindex);
              return found;
          });
    return found;
}

// The group's map within its moves when its window holds a city of others
// or a cell held by others, found through the lists (and checked against a
// scan in checking runs). Without one, the map is left as one nothing reads
// (the window wiped) and false returned.
bool reachifothersnear(aiplayer& ai, gamestate& gs, unitgroup& g) {
    const int m = g.moves;
    const bothplaces<otherscities, othersgroups> listed{{gs, ai.selfindex}, {gs.grouphead, ai.selfindex}};
    const bool found = othersnear(ai, gs, g, listed);
    if (checkingmarks() && found != othersnear(ai, gs, g, everycell{})) aistopunlisted("city or group", g);
    if (!found) {
        aigroupreachunread(ai, g, m);
        wipereach(ai, g, m + 1);
        return false;
    }
    aigroupreach(ai, g, m);
    return true;
}

}  // namespace

float aiunitsestimate(aiplayer& ai, std::initializer_list<const unitgroup*> from, const unitgroup& side,
                      mapcell& target) {
    std::vector<const unitgroup*> groups(from);
    return aiunitsestimate(ai, groups, side, target);
}

float aiunitsestimate(aiplayer& ai, const std::vector<const unitgroup*>& from, const unitgroup& side,
                      mapcell& target) {
    unitgroup& s = *ai.scratchgroup;
    groupmember* m = s.firstmember.get();
    groupmember* last = nullptr;
    for (const unitgroup* g : from)
        for (const groupmember* u = g->firstmember.get(); u && m; u = u->next.get()) {
            m->body = u->body, m->item1 = u->item1, m->item2 = u->item2, m->item3 = u->item3;
            m->hp = u->hp, m->upkeep = u->upkeep, m->moves = u->moves;
            last = m;
            m = m->next.get();
        }
    if (!last) return -2.0f;
    // The chain is cut after the copied units and put back after.
    std::unique_ptr<groupmember> rest = std::move(last->next);
    groupmember* const oldlast = s.lastmember;
    s.lastmember = last;
    s.membercursor = s.firstmember.get();
    s.owner = side.owner, s.level = side.level, s.row = side.row, s.col = side.col;
    const float e = aiestimate(ai, s, target, ai.turntiers[ai.selfindex], aicelltier(ai, target));
    last->next = std::move(rest);
    s.lastmember = oldlast;
    s.membercursor = oldlast;
    return e;
}

int aijointstrike(aiplayer& ai, gamestate& gs, unitgroup& g, int tl, int tr, int tc) {
    if (g.role == roleworker || !gs.paths) return 0;
    const float threshold = thresholdof(ai);
    mapcell& target = gs.map[tl][tr][tc];
    int16_t& gridcell = gs.paths->cell(tl, tr, tc);
    unitgroup* good = nullptr;
    int wr = 0, wc = 0;
    for (groupnode* n = gs.grouphead[ai.selfindex].get(); n && !good; n = n->next.get()) {
        unitgroup& o = *n->object;
        if (!canpartner(g, o, tl, tr, tc)) continue;
        gridcell = pathblocked;
        // The first free cell beside the target the partner has a path to
        // decides: a partner found wanting loses that path.
        bool tried = false;
        for (int r = tr - 1; r <= tr + 1 && !tried; ++r)
            for (int c = tc - 1; c <= tc + 1 && !tried; ++c) {
                if ((r == tr && c == tc) || !cellonmap(r, c) || gs.map[tl][r][c].grouplist) continue;
                if (reachof(ai, tl, r, c) >= g.moves) continue;
                if (!findaipath(*gs.paths, gs.map, o, tl, r, c, o.level, o.row, o.col)) continue;
                aiwritepath(gs, o);
                tried = true;
                if (o.orderlength < o.moves && aiunitsestimate(ai, {&g, &o}, g, target) > threshold) {
                    good = &o;
                    ai.strikegroup = &o;
                    wr = r, wc = c;
                } else {
                    clearorders(o);
                }
            }
    }
    // Mended: the cell went back to what it held before; it is open again
    // (9998), whatever that was.
    gridcell = pathopen;
    if (!good) return 0;
    aipathto(gs, g, tl, wr, wc);
    const int32_t task = taskjointstrike * keypad(tr - wr, tc - wc);
    g.task = good->task = task;
    return 1;
}

void aistrikegroups(aiplayer& ai, gamestate& gs, unitgroup& g) {
    if (g.role == roleworker || zoneof(ai, g.level, g.row, g.col).zonecode >= 6) return;
    ai.reachmode = 1;
    const int m = g.moves;
    // Only a cell held by others is looked at further: with none in the
    // window the map is not read and no number drawn.
    if (!reachifothersnear(ai, gs, g)) return;
    bool done = false;
    for (int r = g.row - m; r <= g.row + m && !done; ++r)
        for (int c = g.col - m; c <= g.col + m && !done; ++c) {
            if (!cellonmap(r, c) || !enemyworthstriking(ai, g.level, r, c)) continue;
            if (reachof(ai, g.level, r, c) <= m + 1) done = aipathto(gs, g, g.level, r, c);
            else if (neighbourwithin(ai, g.level, r, c, m + 1)) done = aijointstrike(ai, gs, g, g.level, r, c);
        }
    wipereach(ai, g, m + 1);
}

void aistrikecities(aiplayer& ai, gamestate& gs, unitgroup& g) {
    if (g.role == roleworker) return;
    if (ai.ailevel > 0 && randomint(ai.ailevel - 1) != 0) return;
    ai.reachmode = 0;
    const int m = g.moves;
    const int l0 = std::max(g.level - 1, 0), l1 = std::min(g.level + 1, maplevels - 1);
    // Without a city of others or a cell held by others in the window the
    // walks below find nothing, read no map and draw no number.
    if (!reachifothersnear(ai, gs, g)) return;
    bool done = false;
    for (int l = l0; l <= l1 && !done; ++l)
        for (int r = g.row - m; r <= g.row + m && !done; ++r)
            for (int c = g.col - m; c <= g.col + m && !done; ++c) {
                if (!cellonmap(r, c)) continue;
                const mapcell& cell = gs.map[l][r][c];
                if (cell.terrain != terraincity || cell.owner == ai.selfindex) continue;
                if (reachof(ai, l, r, c) < m + 1) {
                    if (aipathto(gs, g, l, r, c)) {
                        g.task = taskstrikecity;
                        done = true;
                    }
                } else if (cell.grouplist && neighbourwithin(ai, l, r, c, m + 1)) {
                    done = aijointstrike(ai, gs, g, l, r, c);
                }
            }
    const int last = gs.nplayers - 1;
    for (int l = l0; l <= l1 && !done; ++l)
        for (int r = g.row - m; r <= g.row + m && !done; ++r)
            for (int c = g.col - m; c <= g.col + m && !done; ++c) {
                if (!cellonmap(r, c) || !enemyworthstriking(ai, l, r, c)) continue;
                if (reachof(ai, l, r, c) > m + 1) {
                    if (neighbourwithin(ai, l, r, c, m + 1)) done = aijointstrike(ai, gs, g, l, r, c);
                    continue;
                }
                const unitgroup& first = *gs.map[l][r][c].grouplist->group;
                const int item = first.firstmember ? first.firstmember->item1 : 0;
                if (ai.preferhuman && first.owner != last && (item == 22 || item == 42) && randomint(3) == 0)
                    continue;
                done = aipathto(gs, g, l, r, c);
            }
    wipereach(ai, g, m + 1);
}

void aiexplore(aiplayer& ai, gamestate& gs, unitgroup& g) {
    const int level = g.level;
    if (ai.exploretries[level] >= 3) return;
    ai.explorelevels[level] = 1;
    int lo = level, hi = level;
    searchedlevels(ai, level, lo, hi);
    if (exploremayread(ai, g, lo, hi)) aigroupreach(ai, g, 35);
    else aigroupreachunread(ai, g, 35);
    bool found = explorenear(ai, gs, g, lo, hi);
    if (!found && g.role == roleexplorer) found = explorewide(ai, gs, g, lo, hi);
    wipereach(ai, g, 35);
    if (found) g.task = taskexplore;
    else ++ai.exploretries[level];
}

void airaidzones(aiplayer& ai, gamestate& gs) {
    const int L = ai.ailevel;
    if (L > 3 && randomint(L) != 0) return;
    if (L == 2 && randomint(4) == 0) return;
    if (L == 3 && randomint(3) == 0) return;
    int radius = randomint(8) == 0 ? 60 : 45;
    int32_t total = 0;
    for (int p = 0; p < gs.nplayers; ++p) total += ai.threat[p];
    if (total < 1) total = 1;
    float share[playerslots] = {};
    int enemy = 0;
    float best = -1;
    for (int p = 0; p < gs.nplayers && p < playerslots; ++p) {
        share[p] = std::max(float(ai.threat[p]) / float(total), 0.0f) + 1.0f;
        if (p != ai.selfindex && share[p] > best) best = share[p], enemy = p;
    }
    int raids = 0;
    for (groupnode* n = gs.grouphead[ai.selfindex].get(); n; n = n->next.get()) {
        unitgroup& g = *n->object;
        if (g.task != taskidle || g.role != rolefield) continue;
        aizone& own = zoneof(ai, g.level, g.row, g.col);
        if (!(own.landletter == 'c' || own.landletter == 'v' || own.landletter == 'n') || own.zonecode >= 5)
            continue;
        if (raids >= 30) radius = 25;
        const int reach = std::min(radius, reachstepcap);
        const int zr0 = g.row / 5 + 1, zc0 = g.col / 5 + 1, span = radius / 5;
        // With no zone worth a raid near, nothing reads the map.
        if (raidzonenear(ai, g, span)) aipointreach(ai, g.level, g.row, g.col, radius);
        else aipointreachunread(ai, g.level, g.row, g.col, radius);
        const int32_t strength = groupstrength(ai, g);
        float top = 0;
        int bl = -1, br = 0, bc = 0;
        aizone* bz = nullptr;
        for (int l = std::max(g.level - 1, 0); l <= std::min(g.level + 1, maplevels - 1); ++l)
            for (int zr = std::max(zr0 - span, 1); zr <= std::min(zr0 + span, 15); ++zr)
                for (int zc = std::max(zc0 - span, 1); zc <= std::min(zc0 + span, 15); ++zc) {
                    aizone& z = ai.zones[l][zr][zc];
                    if (!raidworthy(z)) continue;
                    const int owner = z.zonecode / 10 - 1;
                    const float zoneshare = owner >= 0 && owner < playerslots ? share[owner] : 0.0f;
                    for (int r = 5 * zr - 5; r < 5 * zr; ++r)
                        for (int c = 5 * zc - 5; c < 5 * zc; ++c) {
                            const int v = reachof(ai, l, r, c);
                            if (!raidable(gs.map[l][r][c].terrain) || v > reach) continue;
                            // In floating point: a group without moves scores 0.
                            float score = 0;
                            if (g.moves > 0 && v > 0)
                                score = float(z.zonevalue) / (float(v) / float(g.moves)) * 2.0f * zoneshare;
                            if (ai.stance == 'g' && owner != ai.targetplayer && z.zonecode != 5) score = -1;
                            if (score > top) {
                                top = score, bl = l, br = r, bc = c, bz = &z;
                                r = 5 * zr;  // the zone is left
                                break;
                            }
                        }
                }
        if (bl >= 0 && aipathto(gs, g, bl, br, bc)) {
            g.task = taskvaluablezone;
            ++raids;
            if (bz->foreignstrength * 4 - float(strength) / float(std::max(ai.totalstrength, 1)) <= 0)
                bz->zonecode = 9;
        }
        // An enemy left without cities has none to march on.
        if (!hasorders(g) && gs.cityhead[enemy] && randomint(2) != 0 && gs.paths) {
            const city& c = *gs.cityhead[enemy]->object;
            if (findpath(*gs.paths, gs.map, g, c.level, c.row, c.col, g.level, g.row, g.col)) {
                aiwritepath(gs, g);
                g.task = tasktakecity;
                ++raids;
            }
        }
        if (!hasorders(g)) own.landletter = 'm';
        aiwipe(ai, g.level - 1, g.level + 1, g.row - radius - 1, g.row + radius + 1, g.col - radius - 1,
               g.col + radius + 1);
    }
}

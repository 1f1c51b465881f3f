#include "ai/cities.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ai/aiplayer.h"
#include "ai/places.h"
#include "ai/reach.h"
#include "ai/strikes.h"
#include "ai/zones.h"
#include "combat/battle.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"
#include "world/random.h"
#include "world/knownmarks.h"
#include "world/terrainrows.h"

namespace {

bool hasorders(const unitgroup& g) { return g.orderstring != nullptr; }

bool cellonmap(int row, int col) { return row >= 0 && row < maprows && col >= 0 && col < mapcols; }

uint8_t reachof(aiplayer& ai, int level, int row, int col) {
    return aicell(ai, level, row, col).known[ai.selfindex];
}

bool defendersbeaten(const aiplayer& ai) { return ai.battleref && ai.battleref->defendersbeaten; }

bool digging(const groupmember* m) { return m && (m->item1 == 22 || m->item1 == 42 || m->item1 == 62); }

// A unit's weight in these counts: a digging unit fills a cell.
int weight(const unitgroup& g) {
    int n = 0;
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) n += digging(m) ? 11 : 1;
    return n;
}

void wipewindow(aiplayer& ai, int level, int row, int col, int n) {
    aiwipe(ai, level - 1, level + 1, row - n, row + n, col - n, col + n);
}

// The magic tier the player knows another to have (0 for the side that
// owns no turn).
int knowntier(const aiplayer& ai, int owner) {
    if (owner >= ai.playercount) return 0;
    const aiintel& i = ai.intel[owner];
    return std::max({i.monsters, i.teleport, i.scrying, i.earth});
}

bool shipsto(const city& c, const city& front) {
    return c.shipunits && c.shipcol == front.col && c.shiprow == front.row && c.shiplevel == front.level;
}

int shippers(gamestate& gs, int p, const city& front) {
    int n = 0;
    for (citynode* k = gs.cityhead[p].get(); k; k = k->next.get()) n += shipsto(*k->object, front);
    return n;
}

// A cell the resource grab looks at beyond its step count: a visible
// digging group of others, a claim of others, or land of another player
// worth taking.
bool worthgrabbing(const aiplayer& ai, const mapcell& cell) {
    if (cell.grouplist) {
        const unitgroup& first = *cell.grouplist->group;
        if (first.owner != ai.selfindex && first.visibility != 'i' && digging(first.firstmember.get())) return true;
    }
    if (cell.owner != ai.selfindex && cell.claim != 0) return true;
    if (cell.owner == ai.selfindex || cell.owner >= ai.playercount) return false;
    const bool hungryfarm = ai.intel[cell.owner].food < 1000 && (cell.terrain == 12 || cell.terrain == 13);
    return hungryfarm || cell.terrain > terrainopened;
}

bool countingdown(uint8_t letter) { return letter != 'c' && letter != 'v' && letter != 'n'; }

// Calls f(level, zone row, zone col) for every contested zone within 40
// steps of the city, on its level and those beside it.
template <class F>
void eachcontested(const aiplayer& ai, const city& r, F f) {
    const int zr0 = std::clamp((r.row - 40) / 5 + 1, 1, 15), zr1 = std::clamp((r.row + 40) / 5 + 1, 1, 15);
    const int zc0 = std::clamp((r.col - 40) / 5 + 1, 1, 15), zc1 = std::clamp((r.col + 40) / 5 + 1, 1, 15);
    for (int l = std::max(r.level - 1, 0); l <= std::min(r.level + 1, maplevels - 1); ++l)
        for (int zr = zr0; zr <= zr1; ++zr)
            for (int zc = zc0; zc <= zc1; ++zc) {
                const aizone& z = ai.zones[l][zr][zc];
                if (z.zonecode < 5) continue;
                if (!(z.landletter == 'c' || z.landletter == 'v' || z.armyletter == 'v' || z.armyletter == 'c'))
                    continue;
                f(l, zr, zc);
            }
}

// Whether there is a zone contestedaround would look at.
bool contestednear(const aiplayer& ai, const city& r) {
    bool any = false;
    eachcontested(ai, r, [&](int, int, int) { any = true; });
    return any;
}

// The probe cells of the contested zones within 40 steps of the city that
// are open floor, zone by zone (each zone's cells end with its `last`).
struct probecell {
    int l, y, x;
    bool last;
};
std::vector<probecell> contestedprobes(aiplayer& ai, const city& r) {
    std::vector<probecell> cells;
    eachcontested(ai, r, [&](int l, int zr, int zc) {
        const size_t first = cells.size();
        for (int dr = 0; dr <= 4; dr += 2)
            for (int dc = 0; dc <= 4; dc += 2) {
                const int y = 5 * zr - 5 + dr, x = 5 * zc - 5 + dc;
                if (cellonmap(y, x) && aipassable(aicell(ai, l, y, x).terrain)) cells.push_back({l, y, x, false});
            }
        if (cells.size() > first) cells.back().last = true;
    });
    return cells;
}

bool reachedon(aiplayer& ai, int level, int row, int col) { return reachof(ai, level, row, col) <= 40; }

// The contested zones within 40 steps of the city that its probe cells
// reach, as `within` reads the map.
int contestedaround(aiplayer& ai, const std::vector<probecell>& probes, bool (*within)(aiplayer&, int, int, int)) {
    int count = 0;
    bool reached = false;
    for (const probecell& p : probes) {
        reached = reached || within(ai, p.l, p.y, p.x);
        if (!p.last) continue;
        count += reached;
        reached = false;
    }
    return count;
}

// The counts of the front-city search this turn. The search runs again
// whenever the front city has its fill of shippers, and weighs the same
// cities again: a count is taken again only where what it read may have
// changed. It read the terrain (its rows count their changes), the zones
// (their probe cells), and the player's letters around the city, of which
// only marked cells can hold anything but 'c'.
struct frontcount {
    uint64_t terrainchanges = 0;
    std::vector<probecell> probes;
    std::vector<uint32_t> letters;  // (cell << 8 | letter) of the box's cells other than 'c'
    int count = 0;
    bool exact = false;  // a count stopped at its first zone only says "some"
};
struct {
    const aiplayer* ai = nullptr;
    std::unordered_map<int32_t, frontcount> counts;
} frontcounts;

bool sameprobes(const std::vector<probecell>& a, const std::vector<probecell>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const probecell& x, const probecell& y) {
        return x.l == y.l && x.y == y.y && x.x == y.x && x.last == y.last;
    });
}

// The letters other than 'c' of the box the city's count reads (its map's
// grid and its probe cells, 45 cells a side); false without marks to find
// them by.
bool boxletters(const aiplayer& ai, const city& r, std::vector<uint32_t>& letters) {
    const int self = ai.selfindex;
    if (!ai.marks || self >= knownmarks::slots) return false;
    const int r0 = std::max(r.row - 45, 0), r1 = std::min(r.row + 45, maprows - 1);
    const int c0 = std::max(r.col - 45, 0), c1 = std::min(r.col + 45, mapcols - 1);
    const uint64_t inside[2] = {columnbits(c0, c1, 0), columnbits(c0, c1, 1)};
    const levelgrid* map = ai.worldmap->get();
    for (int l = std::max(r.level - 1, 0); l <= std::min(r.level + 1, maplevels - 1); ++l) {
        if (!ai.marks->anyrow(self, l, r0, r1)) continue;
        for (int y = r0; y <= r1; ++y)
            for (int h = 0; h < 2; ++h)
                for (uint64_t bits = ai.marks->bits[self][l][y][h] & inside[h]; bits; bits &= bits - 1) {
                    const int x = h * 64 + __builtin_ctzll(bits);
                    const uint8_t k = map[l][y][x].known[self];
                    if (k != knownplain) letters.push_back(uint32_t((l * maprows + y) * mapcols + x) << 8 | k);
                }
    }
    return true;
}

// Whether a city in the group's window, other than its own cell, is one
// either walk of the seizing looks at further. `cells` calls its function
// with the cells of cities to look at.
template <class cityplaces>
bool seizelooksfurther(const aiplayer& ai, gamestate& gs, const unitgroup& g, cityplaces cells) {
    const int n = g.moves, L = g.level, R = g.row, C = g.col;
    bool read = false;
    cells(std::max(L - 1, 0), std::min(L + 1, maplevels - 1), std::max(R - n, 0), std::min(R + n, maprows - 1),
          std::max(C - n, 0), std::min(C + n, mapcols - 1), [&](int l, int r, int c) {
              const mapcell& cell = gs.map[l][r][c];
              if (cell.terrain != terraincity || (r == R && c == C)) return false;
              const bool mine = cell.owner == ai.selfindex;
              read = cell.grouplist ? !mine : !(mine && (g.role == roleworker || g.role == rolefield));
              return read;
          });
    return read;
}

}  // namespace

void aiseizecities(aiplayer& ai, gamestate& gs, unitgroup& g) {
    ai.reachmode = 2;
    if (g.role == rolegarrison || g.role == rolemuster || g.task >= taskjointstrike) return;
    if (g.role == roleworker && g.task != taskidle) return;
    const int own = aimagiclevel(*ai.playerrecord);
    const int n = g.moves;
    const int L = g.level, R = g.row, C = g.col;
    const int l0 = std::max(L - 1, 0), l1 = std::min(L + 1, maplevels - 1);
    // The map is read only at a city either walk below looks at further.
    // A worker or a field army looks at no city of its own player: only
    // the others' lists hold a city it may look at. Any other group looks
    // at its own player's cities too, which lie all around late in a game,
    // so a scan finds one soonest.
    const bool ownseen = g.role != roleworker && g.role != rolefield;
    const bool read = ownseen ? seizelooksfurther(ai, gs, g, everycell{})
                              : seizelooksfurther(ai, gs, g, otherscities{gs, ai.selfindex});
    if (checkingmarks() && !ownseen && read != seizelooksfurther(ai, gs, g, everycell{})) aistopunlisted("city", g);
    if (!read) {
        aigroupreachunread(ai, g, n);
        wipewindow(ai, L, R, C, n + 1);
        return;
    }
    aigroupreach(ai, g, n);
    bool garrisoned = false, done = false;
    for (int l = l0; l <= l1 && !done; ++l)
        for (int r = R - n; r <= R + n && !done; ++r)
            for (int c = C - n; c <= C + n && !done; ++c) {
                if (!cellonmap(r, c) || (r == R && c == C)) continue;
                const mapcell& cell = gs.map[l][r][c];
                if (cell.terrain != terraincity) continue;
                if (cell.grouplist) {
                    garrisoned = true;
                    continue;
                }
                const bool mine = cell.owner == ai.selfindex;
                if (mine && (g.role == roleworker || g.role == rolefield)) continue;
                if (reachof(ai, l, r, c) > n + 1 || !aipathto(gs, g, l, r, c)) continue;
                g.task = tasktakecity;
                if (mine && g.role != roleworker) g.role = rolegarrison;
                done = true;
            }
    for (int l = l0; l <= l1 && garrisoned && !done; ++l)
        for (int r = R - n; r <= R + n && !done; ++r)
            for (int c = C - n; c <= C + n && !done; ++c) {
                if (!cellonmap(r, c) || (r == R && c == C)) continue;
                mapcell& cell = gs.map[l][r][c];
                if (cell.terrain != terraincity || !cell.grouplist || cell.owner == ai.selfindex) continue;
                if (reachof(ai, l, r, c) > n + 1) continue;
                aiestimate(ai, g, cell, own, knowntier(ai, cell.grouplist->group->owner));
                if (!defendersbeaten(ai) || !aipathto(gs, g, l, r, c)) continue;
                g.task = tasktakecity;
                done = true;
            }
    wipewindow(ai, L, R, C, n + 1);
}

void aigrabresources(aiplayer& ai, gamestate& gs) {
    ai.reachmode = 2;
    const int last = ai.playercount - 1;
    // The walk only looks and gives orders: stacked groups share a map.
    aikeepgroupreach(true);
    // The walk moves nothing and changes no cell: the cells worth a look
    // further, a bit each, are found once for each level a group stands on.
    static uint64_t worth[maplevels][maprows][2];
    bool levelseen[maplevels] = {};
    for (groupnode* k = gs.grouphead[ai.selfindex].get(); k; k = k->next.get()) {
        unitgroup& g = *k->object;
        if (g.role == rolemuster || g.role == roleworker || g.role == rolegarrison) continue;
        if (hasorders(g) || g.task != taskidle || g.moves < 1) continue;
        const int n = g.moves, L = g.level, R = g.row, C = g.col;
        if (!levelseen[L]) {
            levelseen[L] = true;
            for (int r = 0; r < maprows; ++r) {
                worth[L][r][0] = worth[L][r][1] = 0;
                for (int c = 0; c < mapcols; ++c)
                    if (worthgrabbing(ai, gs.map[L][r][c])) worth[L][r][c >> 6] |= uint64_t(1) << (c & 63);
            }
        }
        // The map is read only where the walk below may look further.
        bool read = false;
        const int c0 = std::max(C - n, 0), c1 = std::min(C + n, mapcols - 1);
        const uint64_t inside[2] = {columnbits(c0, c1, 0), columnbits(c0, c1, 1)};
        for (int r = std::max(R - n, 0); r <= std::min(R + n, maprows - 1) && !read; ++r)
            read = (worth[L][r][0] & inside[0]) | (worth[L][r][1] & inside[1]);
        if (!read) {
            aigroupreachunread(ai, g, n);
            wipewindow(ai, L, R, C, n + 1);
            continue;
        }
        aigroupreach(ai, g, n);
        bool done = false;
        for (int r = R - n; r <= R + n && !done; ++r)
            for (int c = C - n; c <= C + n && !done; ++c) {
                if (!cellonmap(r, c) || reachof(ai, L, r, c) > n) continue;
                const mapcell& cell = gs.map[L][r][c];
                if (cell.grouplist) {
                    const unitgroup& first = *cell.grouplist->group;
                    if (first.owner != ai.selfindex && first.visibility != 'i' && digging(first.firstmember.get())) {
                        if (ai.preferhuman && randomint(3) == 0 && first.owner != last) continue;
                        if ((done = aipathto(gs, g, L, r, c))) break;
                    }
                }
                if (cell.owner != ai.selfindex && cell.claim != 0) {
                    if ((done = aipathto(gs, g, L, r, c))) break;
                }
                if (cell.owner == ai.selfindex || cell.owner >= ai.playercount) continue;
                const bool hungryfarm = ai.intel[cell.owner].food < 1000 && (cell.terrain == 12 || cell.terrain == 13);
                if ((hungryfarm || cell.terrain > terrainopened) && aipathto(gs, g, L, r, c)) done = true;
            }
        if (done) g.task = taskseize;
        wipewindow(ai, L, R, C, n + 1);
    }
    aikeepgroupreach(false);
}

int aicityindanger(aiplayer& ai, gamestate& gs, city& c) {
    const int L = c.level, R = c.row, C = c.col;
    mapcell& home = gs.map[L][R][C];
    unitgroup* garrison = home.grouplist ? home.grouplist->group : nullptr;
    const int r0 = std::max(R - 8, 0), r1 = std::min(R + 8, maprows - 1);
    const int c0 = std::max(C - 8, 0), c1 = std::min(C + 8, mapcols - 1);
    // Only a group of another player makes the city unsafe: with none near
    // there is nothing to weigh.
    auto othernear = [&](auto cells) {
        bool found = false;
        cells(std::max(L - 1, 0), std::min(L + 1, maplevels - 1), r0, r1, c0, c1, [&](int l, int r, int k) {
            const mapcell& cell = gs.map[l][r][k];
            return found = cell.grouplist && cell.grouplist->group->owner != ai.selfindex;
        });
        return found;
    };
    const bool near = othernear(othersgroups{gs.grouphead, ai.selfindex});
    if (checkingmarks() && near != othernear(everycell{})) aistopunlisted("group", L, R, C);
    if (!near) return 0;
    bool up = false, down = false;
    for (int r = r0; r <= r1; ++r)
        for (int k = c0; k <= c1; ++k) {
            up |= gs.map[L][r][k].terrain == terrainholeup;
            down |= gs.map[L][r][k].terrain == terrainholedown;
        }
    int hostile = 0, unbeaten = 0, own = 0;
    for (int l = up ? L - 1 : L; l <= (down ? L + 1 : L); ++l) {
        if (l < 0 || l >= maplevels) continue;
        for (int r = r0; r <= r1; ++r)
            for (int k = c0; k <= c1; ++k) {
                mapcell& cell = gs.map[l][r][k];
                if (!cell.grouplist) continue;
                const int p = cell.grouplist->group->owner;
                if (p == ai.selfindex) {
                    ++own;
                } else if (p < ai.playercount) {
                    ++hostile;
                    if (!garrison) {
                        ++unbeaten;
                        continue;
                    }
                    aiestimate(ai, *garrison, cell, ai.turntiers[ai.selfindex], aicelltier(ai, cell));
                    if (!defendersbeaten(ai)) ++unbeaten;
                }
            }
    }
    if (unbeaten && own < 2) return 1;
    return zoneof(ai, L, R, C).zonecode >= 5 && unbeaten && own + 3 < hostile ? 1 : 0;
}

int aiholdcity(aiplayer& ai, gamestate& gs, int L, int R, int C, unitgroup& g, int sl, int sr, int sc) {
    mapcell& home = gs.map[L][R][C];
    // Counted before anything is copied: the scratch group holds 11 units.
    int n = weight(g);
    std::vector<const unitgroup*> held;
    for (const cellnode* k = home.grouplist.get(); k; k = k->next.get()) {
        n += weight(*k->group);
        held.push_back(k->group);
    }
    if (n > 10) return 0;
    const int last = ai.playercount - 1;
    const int b = last >= 0 && home.known[last] == 'c' ? 5 : 3;
    aipointreach(ai, L, R, C, b);
    int result = 0;
    for (int l = std::max(L - 1, 0); l <= std::min(L + 1, maplevels - 1) && !result; ++l)
        for (int r = R - b; r <= R + b && !result; ++r)
            for (int c = C - b; c <= C + b && !result; ++c) {
                if (!cellonmap(r, c) || (l == sl && r == sr && c == sc)) continue;
                mapcell& cell = gs.map[l][r][c];
                if (!cell.grouplist || reachof(ai, l, r, c) > b + 1) continue;
                const int p = cell.grouplist->group->owner;
                if (p == ai.selfindex || p >= ai.playercount) continue;
                bool visible = false;
                for (const cellnode* k = cell.grouplist.get(); k; k = k->next.get())
                    visible |= k->group->visibility == 'v';
                if (!visible) continue;
                bool beaten = false;
                if (!held.empty()) {
                    aiunitsestimate(ai, held, *held.front(), cell);
                    beaten = defendersbeaten(ai);
                }
                if (beaten) continue;
                ai.ownthreat += 8;
                ai.threat[p] += 5;
                result = 1;
            }
    wipewindow(ai, L, R, C, b + 1);
    if (result && gs.paths && findpath(*gs.paths, gs.map, g, L, R, C, g.level, g.row, g.col))
        aiwritepath(gs, g);
    return result;
}

void aiforgetfrontcounts(const aiplayer& ai) {
    frontcounts.ai = &ai;
    frontcounts.counts.clear();
}

city* aichoosefrontcity(aiplayer& ai, gamestate& gs, city& producer) {
    const int p = ai.selfindex;
    if (frontcounts.ai != &ai) aiforgetfrontcounts(ai);
    if (ai.frontcity) {
        if (shippers(gs, p, *ai.frontcity) <= 8) return ai.frontcity;
        ai.frontcity = nullptr;
    }
    city* best = nullptr;
    int top = 0;
    for (citynode* k = gs.cityhead[p].get(); k; k = k->next.get()) {
        city& r = *k->object;
        if (&r == &producer) continue;
        const int32_t at = (r.level * maprows + r.row) * mapcols + r.col;
        if (std::find(ai.nofront.begin(), ai.nofront.end(), at) != ai.nofront.end()) continue;
        if (countingdown(zoneof(ai, r.level, r.row, r.col).landletter) || shippers(gs, p, r) >= 9 ||
            aicityindanger(ai, gs, r))
            continue;
        // Without a contested zone near, the count is 0 whatever the map.
        // The count reads the map only at its probe cells, and the window is
        // wiped straight after: the map is kept aside where it can be.
        const bool near = contestednear(ai, r);
        int count = 0;
        // A city with no more contested zones near than the best so far
        // cannot take its place: whether it reaches one at all decides.
        int zones = 0;
        eachcontested(ai, r, [&](int, int, int) { ++zones; });
        const int needed = zones <= top ? 1 : zones;
        const std::vector<probecell> probes = near ? contestedprobes(ai, r) : std::vector<probecell>{};
        auto enough = [&] { return contestedaround(ai, probes, aireachedaside) >= needed; };
        // A count this turn's search took already, on the same terrain,
        // zones and letters, is the count the map would give again.
        std::vector<uint32_t> letters;
        const bool comparable = near && boxletters(ai, r, letters);
        const uint64_t changes = ai.terrainbits ? ai.terrainbits->changes : 0;
        const auto taken = comparable && ai.terrainbits ? frontcounts.counts.find(at) : frontcounts.counts.end();
        const bool same = taken != frontcounts.counts.end() && taken->second.terrainchanges == changes &&
                          sameprobes(taken->second.probes, probes) && taken->second.letters == letters;
        const bool reuse = same && (needed == 1 || taken->second.exact);
        if (reuse && !checkingmarks() && aipointreachasideskipped(ai, r.level, r.row, r.col, 40)) {
            count = taken->second.count;
        } else if (near && aipointreachaside(ai, r.level, r.row, r.col, 40, enough)) {
            count = contestedaround(ai, probes, aireachedaside);
            if (checkingmarks()) {
                aipointreach(ai, r.level, r.row, r.col, 40);
                const int whole = contestedaround(ai, probes, reachedon);
                if (needed == 1 ? (whole > 0) != (count > 0) : whole != count)
                    aistopunlisted("count of a map kept aside", r.level, r.row, r.col);
                if (reuse && (needed == 1 ? (taken->second.count > 0) != (whole > 0) : taken->second.count != whole))
                    aistopunlisted("count taken again", r.level, r.row, r.col);
            }
            const bool exact = needed > 1 || count == 0;
            if (comparable && ai.terrainbits && !(same && taken->second.exact && !exact))
                frontcounts.counts[at] = frontcount{changes, probes, std::move(letters), count, exact};
        } else if (near) {
            aipointreach(ai, r.level, r.row, r.col, 40);
            count = contestedaround(ai, probes, reachedon);
        } else {
            aipointreachunread(ai, r.level, r.row, r.col, 40);
        }
        if (count > top) top = count, best = &r;
        if (count == 0) ai.nofront.push_back(at);
        wipewindow(ai, r.level, r.row, r.col, 41);
        if (best && top > 6) break;
    }
    ai.frontcity = best;
    return best;
}

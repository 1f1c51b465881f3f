#include "ai/deposits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ai/aiplayer.h"
#include "ai/march.h"
#include "ai/places.h"
#include "ai/reach.h"
#include "ai/zones.h"
#include "rules/dig.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

constexpr int berg = 2;

int arealevel(const aiplayer& ai, int area) {
    const research* r = ai.playerrecord->researchrecord.get();
    return r ? r->levels[area] : 0;
}

bool ownedby(const mapcell& cell, int p) { return cell.owner == p || cell.owner == p + 20; }

bool cellonmap(int row, int col) { return row >= 0 && row < maprows && col >= 0 && col < mapcols; }

bool isburiedore(int16_t t) { return t >= terrainorefirst && t <= terrainorelast; }
bool isoverlaidwall(int16_t t) { return t >= 201 && t <= 599; }

// The letters a zone keeps when no raid is counting down there.
bool countingdown(uint8_t letter) { return letter != 'c' && letter != 'v' && letter != 'n'; }

// A hole up (or down) within 5 cells of the group's cell, or a worker near
// already digging one.
struct holesnear {
    bool up = false, down = false;
};

holesnear findholesnear(aiplayer& ai, const unitgroup& g) {
    holesnear h;
    for (int r = g.row - 5; r <= g.row + 5; ++r)
        for (int c = g.col - 5; c <= g.col + 5; ++c) {
            if (!cellonmap(r, c)) continue;
            const mapcell& cell = aicell(ai, g.level, r, c);
            if (cell.terrain == terrainholeup) h.up = true;
            if (cell.terrain == terrainholedown) h.down = true;
            for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
                const unitgroup& o = *n->group;
                if (o.task != taskdigging1 || o.orderlength != 2 || !o.orderstring) continue;
                if (o.orderstring[1] == 'u') h.up = true;
                if (o.orderstring[1] == 'd') h.down = true;
            }
        }
    return h;
}

void digholeorder(unitgroup& g, char direction) {
    const char text[2] = {'x', direction};
    clearorders(g);
    setorders(g, text, 2);
    g.work = 'c';  // mended: the new dig starts afresh, not on the old work's count
    g.task = taskdigging1;
}

bool hasorders(const unitgroup& g) { return g.orderstring != nullptr; }

// Step 1: a hole toward enemy ground next to a zone the worker's side holds
// well enough, up first.
bool digtowardenemy(aiplayer& ai, unitgroup& g) {
    aizone& here = zoneof(ai, g.level, g.row, g.col);
    if (!countingdown(here.landletter) || aicell(ai, g.level, g.row, g.col).terrain >= 13) return false;
    const holesnear near = findholesnear(ai, g);
    if (g.level > 0) {
        const aizone& above = zoneof(ai, g.level - 1, g.row, g.col);
        if (above.zonecode > 10 && !near.up && aicell(ai, g.level - 1, g.row, g.col).terrain < 14 &&
            here.ownstrength * 0.5f > above.foreignstrength) {
            digholeorder(g, 'u');
            return true;
        }
    }
    if (g.level < maplevels - 1) {
        const aizone& below = zoneof(ai, g.level + 1, g.row, g.col);
        if (below.zonecode > 10 && !near.down && aicell(ai, g.level + 1, g.row, g.col).terrain < 14 &&
            here.ownstrength * 0.5f > below.foreignstrength) {
            digholeorder(g, 'd');
            return true;
        }
    }
    return false;
}

// Step 3: own buried ore and own opened ore both within two cells.
bool oreandminenear(aiplayer& ai, const unitgroup& g) {
    bool buried = false, opened = false;
    for (int r = g.row - 2; r <= g.row + 2; ++r)
        for (int c = g.col - 2; c <= g.col + 2; ++c) {
            if (!cellonmap(r, c)) continue;
            const mapcell& cell = aicell(ai, g.level, r, c);
            if (!ownedby(cell, ai.selfindex)) continue;
            buried |= isburiedore(cell.terrain) || isoverlaidwall(cell.terrain);
            opened |= cell.terrain > terrainopened;
        }
    return buried && opened;
}

// Step 4.3: a hole to another level, away from the holes already near.
bool digholeanyway(aiplayer& ai, unitgroup& g) {
    holesnear near = findholesnear(ai, g);
    if (g.level == 0) near.up = true;
    if (g.level == maplevels - 1) near.down = true;
    if ((near.up && near.down) || aicell(ai, g.level, g.row, g.col).terrain > 11) return false;
    char direction = randomint(2) != 0 ? 'u' : 'd';
    if (near.down) direction = 'u';
    if (near.up) direction = 'd';
    if (g.level == 0) direction = 'd';
    if (g.level == maplevels - 1) direction = 'u';
    digholeorder(g, direction);
    return true;
}

// Step 6: iron or mithril ore (or any wall) somewhere on the level, free of
// enemies, to dig toward.
bool digtowardore(aiplayer& ai, gamestate& gs, unitgroup& g) {
    const int r0 = randomint(45);
    const int c0 = randomint(45);
    for (int r = r0; r <= 73; ++r)
        for (int c = c0; c <= 73; ++c) {
            const mapcell& cell = aicell(ai, g.level, r, c);
            const int16_t t = cell.terrain;
            if (!((t >= 17 && t <= 22) || (t >= 201 && t <= 899))) continue;
            if (!ownedby(cell, ai.selfindex) && cell.owner != noowner) continue;
            if (randomint(4) != 0 || aienemynear(ai, g.level, r, c)) continue;
            plotdigorder(g, gs, g.row, g.col, r, c);
            g.work = 'c';  // mended: the new dig starts afresh, not on the old work's count
            g.task = taskdigging2;
            return true;
        }
    return false;
}

// Step 7: from a hole, toward the centre of a zone never entered.
void digtowardunknown(aiplayer& ai, gamestate& gs, unitgroup& g) {
    if (aicell(ai, g.level, g.row, g.col).terrain < terrainholeup) return;
    for (int i = 0; i < 76; ++i) {
        const int zr = randomint(15) + 1;
        const int zc = randomint(15) + 1;
        if (ai.zones[g.level][zr][zc].landletter != 'n') continue;
        plotdigorder(g, gs, g.row, g.col, 5 * zr - 3, 5 * zc - 3);
        g.work = 'c';  // mended: the new dig starts afresh, not on the old work's count
        g.task = taskdigging2;
        return;
    }
}

// What the cells around a city site add to its score.
float sitescore(aiplayer& ai, int level, int row, int col) {
    float open = 0, bronze = 0, iron = 0, mithril = 0, food = 0, holes = 0;
    static const float grade[3] = {1, 3, 6};
    static const float openedlow[3] = {4, 8, 12}, openedhigh[3] = {4, 12, 24};
    for (int r = row - 3; r <= row + 3; ++r)
        for (int c = col - 3; c <= col + 3; ++c) {
            if (!cellonmap(r, c)) continue;
            const mapcell& cell = aicell(ai, level, r, c);
            if (ownedby(cell, ai.selfindex)) continue;
            const int16_t t = cell.terrain;
            if (t == terrainfloor) open += 1;
            else if (t >= 11 && t <= 13) food += grade[t - 11];
            else if (t >= 14 && t <= 16) bronze += grade[t - 14];
            else if (t >= 17 && t <= 19) iron += grade[t - 17];
            else if (t >= 20 && t <= 22) mithril += grade[t - 20];
            else if (t >= 914 && t <= 916) bronze += openedlow[t - 914];
            else if (t >= 917 && t <= 919) iron += openedhigh[t - 917];
            else if (t >= 920 && t <= 922) mithril += openedhigh[t - 920];
            else if (t == terrainholeup || t == terrainholedown) holes += 1;
        }
    return 0.1f * open + 3 * bronze / ai.bronzedivisor + 6 * iron / ai.irondivisor +
           16 * mithril / ai.mithrildivisor + 3 * food / ai.fooddivisor + holes;
}

bool startsfounding(const unitgroup& g) { return g.orderstring && g.orderlength && g.orderstring[0] == 'b'; }


// What the city-site search asks of the squares around each site: a bit
// per cell of the levels searched for each kind of neighbour, so that "is
// there any within this square" is a few words. Only a cell with groups or
// a city has any, so the bits are found through the lists of groups and
// cities (a late game's levels hold few such cells); the checking runs
// compare them with a scan of every cell.
struct sitemarks {
    enum kind { enemy, city, owncity, founder, stranger, kinds };
    uint64_t bits[kinds][maplevels][maprows][2];
    int l0 = 0, l1 = -1;

    void set(int k, int l, int r, int c) { bits[k][l][r][c >> 6] |= uint64_t(1) << (c & 63); }
    void clear(int lo, int hi) {
        l0 = std::max(lo, 0), l1 = std::min(hi, maplevels - 1);
        for (auto& k : bits)
            for (int l = l0; l <= l1; ++l) std::memset(k[l], 0, sizeof k[l]);
    }
    // The marks a cell shows: a first group of another player (not of the
    // side that owns no turn), a city, one of the player's own, a group of
    // his about to found one, any group of others.
    void mark(const aiplayer& ai, const mapcell& cell, int l, int r, int c) {
        if (cell.grouplist) {
            const int owner = cell.grouplist->group->owner;
            if (owner != ai.selfindex && owner != ai.playercount) set(enemy, l, r, c);
        }
        for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
            const bool own = n->group->owner == ai.selfindex;
            if (own && startsfounding(*n->group)) set(founder, l, r, c);
            if (!own) set(stranger, l, r, c);
        }
        if (cell.terrain == terraincity) {
            set(city, l, r, c);
            if (ownedby(cell, ai.selfindex)) set(owncity, l, r, c);
        }
    }
    void build(const aiplayer& ai, const gamestate& gs, int lo, int hi) {
        clear(lo, hi);
        auto at = [&](int l, int r, int c) {
            if (l >= l0 && l <= l1) mark(ai, gs.map[l][r][c], l, r, c);
        };
        for (const auto& head : gs.grouphead)
            for (const groupnode* k = head.get(); k; k = k->next.get()) at(k->object->level, k->object->row, k->object->col);
        for (const auto& head : gs.cityhead)
            for (const citynode* k = head.get(); k; k = k->next.get()) at(k->object->level, k->object->row, k->object->col);
    }
    void scan(const aiplayer& ai, const gamestate& gs, int lo, int hi) {
        clear(lo, hi);
        for (int l = l0; l <= l1; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) mark(ai, gs.map[l][r][c], l, r, c);
    }
    bool same(const sitemarks& o) const {
        for (int k = 0; k < kinds; ++k)
            for (int l = l0; l <= l1; ++l)
                if (std::memcmp(bits[k][l], o.bits[k][l], sizeof bits[k][l])) return false;
        return true;
    }
    // Any marked cell within n of (row, col), on the map.
    bool any(int k, int l, int row, int col, int n) const {
        const int r0 = std::max(row - n, 0), r1 = std::min(row + n, maprows - 1);
        const int c0 = std::max(col - n, 0), c1 = std::min(col + n, mapcols - 1);
        const uint64_t inside[2] = {columnbits(c0, c1, 0), columnbits(c0, c1, 1)};
        for (int r = r0; r <= r1; ++r)
            if ((bits[k][l][r][0] & inside[0]) | (bits[k][l][r][1] & inside[1])) return true;
        return false;
    }
    bool enemynear(int l, int row, int col) const { return any(enemy, l, row, col, 5); }
    // Room for a city: no own city and no own founding group within 6
    // cells; within 3 no city at all and no group but own groups that are
    // not founding.
    bool room(int l, int row, int col) const {
        return !any(city, l, row, col, 3) && !any(owncity, l, row, col, 6) && !any(founder, l, row, col, 6) &&
               !any(stranger, l, row, col, 3);
    }
};

// The value of a deposit for a mine: base x grade / divisor, and how far.
float depositworth(const aiplayer& ai, int kind) {
    static const float grade[3] = {1, 3, 6};
    if (kind >= 14 && kind <= 16) return grade[kind - 14] / ai.bronzedivisor;
    if (kind >= 17 && kind <= 19) return 3 * grade[kind - 17] / ai.irondivisor;
    if (kind >= 20 && kind <= 22) return 8 * grade[kind - 20] / ai.mithrildivisor;
    return 0;
}

void markdeposits(aiplayer& ai, uint8_t value) {
    for (aideposit* d = ai.deposits.get(); d; d = d->next.get())
        aisetknown(ai, d->level, d->row, d->col, value);
}

void wipearound(aiplayer& ai, int level, int row, int col, int n) {
    aiwipe(ai, level, level, row - n, row + n, col - n, col + n);
}

}  // namespace

int aiblockedaround(aiplayer& ai, const unitgroup& g) {
    int n = 0;
    for (int r = g.row - 1; r <= g.row + 1; ++r)
        for (int c = g.col - 1; c <= g.col + 1; ++c) {
            if (!cellonmap(r, c)) continue;
            const int16_t t = aicell(ai, g.level, r, c).terrain;
            if (t == terrainrock || isburiedore(t) || isoverlaidwall(t)) ++n;
        }
    return n;
}

void ainotedeposit(aiplayer& ai, int level, int row, int col, int code) {
    for (aideposit* d = ai.deposits.get(); d; d = d->next.get())
        if (d->level == level && d->row == row && d->col == col) return;
    auto node = std::make_unique<aideposit>();
    node->level = uint8_t(level);
    node->row = uint8_t(row);
    node->col = uint8_t(col);
    if (code > terrainopened) {
        code -= terrainopened;
        node->mined = 1;
    } else {
        for (int overlay = 500; overlay >= 200; overlay -= 100)
            if (code > overlay) code -= overlay;
    }
    node->kind = int16_t(code);
    aideposit* raw = node.get();
    if (!ai.deposits) ai.deposits = std::move(node);
    else ai.depositlast->next = std::move(node);
    ai.depositlast = raw;
    ai.depositcursor = raw;
}

void aiforgetdeposit(aiplayer& ai, int level, int row, int col) {
    std::unique_ptr<aideposit>* link = &ai.deposits;
    aideposit* prev = nullptr;
    while (*link) {
        aideposit* d = link->get();
        if (d->level == level && d->row == row && d->col == col) {
            if (ai.depositlast == d) ai.depositlast = prev;
            std::unique_ptr<aideposit> gone = std::move(*link);
            *link = std::move(gone->next);
            break;
        }
        prev = d;
        link = &d->next;
    }
    ai.depositcursor = ai.deposits.get();
}

void aiassignmines(aiplayer& ai, gamestate& gs) {
    const int p = ai.selfindex;
    player& pl = gs.players[p];
    pl.minesworked = 0;
    for (aideposit* d = ai.deposits.get(); d; d = d->next.get()) d->worked = 0;
    if (!ai.deposits) return;
    int n = int32_t(float(pl.workers) * pl.sharefifth) / 35;
    if (n < 1) n = 1;
    const int cave = arealevel(ai, areacaveliving);
    if (cave < 1) ai.irondivisor = 1000.0f;
    if (cave < 2) ai.mithrildivisor = 1000.0f;
    for (int i = 0; i < n; ++i) {
        aideposit* best = nullptr;
        float bestvalue = 0;
        for (aideposit* d = ai.deposits.get(); d; d = d->next.get()) {
            if (d->worked) continue;
            const mapcell& cell = gs.map[d->level][d->row][d->col];
            if (!ownedby(cell, p) || cell.terrain <= terrainopened + 13 || cell.terrain > terrainopened + 22)
                continue;
            const float value = depositworth(ai, cell.terrain - terrainopened);
            if (!best || value > bestvalue) best = d, bestvalue = value;
        }
        if (!best) return;
        best->worked = 1;
        ++pl.minesworked;
        gs.map[best->level][best->row][best->col].claim = 1;
    }
}

bool aicitysite(aiplayer& ai, gamestate& gs, unitgroup& g) {
    const player& pl = *ai.playerrecord;
    if (pl.race == berg) ai.fooddivisor = 1000.0f;
    if (aiblockedaround(ai, g) > 7) return false;
    const int d = g.task == taskfoundhere ? 8 : 25;
    aigroupreach(ai, g, d);
    const int L = g.level, R = g.row, C = g.col;
    int bl = -1, br = 0, bc = 0;
    float best = 0;
    static sitemarks around, scanned;
    around.build(ai, gs, L - 1, L + 1);
    if (checkingmarks()) {
        scanned.scan(ai, gs, L - 1, L + 1);
        if (!around.same(scanned)) aistopunlisted("city or group", g);
    }
    const knownmarks* marks = ai.selfindex < knownmarks::slots ? ai.marks : nullptr;
    for (int l = L - 1; l <= L + 1; ++l) {
        if (l < 0 || l >= maplevels) continue;
        for (int r = std::max(3, R - d); r <= std::min(71, R + d); ++r)
            for (int c = std::max(3, C - d); c <= std::min(71, C + d); ++c) {
                if (randomint(10) == 0) continue;
                // A cell without a mark holds 'c': beyond any step count.
                if (marks && !(marks->bits[ai.selfindex][l][r][c >> 6] >> (c & 63) & 1)) continue;
                const mapcell& cell = aicell(ai, l, r, c);
                const uint8_t reach = cell.known[ai.selfindex];
                if (reach >= d + 1 || reach == reachgoal) continue;
                if (cell.terrain != terrainfloor && cell.terrain != terrainpoorfood) continue;
                if (cell.grouplist || around.enemynear(l, r, c) || !around.room(l, r, c)) continue;
                const float score = sitescore(ai, l, r, c);
                if (bl < 0 || score > best) bl = l, br = r, bc = c, best = score;
            }
    }
    if (bl >= 0 && best > 0 && gs.paths && findaipath(*gs.paths, gs.map, g, bl, br, bc, L, R, C)) {
        aiwritepath(gs, g);
        g.task = taskcitysite;
        aisetknown(ai, bl, br, bc, reachgoal);
    }
    if (!hasorders(g)) {
        ++ai.citysitetries[L];
        g.task = taskidle;
    }
    aiwipe(ai, L - 1, L + 1, R - d - 1, R + d + 1, C - d - 1, C + d + 1);
    return hasorders(g);
}

// Whether a cell just around the digging map's window (36 cells from its
// middle) holds an open or stone mark its waves would take.
bool digringopen(aiplayer& ai, int L, int R, int C) {
    const knownmarks* marks = ai.selfindex < knownmarks::slots ? ai.marks : nullptr;
    for (int r = std::max(R - 36, 0); r <= std::min(R + 36, maprows - 1); ++r)
        for (int c = std::max(C - 36, 0); c <= std::min(C + 36, mapcols - 1); ++c) {
            if (std::abs(r - R) < 36 && std::abs(c - C) < 36) continue;
            if (marks && !(marks->bits[ai.selfindex][L][r][c >> 6] >> (c & 63) & 1)) continue;
            const uint8_t v = aicell(ai, L, r, c).known[ai.selfindex];
            if (v == digopen || v == digstone) return true;
        }
    return false;
}

bool aiminesite(aiplayer& ai, gamestate&, unitgroup& g) {
    const int L = g.level, R = g.row, C = g.col;
    if (ai.minesitetries[L] >= 3) return false;
    const int cave = arealevel(ai, areacaveliving);
    if (cave < 1) ai.irondivisor = 3.5f;
    if (cave < 2) ai.mithrildivisor = 9.0f;
    // The digging map opens every cell of its window itself: deposits are
    // not marked open beforehand (a mark outside the window would let the
    // waves run past the part of the map they read). It is read only at the
    // deposits of the level not mined yet; with none, the wipe below leaves
    // what it would have left, unless a cell around its window is open to
    // its waves.
    bool read = false;
    for (const aideposit* d = ai.deposits.get(); d && !read; d = d->next.get()) read = !d->mined && d->level == L;
    if (read || digringopen(ai, L, R, C)) aidigmap(ai, L, R, C);
    const bool bronzeonly = ai.temperament == 'm' && arealevel(ai, areaweapons) < 2;
    aideposit* best = nullptr;
    bool bestnear = false;
    float bestvalue = 0;
    for (aideposit* d = ai.deposits.get(); d; d = d->next.get()) {
        if (d->mined || d->level != L) continue;
        const int steps = aicell(ai, L, d->row, d->col).known[ai.selfindex];
        if (steps > 147 || aienemynear(ai, L, d->row, d->col)) continue;
        if (bronzeonly && (d->kind < 14 || d->kind > 16)) continue;
        const float worth = depositworth(ai, d->kind);
        if (worth <= 0) continue;
        // A deposit under 15 digging steps away comes before any farther one
        // (taking the steps / 15 as a divisor would divide by 0 there).
        const bool near = steps < 15;
        const float value = near ? 0 : worth / float(steps / 15);
        if (bestnear) continue;
        if (near) {
            best = d, bestnear = true;
            continue;
        }
        if (!best || value > bestvalue) best = d, bestvalue = value;
    }
    wipearound(ai, L, R, C, 35);
    if (best) {
        aidigmap(ai, L, best->row, best->col);
        aidigroute(ai, g, best->row, best->col);
        wipearound(ai, L, best->row, best->col, 35);
        g.task = taskminesite;
        best->mined = 1;
    }
    markdeposits(ai, reachblocked);
    if (!hasorders(g)) ++ai.minesitetries[L];
    return hasorders(g);
}

void aiworkerorders(aiplayer& ai, gamestate& gs, unitgroup& g, int32_t average) {
    if (digtowardenemy(ai, g)) return;
    if (g.task == taskfoundhere) {
        aicitysite(ai, gs, g);
        return;
    }
    if (oreandminenear(ai, g) && aiminesite(ai, gs, g)) return;
    const int f = randomint(3);
    const float v = (ai.bronzedivisor + ai.irondivisor + ai.mithrildivisor) / 3;
    const player& pl = *ai.playerrecord;
    if (!(ai.temperament != 'm' && arealevel(ai, areaweapons) > 2 && pl.iron < 300 && f == 0)) {
        if ((float(average) > 60 / v || ai.citiesfounded < 4 || !ai.deposits ||
             (pl.food < 100 && pl.race != berg)) &&
            aicitysite(ai, gs, g))
            return;
        if (aiminesite(ai, gs, g)) return;
        if (digholeanyway(ai, g)) return;
    }
    if (aiminesite(ai, gs, g)) return;
    if (!(ai.temperament == 'm' && arealevel(ai, areaweapons) < 2) && digtowardore(ai, gs, g)) return;
    digtowardunknown(ai, gs, g);
    if (!hasorders(g)) aicitysite(ai, gs, g);
}

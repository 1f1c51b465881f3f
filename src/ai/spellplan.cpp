/*
 * Spends a computer player's magic points for one turn. A rally creature, when that step applies,
 * ends the planning at once; otherwise city creatures come first, then earth spells, teleports and
 * vision spells. The steps share one planner, which holds the research levels and reaches the
 * player's own magic points, so what an early step spends is gone for a later one. They also share
 * the zone letters: mapping turns 'n' into 'c', which keeps later steps from paying for the same
 * ground.
 */
#include "ai/spellplan.h"

#include <algorithm>

#include "ai/aiplayer.h"
#include "ai/holes.h"
#include "ai/production.h"
#include "ai/reach.h"
#include "ai/war.h"
#include "ai/zones.h"
#include "combat/battle.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

// The planner's own prices.
enum : int32_t {
    // Steps open on strictly more than the price, but the loops that test again go on at exactly
    // the price. With 5000 points devastate does not start; with 10000 it can be cast twice.
    costweakenmetal = 200, costweakenfood = 200, costdevastate = 5000, costfindlevel = 2000,
    costfindall = 4000, costenchantfood = 500, costblessmetal = 1500,
    costmap7 = 200, costmap15 = 400, costscry7 = 600, costlocate = 1500, costhide2 = 1000,
    costmap29 = 1000, costscry15 = 1000, costhide5 = 1800, costmaplevel = 2000, costscry29 = 2000,
    costhideall = 3000,
};

// Built afresh for a turn. The levels are copies taken at construction, while ai, gs and pl are
// references, so changes through them reach the real game state.
struct planner {
    aiplayer& ai;
    gamestate& gs;
    player& pl;
    aieffects fx;
    int earth, scrying, teleport, weapons, monsters, cave;

    // Members initialise in declaration order, so ai must stay declared above the levels: level()
    // reads through it.
    planner(aiplayer& a, gamestate& g)
        : ai(a), gs(g), pl(*a.playerrecord), fx(g), earth(level(areaearthmagic)), scrying(level(areascrying)),
          teleport(level(areateleportation)), weapons(level(areaweapons)), monsters(level(areamonsters)),
          cave(level(areacaveliving)) {}

    // A player without a research record counts as level 0 in the area asked for.
    int level(int area) const {
        const research* r = ai.playerrecord->researchrecord.get();
        return r ? r->levels[area] : 0;
    }
    // A reference into the player record: spending through it takes effect at once.
    int32_t& m() { return pl.magicpoints; }
    // Does not test the balance; the caller must make sure the price is covered, or the points go
    // negative.
    void earthat(int spell, int l, int r, int c, int32_t cost) {
        castearth(*fx.fx, spell, l, r, c);
        m() -= cost;
    }
    void visionat(int spell, int l, int r, int c, int32_t cost) {
        castvision(*fx.fx, spell, l, r, c);
        m() -= cost;
    }
    citynode* cities() { return gs.cityhead[ai.selfindex].get(); }
    groupnode* groups() { return gs.grouphead[ai.selfindex].get(); }
};

bool digging(const groupmember& m) { return m.item1 == 22 || m.item1 == 42 || m.item1 == 62; }

// A member that passes digging() weighs 11, so a single one fills the cell for both callers, whose
// limits are 10 units.
int cellunits(const mapcell& cell) {
    int n = 0;
    for (const cellnode* k = cell.grouplist.get(); k; k = k->next.get())
        for (const groupmember* m = k->group->firstmember.get(); m; m = m->next.get()) n += digging(*m) ? 11 : 1;
    return n;
}

bool countingdown(uint8_t letter) { return letter != 'c' && letter != 'v' && letter != 'n'; }

// True only for the head of the cell's group list, so a walk over all groups treats a shared cell
// once.
bool firstoncell(gamestate& gs, const unitgroup& g) {
    const mapcell& cell = gs.map[g.level][g.row][g.col];
    return cell.grouplist && cell.grouplist->group == &g;
}

// Gives the best scoring item from 81 to 93 that the monsters level allows and that costs less
// than the points left, or 0 for none. The weights are read as they stand, so a preset has to run
// before the call.
int bestcreature(planner& p) {
    const float* w = p.ai.buildweights;
    int best = 0;
    float top = 0;
    for (int item = 81; item <= 93; ++item) {
        const itemstat& s = aiitem(p.ai, item);
        if (s.researchlevel > p.monsters || !(s.summoncost < p.m())) continue;
        // With weights 1, 2 and 0.5, an attack sum of 4, a defence sum of 7 and 4 moves score 4 +
        // 14 + 2 = 20. Only the low byte of moves counts.
        const float score = float(s.attack + s.range + s.rangedattack) * w[4] + float(s.defence + s.hp) * w[5] +
                            float(s.moves & 0xff) * w[6];
        // The strict test keeps the lower item on a tie and refuses a score of 0 or less.
        if (score > top) top = score, best = item;
    }
    return best;
}

// 1: while the army musters on creatures, only the rally city's creature.
bool rallycreature(planner& p) {
    // True makes aicastspells stop, so nothing else is cast this turn; false lets the other steps
    // run.
    if (!p.ai.mustering || p.monsters <= p.weapons) return false;
    aiplayer& ai = p.ai;
    city* rally = nullptr;
    for (citynode* n = p.cities(); n; n = n->next.get()) {
        city& c = *n->object;
        if (c.level == ai.rallylevel && c.row == ai.rallyrow && c.col == ai.rallycol) rally = &c;
    }
    // Without a city on the rally cell the first city's preset still runs, although the function
    // then returns false.
    if (rally) aipresetmuster(ai, *rally);
    else if (p.cities()) aipresetmuster(ai, *p.cities()->object);
    if (cellunits(p.gs.map[ai.rallylevel][ai.rallyrow][ai.rallycol]) > 9 || !rally) return false;
    const int item = bestcreature(p);
    // With no creature to be had the order is cleared to 0, and the turn's planning still ends
    // here.
    rally->aibyte = uint8_t(item ? item : 0);
    return true;
}

// 2
void citycreatures(planner& p) {
    // Runs on all turns while the three other levels are at most 2, else one turn in three. The
    // number is drawn only in the second case; reordering these tests would shift the random
    // sequence.
    if (!((p.teleport <= 2 && p.earth <= 2 && p.scrying <= 2) || randomint(3) == 0) || p.monsters <= 0) return;
    // Mended: while the army musters on creatures the turn charges every
    // creature it brings forth for the muster; paying here as well took
    // the price twice.
    const bool turnpays = p.ai.mustering && p.monsters > p.weapons;
    for (citynode* n = p.cities(); n; n = n->next.get()) {
        city& c = *n->object;
        if (c.aibuild == rolegarrison) aipresetgarrison(p.ai, c);
        else if (c.aibuild == roleattack) aipresetarmy(p.ai, c);
        else if (c.aibuild == rolefield) aipresetfield(p.ai, c);
        // The preset above has already run for a city skipped here.
        if (c.aibuild == roleexplorer || c.newcity || countingdown(zoneof(p.ai, c.level, c.row, c.col).landletter))
            continue;
        if (cellunits(p.gs.map[c.level][c.row][c.col]) >= 10) continue;
        const int item = bestcreature(p);
        if (!item) continue;
        c.aibyte = uint8_t(item);
        // Paying at once narrows the next city's choice: from 500 points, a creature at 300 leaves
        // 200, and only those below 200 remain open.
        if (!turnpays) p.m() -= aiitem(p.ai, item).summoncost;
    }
}

// Zones are numbered from 1 to 15 both ways, so the result lies between 0 and 225.
int unexplored(aiplayer& ai, int l) {
    int n = 0;
    for (int zr = 1; zr <= 15; ++zr)
        for (int zc = 1; zc <= 15; ++zc) n += ai.zones[l][zr][zc].landletter == 'n';
    return n;
}

// Afterwards unexplored() gives 0 for this level, so levelunexplored() passes it over. The army
// letters stay as they were.
void markmapped(aiplayer& ai, int l) {
    for (int zr = 1; zr <= 15; ++zr)
        for (int zc = 1; zc <= 15; ++zc)
            if (ai.zones[l][zr][zc].landletter == 'n') ai.zones[l][zr][zc].landletter = 'c';
}

// The level of the first city with more than 100 unexplored zones, else
// the lowest such level; -1 for none.
int levelunexplored(planner& p) {
    if (p.cities() && unexplored(p.ai, p.cities()->object->level) > 100) return p.cities()->object->level;
    for (int l = 0; l < maplevels; ++l)
        if (unexplored(p.ai, l) > 100) return l;
    return -1;
}

// Marks the square of zones a spell covered, clipped to the map: k = 3 around zone 2 gives zones 1
// to 5. Mapping changes land letters only; scrying sets army letters too.
void flagzones(aiplayer& ai, int l, int zr, int zc, int k, bool scried) {
    for (int r = std::max(zr - k, 1); r <= std::min(zr + k, 15); ++r)
        for (int c = std::max(zc - k, 1); c <= std::min(zc + k, 15); ++c) {
            aizone& z = ai.zones[l][r][c];
            if (scried) {
                // A zone whose army letter is already 'c' is left alone, even if its land letter
                // is 'n'.
                if (z.armyletter != 'c') {
                    z.armyletter = 'c';
                    if (z.landletter == 'n') z.landletter = 'c';
                }
            } else if (z.landletter == 'n') {
                z.landletter = 'c';
            }
        }
}

// Land without an owner does not count as another's.
bool ownedbyother(const aiplayer& ai, const mapcell& cell) {
    return cell.owner != noowner && cell.owner != ai.selfindex;
}

// 3: false when the planner goes straight on to the vision spells.
bool earthspells(planner& p) {
    aiplayer& ai = p.ai;
    // The points kept in reserve grow with the level: at earth 4 the step needs 6000. Failing the
    // gate returns true, so the teleports still get their chance.
    if (!((p.teleport <= 2 && p.scrying <= 2) || randomint(3) == 0) || !(p.m() >= p.earth * 1500)) return true;
    if (p.earth == 5 && p.m() > costdevastate) {
        const int enemy = aichooseenemy(ai);
        for (citynode* n = p.gs.cityhead[enemy].get(); n && p.m() >= costdevastate; n = n->next.get()) {
            const city& c = *n->object;
            const aizone& z = zoneof(ai, c.level, c.row, c.col);
            // Skips cities below 150 people and those in zones where both letters are still 'n'.
            if (!(c.population >= 150.0f) || (z.landletter == 'n' && z.armyletter == 'n')) continue;
            p.earthat(5, c.level, c.row, c.col, costdevastate);
        }
    }
    if (p.cave >= 2 && p.earth == 4 && p.m() > costblessmetal) {
        for (aideposit* d = ai.deposits.get(); d && p.m() >= costblessmetal; d = d->next.get()) {
            const int16_t t = p.gs.map[d->level][d->row][d->col].terrain;
            if (d->kind <= 16 || zoneof(ai, d->level, d->row, d->col).zonecode > 2) continue;
            if (!(t == 17 || t == 18 || t == 20 || t == 21)) continue;
            bool held = true;
            // Looks at the deposit and its eight neighbours; a foreign group at the head of any of
            // these cells rules the blessing out.
            for (int r = d->row - 1; r <= d->row + 1; ++r)
                for (int c = d->col - 1; c <= d->col + 1; ++c)
                    if (onmap(d->level, r, c)) {
                        const mapcell& cell = p.gs.map[d->level][r][c];
                        if (cell.grouplist && cell.grouplist->group->owner != ai.selfindex) held = false;
                    }
            if (held) p.earthat(10, d->level, d->row, d->col, costblessmetal);
        }
    }
    if (p.earth == 4 && p.m() > costenchantfood && p.pl.food < 10000) {
        for (citynode* n = p.cities(); n && p.m() >= costenchantfood; n = n->next.get()) {
            const city& c = *n->object;
            // Ends both scans after one cast, so a city gets at most one enchanted cell a turn,
            // the first fit in the seven by seven square around it.
            bool done = false;
            for (int r = c.row - 3; r <= c.row + 3 && !done; ++r)
                for (int k = c.col - 3; k <= c.col + 3 && !done; ++k) {
                    if (!onmap(c.level, r, k)) continue;
                    const mapcell& cell = p.gs.map[c.level][r][k];
                    if (cell.grouplist && cell.grouplist->group->owner != ai.selfindex) continue;
                    if (cell.owner != ai.selfindex || (cell.terrain != 11 && cell.terrain != 12)) continue;
                    p.earthat(9, c.level, r, k, costenchantfood);
                    done = true;
                }
        }
    }
    if (p.earth >= 4 && p.m() > costfindall) {
        int n = 0;
        for (int l = 0; l < maplevels; ++l) n += unexplored(ai, l);
        if (n > 500) {
            p.earthat(8, 0, 0, 0, costfindall);
            // With all levels marked, the single level spell below finds nothing left to pay for
            // this turn.
            for (int l = 0; l < maplevels; ++l) markmapped(ai, l);
        }
    }
    if (p.earth >= 3 && p.m() > costfindlevel) {
        const int l = levelunexplored(p);
        if (l >= 0) {
            p.earthat(6, l, 0, 0, costfindlevel);
            markmapped(ai, l);
        }
    }
    if (p.earth >= 1 && p.m() > costweakenfood) {
        for (groupnode* n = p.groups(); n; n = n->next.get()) {
            const unitgroup& g = *n->object;
            const mapcell& cell = p.gs.map[g.level][g.row][g.col];
            if (!ownedbyother(ai, cell) || zoneof(ai, g.level, g.row, g.col).zonecode <= 5) continue;
            if (cell.terrain < 11 || cell.terrain > 13) continue;
            p.earthat(2, g.level, g.row, g.col, costweakenfood);
            // False skips the teleports, but the vision spells still run.
            if (p.m() < costweakenfood) return false;
        }
    }
    if (p.m() > costweakenmetal) {
        for (groupnode* n = p.groups(); n; n = n->next.get()) {
            const unitgroup& g = *n->object;
            const mapcell& cell = p.gs.map[g.level][g.row][g.col];
            if (zoneof(ai, g.level, g.row, g.col).zonecode <= 5 || !ownedbyother(ai, cell) ||
                cell.terrain <= terrainopened)
                continue;
            p.earthat(0, g.level, g.row, g.col, costweakenmetal);
            // With 300 points the first cast leaves 100, which is under the price and ends the
            // step.
            if (p.m() < costweakenmetal) return false;
        }
    }
    return true;
}

// Seeks a free cell within two cells of the target that aiteleporttarget stored, so that call must
// come first. The random start and random skips vary the landing place, and can also miss a free
// cell and give false.
bool landing(planner& p, int& lr, int& lc) {
    aiplayer& ai = p.ai;
    const int a = randomint(3), b = randomint(3);
    for (int r = ai.lastspellrow - 2 + a; r <= ai.lastspellrow + 2; ++r) {
        if (r < 0 || r >= maprows || randomint(8) == 0) continue;
        for (int c = ai.lastspellcol - 2 + b; c <= ai.lastspellcol + 2; ++c) {
            if (c < 0 || c >= mapcols || randomint(5) == 0) continue;
            const mapcell& cell = p.gs.map[ai.lastspelllevel][r][c];
            const int16_t t = cell.terrain;
            if (cell.grouplist || !(t == 1 || (t >= 11 && t <= 13))) continue;
            lr = r, lc = c;
            return true;
        }
    }
    return false;
}

// 4: one size class a turn; the 41st group considered ends the step.
void teleports(planner& p) {
    aiplayer& ai = p.ai;
    if (!(p.scrying <= 2 || randomint(3) == 0) || randomint(3) != 0 || !(p.m() >= p.teleport * 2500)) return;
    // Starts the turn's target search at the enemy's first city; later calls move the cursor on.
    ai.spellcitycursor = 0;
    // Dearest class first. The size ranges do not overlap: 7 and up, 5 to 6, 3 to 4, 1 to 2.
    static const struct {
        int tier, lo, hi, spell;
        int32_t cost;
    } classes[4] = {{5, 7, 99, 6, 8000}, {4, 5, 6, 5, 4000}, {3, 3, 4, 4, 2000}, {2, 1, 2, 3, 800}};
    int considered = 0;
    bool found = false;
    for (const auto& k : classes) {
        if (found) return;
        if (p.teleport < k.tier || !(p.m() > k.cost)) continue;
        for (groupnode* n = p.groups(); n; n = n->next.get()) {
            unitgroup& g = *n->object;
            if (g.orderstring || g.task == tasknew || g.role != rolefield ||
                zoneof(ai, g.level, g.row, g.col).zonecode > 2 || !firstoncell(p.gs, g))
                continue;
            // The count comes before the size test and runs on across the classes, so groups of
            // the wrong size use it up too.
            if (++considered > 40) return;
            const int units = countmembers(g);
            if (units < k.lo || units > k.hi) continue;
            if (!aiteleporttarget(ai, p.gs, g)) continue;
            // Set before a landing cell is known: a target alone is enough to shut out the smaller
            // classes.
            if (k.spell != 3) found = true;
            int lr = 0, lc = 0;
            if (!landing(p, lr, lc)) continue;
            casttransport(*p.fx.fx, k.spell, g.level, g.row, g.col, ai.lastspelllevel, lr, lc);
            p.m() -= k.cost;
            // The path is sought after the cast, from the position the group then holds. The price
            // is paid whether or not a path is found.
            if (p.gs.paths && findpath(*p.gs.paths, p.gs.map, g, ai.lastspelllevel, ai.lastspellrow,
                                       ai.lastspellcol, g.level, g.row, g.col)) {
                aiwritepath(p.gs, g);
                g.task = taskkeepmoves;
            }
            if (p.m() < k.cost) break;
        }
    }
}

// With exactly at 0 the spell goes to groups of eight or more; otherwise the member count must
// match it.
void hidegroups(planner& p, int spell, int32_t cost, int exactly) {
    for (groupnode* n = p.groups(); n && p.m() >= cost; n = n->next.get()) {
        const unitgroup& g = *n->object;
        const int members = countmembers(g);
        if (!firstoncell(p.gs, g) || g.visibility == 'i') continue;
        if (exactly ? members != exactly : members < 8) continue;
        if (g.task == tasknew || (g.role != rolefield && g.role != rolemuster)) continue;
        p.visionat(spell, g.level, g.row, g.col, cost);
    }
}

void scryzones(planner& p, int spell, int32_t cost, int lo, int hi, int k) {
    for (int l = 0; l < maplevels; ++l)
        for (int zr = lo; zr <= hi; ++zr)
            for (int zc = lo; zc <= hi; ++zc) {
                if (p.m() < cost) return;
                const aizone& z = p.ai.zones[l][zr][zc];
                if (z.armyletter != 'g' || z.zonecode > 5) continue;
                p.visionat(spell, l, (zr - 1) * 5, (zc - 1) * 5, cost);
                // Marking the covered zones stops the scan from paying for them again: with k = 6,
                // a cast at zone 7 also covers zone 8.
                flagzones(p.ai, l, zr, zc, k, true);
            }
}

// Casts at most once, on the first unmapped zone among 500 random tries. Zones run from base to
// base + span - 1, so span 9 and base 3 give 3 to 11.
void mapazone(planner& p, int spell, int32_t cost, int span, int base, int k, bool anylevel) {
    for (int i = 0; i < 500; ++i) {
        const int lv = anylevel ? randomint(5) : 0;
        const int zr = randomint(span) + base;
        const int zc = randomint(span) + base;
        if (p.ai.zones[lv][zr][zc].landletter != 'n') continue;
        // Zones are five cells wide, so zone 4 becomes cell 15, its first row or column.
        p.visionat(spell, lv, (zr - 1) * 5, (zc - 1) * 5, cost);
        flagzones(p.ai, lv, zr, zc, k, false);
        return;
    }
}

// 5
void visionspells(planner& p) {
    aiplayer& ai = p.ai;
    if (randomint(3) != 0 || !(p.m() >= p.scrying * 1500)) return;
    if (p.scrying == 5 && p.m() > costhideall) hidegroups(p, 12, costhideall, 0);
    if (p.scrying == 5 && p.m() > costscry29) scryzones(p, 11, costscry29, 7, 8, 6);
    if (p.scrying >= 4 && p.m() > costmaplevel && randomint(4) == 0) {
        for (int l = 0; l < maplevels; ++l) {
            if (unexplored(ai, l) <= 100) continue;
            p.visionat(9, l, 0, 0, costmaplevel);
            for (int zr = 1; zr <= 15; ++zr)
                for (int zc = 1; zc <= 15; ++zc) {
                    aizone& z = ai.zones[l][zr][zc];
                    if (z.landletter == 'n') z.landletter = 'c', z.armyletter = 'c';
                }
            // One level a turn, the lowest with more than 100 unexplored zones.
            break;
        }
    }
    if (p.scrying >= 4 && p.m() > costhide5) hidegroups(p, 8, costhide5, 5);
    if (p.scrying >= 2 && p.m() > costhide2) {
        for (groupnode* n = p.groups(); n && p.m() >= costhide2; n = n->next.get()) {
            const unitgroup& g = *n->object;
            // Small groups of one or two are hidden whatever their role or task, unlike in
            // hidegroups.
            if (!firstoncell(p.gs, g) || g.visibility == 'i' || countmembers(g) >= 3) continue;
            p.visionat(4, g.level, g.row, g.col, costhide2);
        }
    }
    if (p.scrying >= 3 && p.m() > costscry15) scryzones(p, 6, costscry15, 4, 11, 3);
    if (p.scrying >= 3 && p.m() > costmap29 && randomint(4) == 0) mapazone(p, 5, costmap29, 9, 3, 3, true);
    if (p.scrying >= 2 && p.m() > costlocate) {
        const int l = levelunexplored(p);
        if (l >= 0) {
            p.visionat(3, l, 0, 0, costlocate);
            markmapped(ai, l);
        }
    }
    if (p.scrying < 2 || p.m() <= costscry7) return;
    scryzones(p, 2, costscry7, 1, 15, 1);
    if (p.m() > costmap15 && randomint(4) == 0) mapazone(p, 1, costmap15, 12, 3, 2, false);
    if (p.m() > costmap7 && randomint(4) == 0) mapazone(p, 0, costmap7, 15, 1, 1, false);
}

}  // namespace

// Picks the most threatening enemy that still has a city, then walks its cities from the cursor.
// On success the lastspell fields hold the target, which landing() and the path search then use.
int aiteleporttarget(aiplayer& ai, gamestate& gs, unitgroup& g) {
    const int own = aimagiclevel(*ai.playerrecord);
    int enemy = -1;
    for (int p = 0; p < ai.playercount; ++p)
        if (p != ai.selfindex && gs.cityhead[p] && (enemy < 0 || ai.threat[p] >= ai.threat[enemy])) enemy = p;
    if (enemy < 0) return 0;
    const city& first = *gs.cityhead[enemy]->object;
    int holder = gs.map[first.level][first.row][first.col].owner;
    // Keeps the index into intel within the players.
    if (holder >= ai.playercount) holder = 0;
    const aiintel& i = ai.intel[holder];
    const int theirs = std::max({i.monsters, i.teleport, i.scrying, i.earth});
    citynode* n = gs.cityhead[enemy].get();
    for (int k = 0; k < ai.spellcitycursor && n; ++k) n = n->next.get();
    // A cursor past the end of the list wraps to the first city.
    if (!n) {
        ai.spellcitycursor = 0;
        n = gs.cityhead[enemy].get();
    }
    for (; n; n = n->next.get()) {
        const city& c = *n->object;
        // The coin is tossed before the population test, so a small city uses up a number too.
        if (randomint(2) != 0 || !(c.population > 75.0f)) continue;
        // The city chosen last is not taken twice running.
        if (c.level == ai.lastspelllevel && c.row == ai.lastspellrow && c.col == ai.lastspellcol) continue;
        if (++ai.spellcitycursor >= 36) return 0;
        mapcell& cell = gs.map[c.level][c.row][c.col];
        bool beaten = true;
        if (cell.grouplist) {
            aiestimate(ai, g, cell, own, theirs);
            // An empty city counts as beaten; a defended one needs the estimate's battle record to
            // say so.
            beaten = ai.battleref && ai.battleref->defendersbeaten;
        }
        if (!beaten) continue;
        ai.lastspelllevel = c.level, ai.lastspellrow = c.row, ai.lastspellcol = c.col;
        return 1;
    }
    ++ai.spellcitycursor;
    return 0;
}

// The order sets the priority for the points. The rally step must come first, since it can end the
// turn's planning.
void aicastspells(aiplayer& ai, gamestate& gs) {
    planner p(ai, gs);
    if (rallycreature(p)) return;
    citycreatures(p);
    if (earthspells(p)) teleports(p);
    visionspells(p);
}

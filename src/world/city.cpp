/*
 * Founds, runs and destroys the cities of the players. Each city belongs to a list of its owner in
 * the game state, while the map cells around it carry the owner's number, so the two must be
 * changed together. Production, growth and progress work on a single city and its player; claiming
 * and destroying work on the map area within three cells of the city. A claim adds 20 to the owner
 * of farmed cells, and that mark must be off again before owners are compared.
 */
#include "world/city.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "world/gamestate.h"

namespace {

constexpr int16_t clampi16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, -32767, 32766));
}

int clampview(int v) { return std::clamp(v, 0, 65); }

// Visits up to 7 x 7 = 49 cells row by row, leaving out those beyond the map's edge. claimcityarea
// relies on this order to choose between equal fields.
template <class F>
void forarea(int row, int col, F f) {
    for (int r = row - 3; r <= row + 3; ++r)
        for (int c = col - 3; c <= col + 3; ++c)
            if (r >= 0 && r < maprows && c >= 0 && c < mapcols) f(r, c);
}

}  // namespace

void initcity(city& c) { c = city{}; }

void freecity(city& c) { c.name[0] = 0; }

void setcityshares(city& c, player& p) {
    c.shareproduction = p.shareproduction;
    c.shareresearch = p.shareresearch;
    c.sharelevel = p.sharelevel;
    c.sharemagic = p.sharemagic;
    // For a computer player with all research done, the research share moves to magic. The
    // player's share then becomes 0, so a later call has nothing left to move.
    if (p.human == 0 && p.researchrecord && p.researchrecord->alldone) {
        c.sharemagic += c.shareresearch;
        p.sharemagic += p.shareresearch;
        p.shareresearch = 0.0f;
    }
}

void setcitybuild(city& c, int body, int i1, int i2, int i3, int cost) {
    c.buildbody = static_cast<uint8_t>(body);
    c.builditem1 = static_cast<uint8_t>(i1);
    c.builditem2 = static_cast<uint8_t>(i2);
    c.builditem3 = static_cast<uint8_t>(i3);
    // A twentieth of the cost, rounded down but at least 1: cost 90 gives 4, cost 15 gives 1.
    int upkeep = cost / 20;
    c.buildupkeep = static_cast<int16_t>(upkeep == 0 ? 1 : upkeep);
    c.buildcost = static_cast<int16_t>(cost);
}

city* foundcity(gamestate& gs, int level, int row, int col) {
    int p = gs.curplayer;
    for (int q = 0; q < gs.nplayers; ++q) {
        aiplayer* ai = computerof(gs, q);
        if (ai && worldseams.aimarkzoneseen) worldseams.aimarkzoneseen(*ai, level, row, col);
    }
    player& pl = gs.players[p];
    mapcell& cell = gs.map[level][row][col];
    owned<city> made = makeowned<city>();
    // The pointer stays good after the move below, because the list then owns the same city.
    // Callers get this pointer and must not free it.
    city* c = made.get();
    initcity(*c);
    // Has to be read before the append, which fills the head.
    bool first = !gs.cityhead[p];
    appendnode(gs.cityhead[p], gs.citytail[p], gs.citycursor[p], std::move(made));
    if (first) {
        if (p != gs.nplayers) {
            gs.savedviewlevel[p] = static_cast<int16_t>(level);
            // The view starts five cells up and left of the city, kept within 0 to 65: row 3 gives
            // 0, not -2.
            gs.savedviewrow[p] = static_cast<int16_t>(clampview(row - 5));
            gs.savedviewcol[p] = static_cast<int16_t>(clampview(col - 5));
        }
        // Set before oldterrain is taken, so a destroyed first city leaves plain floor behind.
        cell.terrain = terrainfloor;
        c->population = pl.bronze == godstock ? 999.0f : 50.0f;
    }
    pl.citycounter += 1;
    std::snprintf(c->name, sizeof c->name, "City %d", pl.citycounter);
    setcityshares(*c, pl);
    c->col = static_cast<uint8_t>(col);
    c->row = static_cast<uint8_t>(row);
    c->level = static_cast<uint8_t>(level);
    // Must be read before the cell becomes a city; destroycity puts this value back.
    c->oldterrain = cell.terrain;
    c->owner = static_cast<uint8_t>(p);
    cell.terrain = terraincity;
    cell.owner = static_cast<uint8_t>(p);
    classifycell(cell);
    noteterrain(gs, level, row, col);
    if (c->population > 40.0f) cell.display = 15;
    // A computer player's cost level is cut to a whole number, so 0.5 becomes 0 and is then raised
    // to 1. The levels 4, 5 and 6 set 4, 6 and 8 for every player, whatever was there before.
    if (iscomputer(gs, p)) c->productivity = static_cast<uint8_t>(std::max(0.0f, pl.costlevel));
    if (c->productivity < 1) c->productivity = 1;
    if (pl.costlevel == 4.0f) c->productivity = 4;
    else if (pl.costlevel == 5.0f) c->productivity = 6;
    else if (pl.costlevel == 6.0f) c->productivity = 8;
    return c;
}

// Returns a positive number when something was built, 0 when points are still lacking, -1 when
// metal is short, -2 when 3 or fewer people live here, and -3 when the player should be asked
// about the engineer first.
int16_t buildcityunits(city& c, player& p, const itemstat* items, float x) {
    if (x < 0.0f) x = 0.0f;
    float prod = x * c.population * static_cast<float>(c.productivity) * c.shareproduction;
    // Gathered points and the result are worked in 32 bits and clamped: in
    // 16 bits a large city's production wrapped to a negative count.
    // A cost below 0 (only a damaged saved game holds one) builds nothing:
    // paying it off would count upwards for ever.
    if (c.buildcost <= 0) return clampi16(static_cast<int32_t>(std::min(prod, 32766.0f)));
    // The sum is formed in single precision, as every other production
    // figure: worked in double, a sum that single precision rounds up to a
    // whole number was truncated one lower.
    float sum = prod + static_cast<float>(c.gathered);
    int32_t gathered = static_cast<int32_t>(std::min(sum, 32766.0f));
    // Stored before the tests below, so points gathered this turn are kept even when the build is
    // refused.
    c.gathered = clampi16(gathered);
    float cf = (p.race == 7 ? 0.75f : 1.0f) * costfactor(p.costlevel);
    if (c.gathered < c.buildcost) return 0;
    int b = 0, i = 0, m = 0;
    for (int item : {int(c.builditem1), int(c.builditem2), int(c.builditem3)}) {
        // Empty or unknown items add no metal cost, and neither does a missing item table.
        if (item <= 0 || item >= itemcount || !items) continue;
        b += items[item].bronzecost;
        i += items[item].ironcost;
        m += items[item].mithrilcost;
    }
    // All three metals are tested before any is taken, so a refusal costs nothing.
    if (static_cast<float>(p.bronze) < cf * static_cast<float>(b) ||
        static_cast<float>(p.iron) < cf * static_cast<float>(i) ||
        static_cast<float>(p.mithril) < cf * static_cast<float>(m))
        return -1;
    if (!(c.population > 3.0f)) return -2;
    // Warns when the build would leave less than 100 bronze times the cost factor. With factor 1,
    // bronze 120 and a unit of 30, 90 remain and -3 is returned. The mark stays set then, so the
    // same build is refused again until it is cleared; an engineer or a computer player clears it
    // here.
    if (p.askengineer != 0) {
        if (isengineer(c.builditem1) || p.human == 0) {
            p.askengineer = 0;
        } else if (cf * 100.0f > static_cast<float>(p.bronze) - cf * static_cast<float>(b)) {
            return -3;
        }
    }
    // Every refusal lies above this line; from here on the city pays with people and metal.
    c.population -= 3.0f;
    int32_t g = c.gathered - c.buildcost;
    p.bronze = static_cast<int32_t>(static_cast<float>(p.bronze) - cf * static_cast<float>(b));
    p.iron = static_cast<int32_t>(static_cast<float>(p.iron) - cf * static_cast<float>(i));
    p.mithril = static_cast<int32_t>(static_cast<float>(p.mithril) - cf * static_cast<float>(m));
    // What is left after one build carries over: with cost 10 and 18 gathered, 8 stay for the next
    // turn.
    if (g <= c.buildcost) {
        c.gathered = clampi16(g);
        return 1;
    }
    int32_t s = 0;
    while (g >= c.buildcost) {
        s += c.buildcost;
        g -= c.buildcost;
    }
    c.gathered = clampi16(g);
    return clampi16(std::min<int32_t>(s + 1, 32766));
}

void growcity(city& c, const player& p) {
    float pop = c.population;
    float f;
    if (pop < 50.0f) f = 1.08f;
    else if (pop < 150.0f) f = 1.07f;
    else if (pop < 500.0f) f = 1.06f;
    else if (pop < 600.0f) f = 1.05f;
    else if (pop < 700.0f) f = 1.04f;
    else if (pop < 800.0f) f = 1.03f;
    else if (pop < 900.0f) f = 1.02f;
    else if (pop < 1000.0f) f = 1.01f;
    else f = 1.0f;
    // The race shifts the factor of the size: 100 people of race 5 grow by 1.07 + 0.01 = 1.08, to
    // 108.
    switch (p.race) {
        case 0: f -= 0.005f; break;
        case 2: f -= 0.007f; break;
        case 3: f += 0.007f; break;
        case 5: f += 0.01f; break;
        case 7: f -= 0.005f; break;
        default: break;
    }
    if (p.race == 2 && pop >= 300.0f) f = 1.0f;
    // A city never shrinks here: race 0 at 1000 people would come to 0.995 and is held at 1.
    if (f < 1.0f) f = 1.0f;
    c.population *= f;
}

// The points in s go to one of three places: to research while any is left, then to the city's
// level, and at level 100 to the player's magic. The city's own level share is added after that in
// each case.
void cityprogress(city& c, float s, player& p, float x) {
    if (s < 0.0f) s = 0.0f;
    if (x < 0.0f) x = 0.0f;
    s = std::trunc(s * x);
    research* r = p.researchrecord.get();
    if (r && !r->alldone) {
        researchprogress(*r, x * c.shareresearch * c.population * static_cast<float>(c.productivity) + s);
    } else if (c.citylevel < 100) {
        // x is applied a second time here; the balance of late games rests on it.
        c.levelpoints = static_cast<int32_t>(static_cast<float>(c.levelpoints) + std::sqrt(s * x));
    } else {
        // At level 100 the level share passes to magic and is locked. Being 0 from now on, it also
        // fails the test below.
        c.sharemagic += c.sharelevel;
        c.sharelevel = 0.0f;
        c.locklevel = 1;
        p.magicpoints = static_cast<int32_t>(static_cast<float>(p.magicpoints) + s * x);
    }
    if (c.sharelevel >= 0.01f) {
        c.levelpoints = static_cast<int32_t>(
            static_cast<float>(c.levelpoints) +
            std::sqrt(x * c.sharelevel * c.population * static_cast<float>(c.productivity)));
    }
    if (c.citylevel < 10) c.citylevel = 10;
    // Level n is left once (n - 9) to the power 1.6 is within the points. With 10 points the steps
    // are 1, 3.03, 5.80 and 9.19, then 13.13 is too much, so level 10 rises to 14 in one call.
    // Points are compared, not spent.
    while (std::pow(static_cast<double>(c.citylevel - 9), 1.6) <= c.levelpoints) {
        c.citylevel += 1;
        if (c.citylevel > 100) break;
    }
    if (c.citylevel > 100) c.citylevel = 100;
}

// Takes the cells around the city for player a, then marks the fields farmed this turn. Cells of
// other cities are left alone.
void claimcityarea(gamestate& gs, city& c, int a) {
    auto& lvl = gs.map[c.level];
    const uint8_t me = static_cast<uint8_t>(a);
    forarea(c.row, c.col, [&](int r, int col) {
        mapcell& m = lvl[r][col];
        if (m.terrain == terraincity && !(r == c.row && col == c.col)) return;
        // The player's own cells are given up first and taken again only if no group stands there.
        // A cell with a foreign group thus ends without an owner, while one with the player's own
        // group is taken even from another owner.
        if (m.owner == me) m.owner = noowner;
        if (m.owner == noowner && !m.grouplist) m.owner = me;
        if (m.grouplist && m.grouplist->group && m.grouplist->group->owner == me) {
            m.owner = me;
            if (m.claim == 2) {
                clearorders(*m.grouplist->group);
                m.claim = 1;  // the mine passes to the workers
            }
        }
    });
    // One field more than a tenth of the people is farmed, the richest
    // first and, of equal ones, the first in the area's order: one pass
    // lists them, in that order.
    int n = static_cast<int>(c.population * 0.1f);
    mapcell* fields[49];
    int count = 0;
    forarea(c.row, c.col, [&](int r, int col) {
        mapcell& m = lvl[r][col];
        if (m.owner != me) return;
        int16_t t = m.terrain;
        if (t == 1 || t == 11 || t == 12 || t == 13) fields[count++] = &m;
    });
    // Richer means a higher terrain number, so 13 comes first and 1 last. The stable sort keeps
    // equal fields in the area's order.
    std::stable_sort(fields, fields + count, [](const mapcell* a, const mapcell* b) { return a->terrain > b->terrain; });
    for (int k = 0; k <= n && k < count; ++k)
        fields[k]->owner = static_cast<uint8_t>(fields[k]->owner + 20);  // farmed this turn
}

// Player a must be the owner of c, as the lists and map cells are searched under that number. The
// steps build on each other: the area is freed, other cities claim their part, and only what
// nobody took is lost.
void destroycity(gamestate& gs, city* c, int a) {
    if (!c) return;
    const int level = c->level, row = c->row, col = c->col;
    auto& lvl = gs.map[level];
    const uint8_t me = static_cast<uint8_t>(a);
    // 1. Tell the other human watchers who know the cell.
    if (gs.showmoves && !gs.singlehuman && !gs.replaying) {
        for (int w = 0; w < gs.nplayers; ++w) {
            const player& pw = gs.players[w];
            if (w == gs.curplayer || !pw.human) continue;
            if (!pw.alive && !pw.toldeliminated) continue;
            uint8_t k = lvl[row][col].known[w];
            if ((k == 'm' || k == 'c') && worldseams.recordcitygone)
                worldseams.recordcitygone(gs, w, level, row, col);
        }
    }
    // 2. Release the area.
    forarea(row, col, [&](int r, int cc) {
        mapcell& m = lvl[r][cc];
        // Cells with claim 2 stay with the owner, since there a group holds the mine and not the
        // city's workers.
        if (m.owner == me && m.claim != 2) m.owner = noowner;
    });
    // 3. The owner's other cities claim again.
    if (a != gs.nplayers) {
        for (citynode* n = gs.cityhead[a].get(); n; n = n->next.get()) {
            city* o = n->object.get();
            if (o == c) continue;
            claimcityarea(gs, *o, a);
            forarea(o->row, o->col, [&](int r, int cc) {
                mapcell& m = gs.map[o->level][r][cc];
                // Takes off the farm marks that the claim has just set. Only the ownership is
                // wanted here, and the next city's claim compares plain owner numbers.
                if (m.owner > 19) m.owner = static_cast<uint8_t>(m.owner - 20);
            });
        }
    }
    // 4. Mines worked by the owner's workers are lost.
    forarea(row, col, [&](int r, int cc) {
        mapcell& m = lvl[r][cc];
        // Comes after the new claims, so a mine that another city of the owner has taken over is
        // not lost.
        if (m.owner == noowner && m.claim == 1) {
            m.claim = 0;
            gs.players[a].minesworked -= 1;
            if (aiplayer* ai = computerof(gs, a); ai && worldseams.aiforgetdeposit)
                worldseams.aiforgetdeposit(*ai, level, r, cc);
        }
    });
    // 5. Unlink and free the city.
    mapcell& cell = lvl[row][col];
    cell.terrain = c->oldterrain;
    classifycell(cell);
    noteterrain(gs, level, row, col);
    // The selection must go before the city is freed, or it would point to a dead object.
    if (gs.selcity == c) {
        gs.selcity = nullptr;
        gs.cityselected = 0;
    }
    auto& head = gs.cityhead[a];
    auto& tail = gs.citytail[a];
    auto& cursor = gs.citycursor[a];
    if (head && head->object.get() == c) {
        // The city is freed when old goes out of scope, so c must not be used after this. The
        // cursor moves to a node that still exists, and the tail is corrected if the last node
        // went.
        std::unique_ptr<citynode> old = std::move(head);
        head = std::move(old->next);
        cursor = head.get();
        if (!head) tail = nullptr;
    } else if (head) {
        citynode* prev = head.get();
        while (prev->next && prev->next->object.get() != c) prev = prev->next.get();
        if (prev->next) {
            std::unique_ptr<citynode> old = std::move(prev->next);
            prev->next = std::move(old->next);
            if (!prev->next) tail = prev;
            cursor = prev;
        }
    }
    if (head) return;
    // 6. The owner's last city: it leaves the game.
    player& pa = gs.players[a];
    // Tested before the human flag is set at the end, so a beaten computer player does not get
    // this mark.
    if (pa.human) pa.toldeliminated = 1;
    pa.alive = 0;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int cc = 0; cc < mapcols; ++cc) {
                mapcell& m = gs.map[l][r][cc];
                if (m.owner == me && m.claim) m.claim = 0;
            }
    // Only the owner's groups go (the same as emptying the cells while one
    // player holds a cell), and a selection of them is dropped.
    for (groupnode* n = gs.grouphead[a].get(); n; n = n->next.get()) {
        unitgroup* g = n->object.get();
        // Groups leave their map cells before the list is freed, as the cells would otherwise
        // still refer to them.
        cellremovethisgroup(gs.map[g->level][g->row][g->col], g);
        if (gs.selgroup == g) gs.selgroup = nullptr;
    }
    freelist(gs.grouphead[a], gs.grouptail[a], gs.groupcursor[a]);
    ++gs.groupedits;
    // A beaten computer player is switched to human and its computer data freed, so later tests
    // for a computer player pass it over.
    if (a < gs.nplayers && pa.human == 0) {
        pa.human = 1;
        if (a < playerslots) gs.ai[a].reset();
    }
}

/*
 * Chooses what a computer player's city builds next. The cost factor is set first, then the city's
 * mode if it has none, then the weights for that mode; aiscoreitems uses these to find the best
 * weapon, armour, mount and crew, and aichoosebuild mends the result into a legal design. The
 * weights sit in one array of the player, shared by all cities, so they hold only for the city
 * being handled. The player's metal copies shrink with each design, which makes later cities see
 * less to spend.
 */
#include "ai/production.h"

#include <cmath>

#include "ai/aiplayer.h"
#include "ai/zones.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

constexpr int tarchon = 5, advar = 6, dwarf = 7;

// Indexes into buildweights. The first seven multiply an item's costs and values when it is
// scored; wcost holds the cost factor and must be set before setweights, which reads it.
enum { wbronze, wiron, wmithril, wproduction, warms, wdefence, wspeed, wcost };

int level(const aiplayer& ai, int area) { return ai.playerrecord->researchrecord->levels[area]; }

// A metal weight: scale / stock^1.1, or -100 when the stock is too low.
float metalweight(float scale, int32_t stock, int32_t low) {
    // At -100 for each unit of metal, an item needing the scarce metal usually ends below zero and
    // is dropped by best. The test also keeps a stock of zero away from the division.
    if (stock < low) return -100.0f;
    // The presets pass a negative scale, so metal is a penalty that eases as the stock grows: -70
    // with 1000 in stock gives about -0.035.
    return scale / std::pow(float(stock), 1.1f);
}

float productionq(const city& c) {
    return float(c.productivity) * c.population * (c.shareproduction * 0.5f + 1.0f);
}

void setweights(aiplayer& ai, const city& c, float metal, float production, float arms, float defence,
                float speed) {
    float* w = ai.buildweights;
    const float cf = w[wcost];
    w[wbronze] = metalweight(metal, ai.bronzestock, 200) * cf;
    w[wiron] = metalweight(metal, ai.ironstock, 3) * cf;
    w[wmithril] = metalweight(metal, ai.mithrilstock, 3) * cf;
    // Dividing by the city's output makes the same production cost weigh less in a strong city.
    w[wproduction] = production / productionq(c);
    w[warms] = arms;
    w[wdefence] = defence;
    w[wspeed] = speed;
}

struct racepreference {
    int m, l, n;
};
// Indexed by race. The third number is added to a weapon's attack, the first two to the strength
// and range of a ranged one: race 5 gives ranged arms +2 and melee arms -1.
constexpr racepreference preferences[8] = {{1, -1, 1}, {-1, 1, 0}, {0, -1, 1}, {0, 0, 2},
                                           {2, 2, -2}, {1, 1, -1}, {1, 1, 0},  {-1, -1, 0}};

int race(const aiplayer& ai) { return ai.playerrecord->race; }

void allproduction(city& c) {
    c.shareproduction = 1.0f;
    c.shareresearch = c.sharelevel = c.sharemagic = 0.0f;
}

// 1. A warlike player short of metal turns settler.
void drifttemperament(aiplayer& ai) {
    // The change goes one way, from 'w' to 's'. With 11 cities the second test needs more than 110
    // fallback builds, which aichoosebuild counts whenever no weapon or crew could be chosen.
    if (ai.temperament != 'w') return;
    const player& p = *ai.playerrecord;
    const bool a = ai.citiesfounded > 10 && p.iron < 100 && p.mithril < 100 && !ai.deposits;
    const bool b = ai.citiesfounded > 10 && ai.fallbackbuilds > 10 * ai.citiesfounded;
    const bool c = ai.workercount == 0 && p.bronze < 100 && p.iron < 100 && p.mithril < 100;
    if (a || b || c) ai.temperament = 's';
}

int garrisonunits(aiplayer& ai, const city& c) {
    int n = 0;
    for (const cellnode* g = aicell(ai, c.level, c.row, c.col).grouplist.get(); g; g = g->next.get())
        if (g->group->role == rolegarrison) n += countmembers(*g->group);
    // Members are counted, not groups, since the limits in choosemode are in units.
    return n;
}

bool unenterednear(aiplayer& ai, const city& c) {
    // Zones are 5 cells wide and numbered from 1: row 12 lies in zone row 3, so zone rows 2 to 4
    // are searched. The bounds test below keeps cities near the edge inside 1 to 15.
    const int zr = c.row / 5 + 1, zc = c.col / 5 + 1;
    for (int r = zr - 1; r <= zr + 1; ++r)
        for (int k = zc - 1; k <= zc + 1; ++k)
            if (r >= 1 && r <= 15 && k >= 1 && k <= 15 && ai.zones[c.level][r][k].armyletter == 'n')
                return true;
    return false;
}

// 5.4: true when the city now builds a digging unit.
bool chooseworker(aiplayer& ai, gamestate& gs, city& c, int z) {
    // In stance 'w' one draw in two allows a worker, in stance 'g' one in three, and in other
    // stances the draw is skipped and always allows it.
    int d = ai.stance == 'w' ? randomint(2) : ai.stance == 'g' ? randomint(3) : 0;
    if (!(c.population > 50.0f && d == 0 && z == 1 && c.aibuild != roleexplorer &&
          ai.workercount < aiworkercap(ai)))
        return false;
    const itemstat* items = gs.itemtable.get();
    int item = 0;
    if (ai.bronzestock >= items[22].bronzecost) item = 22;
    else if (ai.ironstock >= items[42].ironcost && level(ai, areacaveliving) >= 1) item = 42;
    if (!item) return false;
    c.aibuild = int16_t(roleworker);
    setcitybuild(c, race(ai), item, 0, 0, 100);
    allproduction(c);
    return true;
}

// 5. What the city is for.
bool choosemode(aiplayer& ai, gamestate& gs, city& c) {
    c.shipunits = 0;
    const int g = garrisonunits(ai, c);
    const int z = zoneof(ai, c.level, c.row, c.col).zonecode;
    if (z >= 2) {
        const int chance = z == 2 ? 10 : z == 3 ? 20 : z == 4 ? 35 : 90;
        if (randomint(100) < chance) aipresetarmy(ai, c);
        else aipresetfield(ai, c);
    } else if (z == 1) {
        if (randomint(ai.stance == 'w' ? 20 : 15) == 0) aipresetarmy(ai, c);
        else aipresetfield(ai, c);
    }
    // The garrison wanted grows with population: a city of 100 in zone code 2 or above wants 5
    // units, elsewhere 3, and from 10 units on no more are asked for.
    const float room = c.population * (z >= 2 ? 0.04f : 0.02f) + 1.0f;
    if (g < 10 && float(g) < room) aipresetgarrison(ai, c);
    // A garrison choice normally stands against the explorer, but a player's only city may still
    // send one out. The byte counts explorer builds and stops this at 3.
    const bool single = gs.cityhead[ai.selfindex] && !gs.cityhead[ai.selfindex]->next;
    if ((c.aibuild != rolegarrison || single) && c.aibyte < 3 && ai.citiesfounded < 10 &&
        unenterednear(ai, c))
        c.aibuild = int16_t(roleexplorer);
    if (chooseworker(ai, gs, c, z)) return true;
    c.shipunits = 0;
    return false;
}

bool canbuild(const aiplayer& ai, const itemstat& it, bool crewormount) {
    if (level(ai, areaweapons) < it.researchlevel) return false;
    if (level(ai, areacaveliving) < it.aivalue2 - 1) return false;
    if (crewormount && level(ai, areaengines) < it.secondlevel) return false;
    const float cf = ai.buildweights[wcost];
    // The metal copies are compared, not the player's real stock, so what earlier cities spent is
    // already gone.
    return float(it.bronzecost) * cf <= float(ai.bronzestock) &&
           float(it.ironcost) * cf <= float(ai.ironstock) &&
           float(it.mithrilcost) * cf <= float(ai.mithrilstock);
}

bool skippedbylevel(const aiplayer& ai, int above) {
    // At level 4 with a limit of 2, three items in four are passed over. At or below the limit no
    // random number is drawn.
    return ai.ailevel > above && randomint(ai.ailevel) != 0;
}

void best(int& slot, float& score, int item, float s) {
    // Items scoring zero or less never win, and on equal scores the earlier item stays.
    if (s > 0.0f && s > score) {
        slot = item;
        score = s;
    }
}

}  // namespace

float aicostfactor(const aiplayer& ai) {
    float cf = 1.0f * costfactor(ai.playerrecord->costlevel);
    if (race(ai) == dwarf) cf *= 0.75f;
    return cf;
}

int aiworkercap(const aiplayer& ai) {
    // The cap jumps at 8 cities: 7 give 14, 8 give 24, and from 14 cities on it stays at 30.
    // Temperament 'm' holds it to 8.
    int h = ai.citiesfounded >= 8 ? 16 + ai.citiesfounded : 2 * ai.citiesfounded;
    if (h > 30) h = 30;
    if (ai.temperament == 'm' && h > 8) h = 8;
    return h;
}

void aipresetgarrison(aiplayer& ai, city& c) {
    c.aibuild = int16_t(rolegarrison);
    setweights(ai, c, -70.0f, -80.0f, 16, 16, -2);
}

void aipresetarmy(aiplayer& ai, city& c) {
    c.aibuild = int16_t(roleattack);
    setweights(ai, c, -100.0f, -80.0f, 12, 10, -2);
}

void aipresetfield(aiplayer& ai, city& c) {
    c.aibuild = int16_t(rolefield);
    // Cost counts far less than in the other two presets, and speed has a positive weight, so fast
    // units win here while moves are marked down for garrisons and armies.
    setweights(ai, c, -30.0f, -30.0f, 20, 12, 14);
}

void aipresetmuster(aiplayer& ai, city&) {
    float* w = ai.buildweights;
    // Metal is free in the score as long as the stock lasts, so a muster unit is picked on
    // fighting value and speed. The mode itself is not set here.
    w[wbronze] = ai.bronzestock < 150 ? -100.0f : 0.0f;
    w[wiron] = ai.ironstock < 3 ? -100.0f : 0.0f;
    w[wmithril] = ai.mithrilstock < 3 ? -100.0f : 0.0f;
    w[wproduction] = 0.0f;
    w[warms] = 18;
    w[wdefence] = 10;
    w[wspeed] = 7;
}

aidesign aiscoreitems(aiplayer& ai, const city& c) {
    const float* w = ai.buildweights;
    const racepreference pref = preferences[race(ai) & 7];
    const int weapons = level(ai, areaweapons);
    const int s = aimagiclevel(*ai.playerrecord);
    // One draw serves the whole scan. When it is 0 (one in 13 at weapons level 2), ranged weapons
    // lose the credit for their range and strength and no crew is considered.
    const int r = randomint(3 * weapons + 7);
    aidesign d;
    for (int n = 8; n <= 83; ++n) {
        const itemstat& it = aiitem(ai, n);
        const int cls = it.itemclass;
        const bool crew = cls >= 6 && cls != 10;
        if (cls != 2 && cls != 3 && cls != 4 && !crew) continue;
        if (!canbuild(ai, it, crew || cls == 4)) continue;
        const float k = float(it.bronzecost) * w[wbronze] + float(it.ironcost) * w[wiron] +
                        float(it.mithrilcost) * w[wmithril] + float(it.productioncost) * w[wproduction];
        if (cls == 2) {
            if (randomint(10) == 0 || skippedbylevel(ai, 2)) continue;
            const float score = it.attack != 0 || r == 0
                                    ? k + w[warms] * float(pref.n + it.attack)
                                    : k + w[warms] * float(pref.m + pref.l + it.rangedattack + it.range);
            best(d.weapon, d.weaponscore, n, score);
        } else if (cls == 3) {
            randomint(12);
            if (skippedbylevel(ai, 3)) continue;
            if (n == 70 || n == 73) continue;
            if ((n == 78 || n == 72 || n == 77) && weapons >= 4) continue;
            best(d.armour, d.armourscore, n,
                 k + w[wdefence] * float(it.defence) + w[wspeed] * float(it.moves));
        } else if (cls == 4) {
            // Production counts at half weight for a mount, and both its map and combat moves
            // count.
            float score = float(it.productioncost) * w[wproduction] * 0.5f +
                          float(it.bronzecost) * w[wbronze] + w[wdefence] * float(it.defence) +
                          w[wspeed] * float(it.moves) + w[wspeed] * float(it.combatmove);
            if (c.aibuild == rolegarrison) score += 30.0f;
            // The mount is judged by the best weapon found so far: its attack counts beside a
            // melee weapon, its ranged attack otherwise.
            const bool armed = d.weapon && aiitem(ai, d.weapon).attack != 0;
            score += w[warms] * float(armed ? it.attack : it.rangedattack);
            best(d.mount, d.mountscore, n, score);
        } else {
            if (randomint(10) == 0 || skippedbylevel(ai, 3)) continue;
            if (cls == 12 && s < 2) continue;
            if (it.moves < -2 && (c.aibuild == rolefield || c.aibuild == rolemuster)) continue;
            // Class 9 gets through one draw in three, and not when the city's current build is
            // already of that class.
            if (cls == 9 && (randomint(3) != 0 || aiitem(ai, c.builditem1).itemclass == 9)) continue;
            if (r == 0) continue;
            const float fs = float(s);
            // Class 12 is scored from the player's magic level instead of item values. At level 2
            // with garrison weights that is 80 + 48 + 96 - 14 = 210, less 375 times the size of
            // the production weight.
            const float score =
                cls == 12 ? w[warms] * fs * 2.5f + w[wdefence] * fs * 1.5f + w[warms] * fs * 3.0f +
                                w[wspeed] * 7.0f + (fs + 1.0f) * w[wproduction] * 125.0f
                          : k + w[wdefence] * float(it.defence) + w[wspeed] * float(it.moves) +
                                w[warms] * float(it.rangedattack + it.range);
            best(d.crew, d.crewscore, n, score);
        }
    }
    return d;
}

void aichoosebuild(aiplayer& ai, gamestate& gs, city& c) {
    drifttemperament(ai);
    // Must precede the presets and the scoring, as setweights and canbuild both read the factor.
    ai.buildweights[wcost] = aicostfactor(ai);
    if (c.population < 35.0f) {
        c.buildcost = 0;
        return;
    }
    // The mode is chosen only while it is 0, so it lasts over several builds until something
    // clears it.
    if (c.aibuild == 0 && choosemode(ai, gs, c)) return;

    // 6.
    if (ai.stance == 'g' && c.aibuild != rolemuster) c.aibuild = int16_t(rolefield);
    // The preset is applied again at each build, because the metal weights follow the present
    // stocks and another city may have filled the array since.
    switch (c.aibuild) {
    case rolefield: aipresetfield(ai, c); break;
    case roleattack: aipresetarmy(ai, c); break;
    case rolegarrison: aipresetgarrison(ai, c); break;
    case rolemuster: aipresetmuster(ai, c); break;
    case roleexplorer:
        // A creature order in the same byte is not counted up into another.
        if (c.aibyte < 81) ++c.aibyte;
        setcitybuild(c, race(ai), 8, level(ai, areaweapons) == 0 ? 0 : 67, 0, 10);
        return;
    default: break;
    }

    // 7.
    if (c.aibuild == rolegarrison) allproduction(c);
    aidesign d = aiscoreitems(ai, c);

    // 8.
    int weapon = d.weapon, armour = d.armour, mount = d.mount;
    // The mount is settled before the armour, since the tarchon rule below drops armour 67 only
    // when no mount is left.
    if ((mount == 64 || mount == 65) && randomint(3) == 0) mount = 66;
    if (race(ai) == advar) mount = 0;
    if (level(ai, areaweapons) > 0 && !armour) armour = 67;
    if (race(ai) == tarchon && armour == 67 && !mount) armour = 0;
    // These two armours with a melee weapon call for a fixed weapon, chosen by the metal at hand;
    // a ranged weapon is left alone.
    if ((armour == 75 || armour == 80) && weapon && aiitem(ai, weapon).attack != 0)
        weapon = ai.mithrilstock > 25 ? 46 : ai.ironstock > 125 ? 26 : 14;
    // A crew fills the whole design, so it has to beat the three parts together: 40 + 30 + 20
    // loses only to more than 90.
    if (d.crewscore > d.weaponscore + d.armourscore + d.mountscore) {
        weapon = d.crew;
        armour = mount = 0;
    }
    if (!weapon) {
        weapon = 8;
        ++ai.fallbackbuilds;
    }
    if (weapon == 8 && armour != 67) armour = 0;
    if (c.aibuild != roleworker && isengineer(weapon)) weapon = 8;

    const itemstat& wi = aiitem(ai, weapon);
    const itemstat& ai2 = aiitem(ai, armour);
    const itemstat& mi = aiitem(ai, mount);
    // Number 0 stands for an empty slot, whose table entry must not add to the cost.
    auto cost = [](const itemstat& it, int n) { return n ? int(it.productioncost) : 0; };
    setcitybuild(c, race(ai), weapon, armour, mount,
                 cost(wi, weapon) + cost(ai2, armour) + cost(mi, mount) + 10);
    const float cf = ai.buildweights[wcost];
    auto metal = [](const itemstat& it, int n, int16_t itemstat::*f) { return n ? int(it.*f) : 0; };
    // The factor applies to the sum and the result is cut to a whole number: 10 bronze at a factor
    // of 0.75 takes 7.
    ai.bronzestock -= int32_t(cf * float(metal(wi, weapon, &itemstat::bronzecost) +
                                         metal(ai2, armour, &itemstat::bronzecost) +
                                         metal(mi, mount, &itemstat::bronzecost)));
    ai.ironstock -= int32_t(
        cf * float(metal(wi, weapon, &itemstat::ironcost) + metal(ai2, armour, &itemstat::ironcost)));
    ai.mithrilstock -= int32_t(cf * float(metal(wi, weapon, &itemstat::mithrilcost) +
                                          metal(ai2, armour, &itemstat::mithrilcost)));
}

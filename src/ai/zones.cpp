/*
 * Surveys the map in zones for a computer player and turns what it finds into zone codes and
 * threat scores. aisurveyzones runs in fixed steps: it sets the resource divisors, recounts land
 * and armies, scales the strengths to shares of the total, gives each zone a code and then looks
 * for fronts. Each step needs the one before it finished for the whole map, since the shares need
 * the full total and a front depends on its neighbours' codes. The letters kept in each zone
 * decide what is recounted, and the marking functions change them between surveys.
 */
#include "ai/zones.h"

#include <algorithm>

#include "ai/aiplayer.h"
#include "ai/busy.h"
#include "world/player.h"
#include "world/random.h"
#include "world/unitgroup.h"

// Cells 0-4 fall in zone 1 and 70-74 in zone 15, so row 7, column 23 is zone row 2, column 5.
aizone& zoneof(aiplayer& ai, int level, int row, int col) {
    return ai.zones[level][row / 5 + 1][col / 5 + 1];
}

void airesetzones(aiplayer& ai) {
    // The first cell decides for the whole map: with 'n' no zone is counted until it is marked
    // seen, with 'c' all are counted at the next survey.
    const uint8_t letter = aicell(ai, 0, 0, 0).known[ai.selfindex] == 'n' ? 'n' : 'c';
    for (int l = 0; l < zonelevels; ++l)
        for (auto& row : ai.zones[l])
            for (aizone& z : row) {
                z.ownstrength = z.foreignstrength = zonestrengthfloor;
                z.zonevalue = 0;
                z.zonecode = 0;
                z.armyletter = z.landletter = letter;
            }
}

void aimarkzoneseen(aiplayer& ai, int level, int row, int col) {
    aizone& z = zoneof(ai, level, row, col);
    z.armyletter = 'c';
    // A letter that is counting down is left alone, so entering the zone does not hasten its
    // recount.
    if (z.landletter == 'v' || z.landletter == 'n') z.landletter = 'c';
}

void aimarkzonemoved(aiplayer& ai, int level, int row, int col) {
    aizone& z = zoneof(ai, level, row, col);
    // A zone still at 'n' stays uncounted here; only aimarkzoneseen opens it.
    if (z.armyletter == 'v') z.armyletter = 'c';
}

namespace {

int ownerof(const mapcell& c) { return c.owner >= 20 ? c.owner - 20 : c.owner; }

// 1. What the resources are worth to the player this turn.
void setdivisors(aiplayer& ai, int magic) {
    const player& p = *ai.playerrecord;
    const int cl = p.researchrecord ? p.researchrecord->levels[areacaveliving] : 0;
    ai.bronzedivisor = ai.irondivisor = ai.mithrildivisor = ai.fooddivisor = 1.0f;
    if (p.bronze < 600 && p.iron < 600 && p.mithril < 600) ai.bronzedivisor = 0.5f;
    if (p.bronze < 200 && p.iron < 200 && p.mithril < 200) ai.bronzedivisor = 0.2f;
    if (p.iron < 600 && p.mithril < 600 && cl >= 1) ai.irondivisor = 0.5f;
    if (p.iron < 200 && p.mithril < 200 && cl >= 1) ai.irondivisor = 0.2f;
    if (p.iron < 600 && p.mithril < 600 && cl >= 2) ai.mithrildivisor = 0.5f;
    if (p.iron < 200 && p.mithril < 200 && cl >= 2) ai.mithrildivisor = 0.2f;
    if (p.food < 1000) ai.fooddivisor = 0.8f;
    if (p.food < 800) ai.fooddivisor = 0.6f;
    if (p.food < 600) ai.fooddivisor = 0.4f;
    if (p.food < 400) ai.fooddivisor = 0.2f;
    if (p.food < 200) ai.fooddivisor = 0.1f;
    if (p.race == 2) ai.fooddivisor = 1000.0f;  // bergs eat no food
    // One draw settles all four divisors for the whole survey, replacing even the race's food
    // value.
    if (ai.ailevel > 0 && randomint(ai.ailevel) != 0)
        ai.bronzedivisor = ai.irondivisor = ai.mithrildivisor = ai.fooddivisor = 500.0f;
    // Last on purpose: from magic level 4 bronze counts for almost nothing, whatever was set
    // above.
    if (magic >= 4) ai.bronzedivisor = 1000.0f;
}

// 2.1 The worth of the zone's cells the player does not own.
void countland(aiplayer& ai, aizone& z, int level, int zr, int zc) {
    int open = 0, food = 0, bronze = 0, iron = 0, mithril = 0, holes = 0, cities = 0;
    for (int r = (zr - 1) * 5; r < zr * 5; ++r)
        for (int c = (zc - 1) * 5; c < zc * 5; ++c) {
            const mapcell& cell = aicell(ai, level, r, c);
            if (ownerof(cell) == ai.selfindex) continue;
            switch (cell.terrain) {
            case 1: ++open; break;
            case 11: food += 1; break;
            case 12: food += 4; break;
            case 13: food += 6; break;
            case 14: bronze += 1; break;
            case 15: bronze += 3; break;
            case 16: bronze += 6; break;
            case 17: iron += 1; break;
            case 18: iron += 3; break;
            case 19: iron += 6; break;
            case 20: mithril += 1; break;
            case 21: mithril += 3; break;
            case 22: mithril += 6; break;
            // Terrains 914-922 follow the order of 14-22 with other weights: iron and mithril
            // count double, bronze 2, 4 and 6 instead of 1, 3 and 6.
            case 914: bronze += 2; break;
            case 915: bronze += 4; break;
            case 916: bronze += 6; break;
            case 917: iron += 2; break;
            case 918: iron += 6; break;
            case 919: iron += 12; break;
            case 920: mithril += 2; break;
            case 921: mithril += 6; break;
            case 922: mithril += 12; break;
            case 23:
            case 24: ++holes; break;
            case 25: ++cities; break;
            default: break;
            }
        }
    // Ten open cells, one cell of terrain 18 at divisor 0.5 and one city give 1 + 48 + 6 = 55. The
    // dearest case, 25 cells of terrain 922 at divisor 0.2, is about 24000 and still fits int16_t.
    const float v = 0.1f * float(open) + 3.0f * float(bronze) / ai.bronzedivisor +
                    8.0f * float(iron) / ai.irondivisor + 16.0f * float(mithril) / ai.mithrildivisor +
                    3.0f * float(food) / ai.fooddivisor + float(holes) + 6.0f * float(cities);
    z.zonevalue = int16_t(v);
}

float itemsum(const itemstat& it, bool attack, bool defence, bool range, bool ranged) {
    return float((attack ? it.attack : 0) + (defence ? it.defence : 0) + (range ? it.range : 0) +
                 (ranged ? it.rangedattack : 0));
}

// One unit's strength: a wizard by its side's magic level, others by their items.
float unitstrength(const aiplayer& ai, const groupmember& m, int magic) {
    // Such a unit counts by magic alone, its body and other items ignored: level 3 gives 22.
    if (m.item1 && aiitem(ai, m.item1).itemclass == 12) return float(7 * magic + 1);
    float s = itemsum(aiitem(ai, m.body), true, true, true, true);
    // Item number 0 means an empty slot. Each slot adds only some of its stats: the first no
    // defence, the second defence alone, the third no range.
    if (m.item1) s += itemsum(aiitem(ai, m.item1), true, false, true, true);
    if (m.item2) s += itemsum(aiitem(ai, m.item2), false, true, false, false);
    if (m.item3) s += itemsum(aiitem(ai, m.item3), true, true, false, true);
    return s;
}

int intelmagic(const aiintel& i) { return std::max({i.earth, i.monsters, i.scrying, i.teleport}); }

// 2.2 The armies in the zone, own and foreign.
void countarmies(aiplayer& ai, aizone& z, int level, int zr, int zc, int magic) {
    z.armyletter = 'v';
    // Starting from the small floor instead of 0 keeps the ratios in classify defined.
    z.ownstrength = z.foreignstrength = zonestrengthfloor;
    for (int r = (zr - 1) * 5; r < zr * 5; ++r)
        for (int c = (zc - 1) * 5; c < zc * 5; ++c) {
            const mapcell& cell = aicell(ai, level, r, c);
            if (!cell.grouplist) continue;
            const int first = cell.grouplist->group->owner;
            // Only the first group's owner is tested, and the whole cell is skipped with it.
            if (first == ai.playercount) continue;  // the neutral side
            for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
                const unitgroup& g = *n->group;
                const bool own = g.owner == ai.selfindex;
                const int m = own ? magic : g.owner < playerslots ? intelmagic(ai.intel[g.owner]) : 0;
                for (const groupmember* u = g.firstmember.get(); u; u = u->next.get()) {
                    const float s = unitstrength(ai, *u, m);
                    if (own) z.ownstrength += s;
                    else z.foreignstrength += s;
                }
            }
            // Until classify runs, zonecode holds a plain player index; the last foreign cell
            // scanned wins.
            if (first != ai.selfindex) z.zonecode = int16_t(first);
        }
}

// 4. The verdict of one zone.
void classify(aiplayer& ai, aizone& z) {
    int g = z.zonecode;
    if (g > ai.playercount * 10 + 12) g = 0;
    z.zonecode = 0;
    const float own = z.ownstrength, foreign = z.foreignstrength;
    if (own < 0.0006f && own / foreign > 2.0f) {
        z.zonecode = 2;
    } else if (own >= 0.0006f && own / foreign > 2.0f) {
        z.zonecode = 1;
    } else if (own >= 0.0003f && own / foreign <= 2.0f) {
        z.zonecode = 5;
        ai.ownthreat += 10;
    } else {
        const bool weak = foreign < 0.0006f && foreign / own > 2.0f;
        const bool strong = foreign >= 0.0006f && foreign / own > 2.0f;
        if (!weak && !strong) return;
        // A small value is the index from countarmies, a larger one an earlier code: 30 and 31
        // both give player 2.
        int p = g < ai.playercount ? g : g / 10 - 1;
        if (p < 0 || p >= ai.playercount) p = 0;
        // A code decoded to the player itself is no enemy ground.
        if (p == ai.selfindex) return;
        // Own 0.0001 against foreign 0.001 of player 2 is strong and gives 30; foreign 0.0005
        // would be weak and give 31.
        z.zonecode = int16_t((weak ? 11 : 10) + 10 * p);
        if (ai.stance == 'n') ai.stance = 'p';
        ai.ownthreat += weak ? 3 : 5;
    }
}

void addthreat(aiplayer& ai, int code, int amount) {
    // Codes below 10 come out as -1 and are dropped before they can index the array.
    const int p = code / 10 - 1;
    if (p >= 0 && p < playerslots) ai.threat[p] += amount;
}

// 5. A held zone next to enemy ground is a front; a much stronger enemy
// makes it a threatened one.
void markfront(aiplayer& ai, int level, int zr, int zc) {
    auto& zs = ai.zones;
    aizone& z = zs[level][zr][zc];
    bool front = false;
    // The ring around the grid lets these indexes run to 0 and 16 unchecked; levels have no ring
    // and are tested below.
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (!dr && !dc) continue;
            const aizone& n = zs[level][zr + dr][zc + dc];
            if (n.zonecode >= 10) {
                addthreat(ai, n.zonecode, 3);
                front = true;
            }
        }
    for (int dl : {1, -1}) {
        const int l = level + dl;
        if (l < 0 || l >= zonelevels) continue;
        const aizone& n = zs[l][zr][zc];
        if (n.zonecode >= 10) {
            addthreat(ai, n.zonecode, 2);
            front = true;
        }
    }
    if (!front) return;
    z.zonecode = 3;
    ai.ownthreat += 3;

    bool threatened = false;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (!dr && !dc) continue;
            const aizone& n = zs[level][zr + dr][zc + dc];
            // Adds to the 3 given above: own 0.001 against foreign 0.004 is 0.25, so that
            // neighbour's owner gains 11 in all.
            if (n.zonecode >= 10 && z.ownstrength / n.foreignstrength <= 0.3f) {
                addthreat(ai, n.zonecode, 8);
                threatened = true;
            }
        }
    if (threatened) {
        z.zonecode = 4;
        ai.ownthreat += 10;
    }
    for (int dl : {-1, 1}) {
        const int l = level + dl;
        // Runs only while the zone is still an unthreatened front, so one hit ends it. Across
        // levels the enemy must be ten times as strong.
        if (z.zonecode != 3 || l < 0 || l >= zonelevels) continue;
        const aizone& n = zs[l][zr][zc];
        if (n.zonecode >= 10 && z.ownstrength / n.foreignstrength <= 0.1f) {
            addthreat(ai, n.zonecode, 6);
            z.zonecode = 4;
            ai.ownthreat += 8;
        }
    }
}

}  // namespace

void aisurveyzones(aiplayer& ai) {
    auto& zs = ai.zones;
    const int magic = aimagiclevel(*ai.playerrecord);
    setdivisors(ai, magic);

    for (int l = 0; l < zonelevels; ++l)
        for (int zr = 1; zr <= 15; ++zr) {
            aibusy();
            for (int zc = 1; zc <= 15; ++zc) {
                aizone& z = zs[l][zr][zc];
                uint8_t& land = z.landletter;
                // Counting down before the test below means a letter that reaches 'c' is recounted
                // in this same survey.
                if (land != 'c' && land != 'v' && land != 'n') --land;
                if (land == 'c') {
                    land = 'v';
                    countland(ai, z, l, zr, zc);
                }
                if (z.armyletter != 'n') countarmies(ai, z, l, zr, zc, magic);
            }
        }

    int32_t total = 0, own = 0;
    for (int l = 0; l < zonelevels; ++l)
        for (int zr = 1; zr <= 15; ++zr)
            for (int zc = 1; zc <= 15; ++zc) {
                const aizone& z = zs[l][zr][zc];
                // Going back to an integer at each step drops the tiny floors, so a map without
                // units totals 0 and is raised to 1 before the division.
                total = int32_t(float(total) + z.ownstrength + z.foreignstrength);
                own = int32_t(float(own) + z.ownstrength);
            }
    ai.totalstrength = std::max(total, 1);
    ai.aiownstrength = own;
    const float t = float(ai.totalstrength);
    for (int l = 0; l < zonelevels; ++l)
        for (int zr = 1; zr <= 15; ++zr)
            for (int zc = 1; zc <= 15; ++zc) {
                aizone& z = zs[l][zr][zc];
                z.ownstrength /= t;
                z.foreignstrength /= t;
            }

    for (int l = 0; l < zonelevels; ++l) {
        aibusy();
        for (int zr = 1; zr <= 15; ++zr)
            for (int zc = 1; zc <= 15; ++zc) classify(ai, zs[l][zr][zc]);
    }
    // markfront sets only codes 3 and 4 while it looks for 10 and above, so changing zones in
    // place does not affect their neighbours.
    for (int l = 0; l < zonelevels; ++l)
        for (int zr = 1; zr <= 15; ++zr) {
            aibusy();
            for (int zc = 1; zc <= 15; ++zc) {
                const int code = zs[l][zr][zc].zonecode;
                if (code == 1 || code == 2) markfront(ai, l, zr, zc);
            }
        }
}

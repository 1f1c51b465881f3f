/*
 * Turns a target pick into a cell that a spell can use. A pickrule names the kind of target,
 * pickrefusal tests one cell against it through the small refusal helpers, and pickwith repeats
 * the pick until the test passes or the player cancels. The helpers answer nullptr for a pass, so
 * the order of their tests decides which text the player sees. The named pickers at the end only
 * fill in a rule.
 */
#include "magic/pickers.h"

#include "magic/refusals.h"
#include "platform/sound.h"
#include "platform/warnbox.h"
#include "world/gamestate.h"

namespace {


// Only the head of the cell's list is looked at, so the owner tests below take that one group as
// speaking for the cell.
unitgroup* firstgroup(mapcell& cell) { return cell.grouplist ? cell.grouplist->group : nullptr; }

bool friendlyfirst(gamestate& gs, mapcell& cell) {
    unitgroup* g = firstgroup(cell);
    return g && g->owner == gs.curplayer;
}

// The level test comes first: with wanted 2, an occupied cell on level 3 is refused for its level.
// A wanted of 100 turns that test off. Terrain 1 and 11 to 13 count as open.
const char* openrefusal(gamestate& gs, mapcell& cell, int wanted, int level) {
    if (wanted != 100 && level != wanted) return refusal::samelevel;
    if (cellhasgroups(cell)) return refusal::occupied;
    int t = cell.terrain;
    if (t != 1 && t != 11 && t != 12 && t != 13) return refusal::open;
    (void)gs;
    return nullptr;
}

// A hole joins two levels, so both ends must have terrain of 6 or less. Up looks at level - 1 and
// down at level + 1; the tests for level 0 and level 4 come before cellat so that it is never
// asked for level -1 or 5.
const char* holerefusal(gamestate& gs, mapcell& cell, int up, int level, int row, int col) {
    if (cell.terrain > 6) return refusal::noresources;
    if (up) {
        if (level == 0) return refusal::digsurface;
        if (cellat(gs, level - 1, row, col).terrain > 6) return refusal::areaabove;
    } else {
        if (level == 4) return refusal::digdeeper;
        if (cellat(gs, level + 1, row, col).terrain > 6) return refusal::areabelow;
    }
    return nullptr;
}

// A mined target needs terrain above 900 (900 fails, 901 passes) and the current player's group at
// the head of the list. For an unmined one, terrain below 200 and outside 14 to 22 is ignored
// silently; the rest is reduced to its base, where 16, 19 and 22 are refused.
const char* metalrefusal(gamestate& gs, mapcell& cell, int mined) {
    int t = cell.terrain;
    if (mined) {
        if (!friendlyfirst(gs, cell)) return refusal::friendlyunit;
        if (t <= 900) return refusal::minedmetal;
        return nullptr;
    }
    if (t < 200 && (t < 14 || t > 22)) return "";
    // Only poor and medium deposits still in the ground pass, with or
    // without a wall shape over them: opened mines and other overlays
    // would take the blessing and change nothing.
    switch (terrainbase(int16_t(t))) {
    case 14: case 15: case 17: case 18: case 20: case 21: return nullptr;
    default: return refusal::unmined;
    }
}

// The limit is inclusive: with most 2, a group of two passes and one of three is too large. The
// moves are tested only when mobile is set.
const char* grouprefusal(gamestate& gs, mapcell& cell, int most, int mobile) {
    unitgroup* g = firstgroup(cell);
    if (!g || g->owner != gs.curplayer) return refusal::friendlygroup;
    if (mobile && g->moves == 0) return refusal::mobility;
    if (countmembers(*g) > most) return refusal::toolarge;
    return nullptr;
}

// What the player knows of the cell is tested before its groups, so an enemy standing on a cell
// without one of these three marks cannot be picked.
const char* enemyrefusal(gamestate& gs, mapcell& cell) {
    uint8_t k = cell.known[gs.curplayer];
    if (k != 'c' && k != 'g' && k != 'h') return refusal::enemyunseen;
    unitgroup* g = firstgroup(cell);
    if (!g || g->owner == gs.curplayer) return refusal::enemygroup;
    return nullptr;
}

// The terrain and owner of the cell settle whether it is a friendly city; the city list is
// searched only for the newcity mark, when oneturn is set.
const char* friendlycityrefusal(gamestate& gs, mapcell& cell, int oneturn, int level, int row, int col) {
    if (cell.terrain != terraincity || cell.owner != gs.curplayer) return refusal::friendlycity;
    if (oneturn) {
        city* c = cityatcell(gs, gs.curplayer, level, row, col);
        if (c && c->newcity) return refusal::oneturn;
    }
    return nullptr;
}

void refuse(const char* text) {
    playsfx(2);
    warnbox(text);
}

}  // namespace

// Walks the player's list from its head and answers the listed city itself, not a copy, so changes
// through the pointer reach the game. A player outside the slots gives nullptr, as does a cell
// without a match.
city* cityatcell(gamestate& gs, int player, int level, int row, int col) {
    if (player < 0 || player >= playerslots) return nullptr;
    for (citynode* n = gs.cityhead[player].get(); n; n = n->next.get()) {
        city& c = *n->object;
        if (c.level == level && c.row == row && c.col == col) return &c;
    }
    return nullptr;
}

// The map bounds are tested before cellat reads the cell. Terrain kinds also need the cell mapped,
// and say so before any other refusal. Group, city and dig kinds skip that test; the enemy kind
// makes its own on the known mark.
const char* pickrefusal(gamestate& gs, const pickrule& rule, int level, int row, int col) {
    if (!onmap(level, row, col)) return "";
    mapcell& cell = cellat(gs, level, row, col);
    bool unmapped = cell.known[gs.curplayer] == 'n';
    int t = cell.terrain;
    switch (rule.kind) {
    case pickkind::anycell: return nullptr;
    case pickkind::mappedcell: return unmapped ? refusal::mapped : nullptr;
    case pickkind::opencell: return unmapped ? refusal::mapped : openrefusal(gs, cell, rule.arg, level);
    case pickkind::holesite: return unmapped ? refusal::mapped : holerefusal(gs, cell, rule.arg, level, row, col);
    case pickkind::stone:
        if (unmapped) return refusal::mapped;
        // Terrain 1 is refused although it lies below the limit of 5.
        return (t > 5 || t == 1) ? refusal::stone : nullptr;
    case pickkind::food:
        if (unmapped) return refusal::mapped;
        // With friendly forces asked for, terrain 11 to 13 passes; without them only 11 and 12 do,
        // as 13 cannot be improved further here.
        if (rule.arg) {
            if (!friendlyfirst(gs, cell)) return refusal::friendlyforces;
            return (t < 11 || t > 13) ? refusal::food : nullptr;
        }
        return (t != 11 && t != 12) ? refusal::poorfood : nullptr;
    case pickkind::metal: return unmapped ? refusal::mapped : metalrefusal(gs, cell, rule.arg);
    case pickkind::resource:
        if (unmapped) return refusal::mapped;
        // Passes 11 to 22, and everything from 200 up.
        return (t < 200 && (t < 11 || t > 22)) ? refusal::resource : nullptr;
    case pickkind::friendlygroup: return grouprefusal(gs, cell, rule.arg, rule.arg2);
    case pickkind::enemygroup: return enemyrefusal(gs, cell);
    case pickkind::city: return t != terraincity ? refusal::city : nullptr;
    case pickkind::friendlycity: return friendlycityrefusal(gs, cell, rule.arg, level, row, col);
    case pickkind::digtarget: return level != rule.arg ? refusal::samelevel : nullptr;
    }
    return nullptr;
}

// The answer refers to p.result, which the next pick with the same picker overwrites; copy it
// before picking a second target.
const pickcell& pickwith(targetpicker& p, const pickrule& rule) {
    // Set ahead of the pick, so that an end without a dig key reads as a cancel.
    if (rule.kind == pickkind::digtarget) p.key = 'c';
    for (;;) {
        // Each round has to start from the running mark, since the refused pick left its own level
        // here.
        p.result.level = pickrunning;
        runpick(p);
        if (p.result.level == pickcancelled) return p.result;
        const char* refusal = pickrefusal(*p.gs, rule, p.result.level, p.result.row, p.result.col);
        if (!refusal) return p.result;
        // An empty text starts the next pick with neither sound nor box.
        if (*refusal) refuse(refusal);
    }
}

const pickcell& pickanycell(targetpicker& p) { return pickwith(p, {pickkind::anycell}); }
const pickcell& pickmappedcell(targetpicker& p) { return pickwith(p, {pickkind::mappedcell}); }
const pickcell& pickopencell(targetpicker& p, int level) { return pickwith(p, {pickkind::opencell, level}); }
const pickcell& pickholesite(targetpicker& p, int up) { return pickwith(p, {pickkind::holesite, up}); }
const pickcell& pickstone(targetpicker& p) { return pickwith(p, {pickkind::stone}); }
const pickcell& pickfood(targetpicker& p, int friendly) { return pickwith(p, {pickkind::food, friendly}); }
const pickcell& pickmetal(targetpicker& p, int mined) { return pickwith(p, {pickkind::metal, mined}); }
const pickcell& pickresource(targetpicker& p) { return pickwith(p, {pickkind::resource}); }
const pickcell& pickfriendlygroup(targetpicker& p, int most, int mobile) {
    return pickwith(p, {pickkind::friendlygroup, most, mobile});
}
const pickcell& pickenemygroup(targetpicker& p) { return pickwith(p, {pickkind::enemygroup}); }
const pickcell& pickcity(targetpicker& p) { return pickwith(p, {pickkind::city}); }
const pickcell& pickfriendlycity(targetpicker& p, int oneturn) {
    return pickwith(p, {pickkind::friendlycity, oneturn});
}
const pickcell& pickdigtarget(targetpicker& p, int level) { return pickwith(p, {pickkind::digtarget, level}); }

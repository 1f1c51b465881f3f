/*
 * Toggles a mine's claim: an unclaimed cell is claimed and counted in minesworked, a claimed one
 * is handed to releaseclaim, which undoes both.
 */
#include "rules/minecommand.h"

#include "rules/mineclaim.h"
#include "rules/workforce.h"
#include "world/gamestate.h"

minechoice choosemine(gamestate& gs, int level, int row, int col, int32_t freeworkers) {
    if (!onmap(level, row, col)) return minechoice::notyours;
    mapcell& cell = gs.map[level][row][col];
    if (cell.owner != gs.curplayer) return minechoice::notyours;
    if (cell.terrain < terrainopened) return minechoice::notamine;
    player& p = gs.players[gs.curplayer];
    if (cell.claim == 0) {
        // The limit works as a switch: 34 free workers make it 0, which refuses even a first mine,
        // while 35 lift it out of practical reach.
        const int limit = freeworkers < mineworkers ? 0 : 9999999;
        if (p.minesworked >= limit) return minechoice::toomany;
        cell.claim = 1;
        p.minesworked += 1;
        return minechoice::started;
    }
    // Engineers working it lose their standing order.
    if (cell.claim == 2 && cell.grouplist && cell.grouplist->group) clearorders(*cell.grouplist->group);
    // Must follow the test above, which needs the claim still at 2.
    releaseclaim(gs, cell);
    return minechoice::stopped;
}

const char* minerefusal(minechoice c) {
    switch (c) {
    case minechoice::notyours: return "Mine must be under your control";
    case minechoice::notamine: return "Target must be mined metal";
    case minechoice::toomany: return "Too many mines working";
    default: return nullptr;
    }
}

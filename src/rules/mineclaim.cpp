/*
 * Turns owner bytes into player slots (23 gives 3) and ends mine claims.
 */
#include "rules/mineclaim.h"

#include "world/gamestate.h"

int ownerslot(const gamestate& gs, int owner) {
    const int p = owner >= 20 ? owner - 20 : owner;
    return p >= 0 && p <= gs.nplayers && p < playerslots && gs.players ? p : -1;
}

void releaseclaim(gamestate& gs, mapcell& cell) {
    if (!cell.claim) return;
    // Taken before a claim of 2 resets the owner, or no count would fall.
    const int p = ownerslot(gs, cell.owner);
    if (cell.claim == 2) cell.owner = noowner;
    cell.claim = 0;
    if (p >= 0) gs.players[p].minesworked -= 1;
}

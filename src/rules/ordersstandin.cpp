#include "rules/ordersstandin.h"

#include "rules/startofturn.h"
#include "world/gamestate.h"

int countcellunits(gamestate& gs, int level, int row, int col) {
    if (!onmap(level, row, col)) return 0;
    int n = 0;
    for (const cellnode* c = gs.map[level][row][col].grouplist.get(); c; c = c->next.get()) {
        if (!c->group) continue;
        const groupmember* lead = c->group->firstmember.get();
        int each = lead && isengineer(lead->item1) ? 10 : 1;
        n += each * countmembers(*c->group);
    }
    return n;
}

void runorders(gamestate&) {}

void releaseclaim(gamestate& gs, mapcell& cell) {
    if (cell.claim == 0) return;
    cell.claim = 0;
    int owner = cell.owner >= 20 ? cell.owner - 20 : cell.owner;
    if (owner >= 0 && owner < playerslots && gs.players && owner <= gs.nplayers &&
        gs.players[owner].minesworked > 0)
        --gs.players[owner].minesworked;
}

void mapcommand(gamestate& gs, unsigned char key) {
    if (key == 'n') startofturn(gs);
}

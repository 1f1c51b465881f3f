/*
 * Measures how full a cell is and how much a group weighs, both by whether the group's first
 * member carries a digging item.
 */
#include "rules/cellunits.h"

#include "world/gamestate.h"

namespace {

bool ledbydigger(const unitgroup& g) { return g.firstmember && isengineer(g.firstmember->item1); }

}  // namespace

int countcellunits(gamestate& gs, int level, int row, int col) {
    if (!onmap(level, row, col)) return 0;
    int n = 0;
    for (const cellnode* c = gs.map[level][row][col].grouplist.get(); c; c = c->next.get()) {
        if (!c->group) continue;
        // Two members led by a digger count 20 here, but 10 in groupsize.
        const int each = ledbydigger(*c->group) ? 10 : 1;
        n += each * countmembers(*c->group);
    }
    return n;
}

int groupsize(const unitgroup& g) { return ledbydigger(g) ? 10 : countmembers(g); }

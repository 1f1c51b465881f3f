/*
 * Works out what a player sees from a cell and stores it as knowledge letters, 'c' for seen now
 * and 'm' for remembered. Revealing goes outward from the cell and asks at each one reached
 * whether its groups show themselves, which may draw a random number. Losing sight lowers the
 * letters first and then reveals again from what the player still holds nearby, so the lost group
 * or city must already be off the map.
 */
#include "rules/sight.h"

#include "rules/knowledge.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

constexpr int stealthbody = 5;

// A unit whose items give it away: anything in the second or third slot,
// or a first-slot item of a crew class (6 and up) other than a wizard's.
bool givesaway(const gamestate& gs, const groupmember& m) {
    if (m.item2 || m.item3) return true;
    // An empty slot, a number outside the item table or a missing table gives nothing away.
    if (!m.item1 || m.item1 >= itemcount || !gs.itemtable) return false;
    const int16_t cls = gs.itemtable[m.item1].itemclass;
    return cls >= 6 && cls != 12;
}

// Sights one cell: seen when its groups are visible, else remembered
// unless already seen now.
void sight(gamestate& gs, int level, int row, int col, int p) {
    // A failed roll never lowers a 'c' already there; only losesight does that.
    if (isgroupvisible(gs, level, row, col, p)) setknown(gs, level, row, col, p, 'c');
    else if (knownof(gs.map[level][row][col], p) != 'c') setknown(gs, level, row, col, p, 'm');
}

// Does the cell hold the player's groups (first group) or his city?
bool seesfrom(const mapcell& cell, int p) {
    if (cell.grouplist && cell.grouplist->group && cell.grouplist->group->owner == p) return true;
    return cell.terrain == terraincity && cell.owner == p;
}

// The centre cell is tested as well, so a city still held there looks again after its groups are
// lost.
void resightaround(gamestate& gs, int level, int row, int col, int p) {
    for (int r = row - 3; r <= row + 3; ++r)
        for (int c = col - 3; c <= col + 3; ++c)
            if (onmap(level, r, c) && seesfrom(gs.map[level][r][c], p)) revealaround(gs, level, r, c, p);
}

}  // namespace

int isgroupvisible(gamestate& gs, int level, int row, int col, int p) {
    mapcell& cell = gs.map[level][row][col];
    if (!cell.grouplist || !cell.grouplist->group) return 1;
    if (gs.knowledgemode == 'c') return 1;
    const unitgroup& first = *cell.grouplist->group;
    if (first.owner == p) return 1;
    // Only the first member of the first group can make the cell stealthy, but one telltale item
    // on any unit in any group there gives it away.
    const groupmember* lead = first.firstmember.get();
    if (!lead || lead->body != stealthbody) return 1;
    for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        for (const groupmember* m = n->group ? n->group->firstmember.get() : nullptr; m; m = m->next.get())
            if (givesaway(gs, *m)) return 1;
    // If randomint(100) yields 0 to 99, then 65 and up shows the group: 35 chances in 100.
    return randomint(100) + 1 > 65 ? 1 : 0;
}

void revealaround(gamestate& gs, int level, int row, int col, int p) {
    if (p == gs.nplayers || !hasknowledge(p) || !onmap(level, row, col)) return;
    mapcell& here = gs.map[level][row][col];
    setknown(gs, level, row, col, p, 'c');
    // The cell across the hole goes through sight, so a stealthy group there can stay hidden.
    if (here.terrain == terrainholeup && level > 0) sight(gs, level - 1, row, col, p);
    else if (here.terrain == terrainholedown && level < maplevels - 1) sight(gs, level + 1, row, col, p);
    // Each neighbour, then the cells two away behind it when it is open.
    struct look {
        int dr, dc, n;
        int behind[2][2];
    };
    // n tells how many entries of behind are real; {0, 0} is filler. From row 10, column 10 the
    // first look takes (9, 11), then (8, 11) and (9, 12). Corners such as (8, 12) are not in the
    // table. Reordering it would change which cell gets which random draw.
    static const look looks[8] = {
        {-1, 1, 2, {{-2, 1}, {-1, 2}}}, {0, 1, 1, {{0, 2}, {0, 0}}},   {1, 1, 2, {{2, 1}, {1, 2}}},
        {1, 0, 1, {{2, 0}, {0, 0}}},    {1, -1, 2, {{2, -1}, {1, -2}}}, {0, -1, 1, {{0, -2}, {0, 0}}},
        {-1, -1, 2, {{-2, -1}, {-1, -2}}}, {-1, 0, 1, {{-2, 0}, {0, 0}}},
    };
    for (const look& k : looks) {
        const int r = row + k.dr, c = col + k.dc;
        if (!onmap(level, r, c)) continue;
        sight(gs, level, r, c, p);
        // A closed neighbour is sighted itself but blocks the cells behind it.
        if (!cellisopen(gs.map[level][r][c].terrain)) continue;
        for (int b = 0; b < k.n; ++b) {
            const int r2 = row + k.behind[b][0], c2 = col + k.behind[b][1];
            if (onmap(level, r2, c2)) sight(gs, level, r2, c2, p);
        }
    }
}

void losesight(gamestate& gs, int level, int row, int col, int p) {
    if (p < 0 || p >= gs.nplayers || !gs.players[p].human || gs.knowledgemode == 'c') return;
    if (!hasknowledge(p) || !onmap(level, row, col)) return;
    setknown(gs, level, row, col, p, 'm');
    // Lowering has to come before the new look, since sight leaves an existing 'c' alone. Cells
    // with other letters keep them.
    for (int r = row - 2; r <= row + 2; ++r)
        for (int c = col - 2; c <= col + 2; ++c)
            if (onmap(level, r, c) && knownof(gs.map[level][r][c], p) == 'c') setknown(gs, level, r, c, p, 'm');
    const int16_t t = gs.map[level][row][col].terrain;
    int across = -1;
    if (t == terrainholeup && level > 0) across = level - 1;
    else if (t == terrainholedown && level < maplevels - 1) across = level + 1;
    if (across >= 0) {
        // A hole shows just one cell of the other level, so only that one is lowered.
        if (knownof(gs.map[across][row][col], p) == 'c') setknown(gs, across, row, col, p, 'm');
        resightaround(gs, across, row, col, p);
    }
    resightaround(gs, level, row, col, p);
}

/*
 * Collects a turn's food and metal for the current player in one scan of the map. Cells he owns
 * outright can be cities, and those owned by his number plus 20 are farmed; both add food. Claimed
 * mines on either kind then pay metal into his stocks, after claims that no working group holds
 * any more have been released. A mine that cannot pay more than its full output is emptied and
 * becomes floor.
 */
#include "rules/harvest.h"

#include <algorithm>

#include "platform/warnbox.h"
#include "rules/mineclaim.h"
#include "rules/rulesseams.h"
#include "rules/viewcentre.h"
#include "world/gamestate.h"

int mineoutput(int grade) { return 30 * (grade + 1); }

// Levels up to 2 share the first entry and levels from 5 the last, so level 3 gives 30 and level 9
// gives 75.
int cityfood(int cave) {
    static const int yield[4] = {1, 30, 50, 75};
    return yield[std::clamp(cave - 2, 0, 3)];
}

int farmfood(int terrain, int cave) {
    static const int yield[4][4] = {
        {1, 3, 6, 9},      // floor
        {10, 10, 20, 30},  // poor farmland
        {20, 20, 30, 40},  // medium
        {30, 30, 40, 50},  // rich
    };
    // Floor is row 0 and the three farmland codes are rows 1-3; medium land at cave level 4 gives
    // 30. Other terrain falls outside the rows and gives nothing.
    int row = terrain == terrainfloor ? 0 : terrain - terrainpoorfood + 1;
    if (row < 0 || row > 3) return 0;
    return yield[row][std::clamp(cave - 2, 0, 3)];
}

namespace {

bool isminesite(int16_t t) { return t >= 914 && t <= 922; }

// Holds for mine codes 914-922 only, three grades to a metal: 918 gives (918 - 914) / 3 = 1, iron.
// The reference lets the caller add straight to the player's stock.
int32_t& stockof(player& pl, int16_t mine) {
    int metal = (mine - 914) / 3;
    return metal == 0 ? pl.bronze : metal == 1 ? pl.iron : pl.mithril;
}

unitgroup* firstgroupon(mapcell& cell) {
    return cell.grouplist ? cell.grouplist->group : nullptr;
}

// A group's mine whose group has gone or stopped working is given up.
void releaseabandoned(gamestate& gs, mapcell& cell) {
    const unitgroup* g = firstgroupon(cell);
    if (g && g->orderstring && g->orderstring[0] == 'm') return;
    releaseclaim(gs, cell);
}

void exhaust(gamestate& gs, int p, int level, int row, int col) {
    mapcell& cell = gs.map[level][row][col];
    player& pl = gs.players[p];
    cell.metal = 0;
    cell.terrain = terrainfloor;
    classifycell(cell);
    noteterrain(gs, level, row, col);
    aiplayer* ai = computerof(gs, p);
    if (ai && worldseams.aiforgetdeposit) worldseams.aiforgetdeposit(*ai, level, row, col);
    // Has to be looked at before releaseclaim, while the cell still tells that a group was working
    // it.
    if (cell.claim == 2) {
        if (unitgroup* g = firstgroupon(cell)) {
            clearorders(*g);
            if (ai) g->task = 0;
        }
    }
    releaseclaim(gs, cell);
    if (!pl.human) return;
    selectcell(gs, level, row, col);
    centreon(gs, level, row, col, true);
    if (rulesseams.drawcellmark)
        rulesseams.drawcellmark(gs, (col - gs.viewcol) * 36 + 10, (row - gs.viewrow) * 36 + 10);
    warnbox("Mine out of metal");
    if (rulesseams.redrawview) rulesseams.redrawview(gs);
}

void paymetal(gamestate& gs, int p, int level, int row, int col) {
    mapcell& cell = gs.map[level][row][col];
    player& pl = gs.players[p];
    const int out = mineoutput((cell.terrain - 914) % 3);
    // A medium mine puts out 60. With 100 metal it pays 60 and keeps 40; with exactly 60 it goes
    // on to the lines below, pays all of it and is exhausted.
    if (cell.metal > out) {
        stockof(pl, cell.terrain) += out;
        cell.metal = int16_t(cell.metal - out);
        return;
    }
    // Paid before exhaust, which zeroes the metal and overwrites the terrain code that selects the
    // stock.
    stockof(pl, cell.terrain) += cell.metal;
    exhaust(gs, p, level, row, col);
}

}  // namespace

void gatherfoodandmetal(gamestate& gs) {
    const int p = gs.curplayer;
    player& pl = gs.players[p];
    const int cave = pl.researchrecord ? pl.researchrecord->levels[areacaveliving] : 0;
    const bool berg = pl.race == 2;
    aiplayer* ai = computerof(gs, p);
    if (ai && rulesseams.aistartdeposits) rulesseams.aistartdeposits(gs, *ai);
    const uint8_t picked = uint8_t(p + 20);
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                mapcell& cell = gs.map[l][r][c];
                if (ai && rulesseams.ainotedeposit && cell.owner == p &&
                    ((cell.terrain >= 14 && cell.terrain <= 22) || cell.terrain > 200))
                    rulesseams.ainotedeposit(gs, *ai, l, r, c, cell.terrain);
                if (cell.owner != p && cell.owner != picked) continue;
                if (cell.owner == picked) {
                    const bool farmable = cell.terrain == terrainfloor ||
                                          (cell.terrain >= terrainpoorfood && cell.terrain <= terrainrichfood);
                    // The mark is used up by the harvest: the cell returns to its plain owner.
                    // Race 2 loses the mark on any terrain and gains no food.
                    if (berg || farmable) cell.owner = uint8_t(p);
                    if (!berg && farmable) pl.food += farmfood(cell.terrain, cave);
                } else if (!berg && cell.terrain == terraincity) {
                    pl.food += cityfood(cave);
                }
                // Comes before the payment, so a mine whose group has left or changed its orders
                // is not paid for.
                if (cell.claim == 2) releaseabandoned(gs, cell);
                if ((cell.claim == 1 || cell.claim == 2) && isminesite(cell.terrain)) paymetal(gs, p, l, r, c);
            }
}

#include "shell/testarmy.h"

#include <memory>

#include "rules/workforce.h"
#include "world/gamestate.h"

namespace {

int spearupkeep(const gamestate& gs) {
    const int cost = 10 + (gs.itemtable ? gs.itemtable[testarmyweapon].productioncost : 0);
    return cost / 20 < 1 ? 1 : cost / 20;
}

// The open cells around the city, row by row, get one group each.
void placegroups(gamestate& gs, const city& c, int race) {
    int placed = 0;
    for (int r = c.row - 1; r <= c.row + 1 && placed < testarmygroups; ++r)
        for (int col = c.col - 1; col <= c.col + 1 && placed < testarmygroups; ++col) {
            if (!onmap(c.level, r, col)) continue;
            const mapcell& cell = gs.map[c.level][r][col];
            if (cell.terrain == terraincity || !cellisopen(cell.terrain) || cell.grouplist) continue;
            placespeargroup(gs, c.level, r, col, race, testarmyunits);
            ++placed;
        }
}

// A cost that the first start of turn's production leaves short and the
// second one reaches: half as much again as one turn's production after
// the first growth.
int spearmancost(gamestate& gs, const city& c) {
    computeworkforce(gs);
    const float turn = freelabour(gs) * c.population * 1.08f * float(c.productivity) * c.shareproduction;
    return int(turn * 1.5f) + 1;
}

}  // namespace

unitgroup* placespeargroup(gamestate& gs, int level, int row, int col, int race, int units) {
    unitgroup* g = creategroup(gs, level, row, col, designword(race, testarmyweapon, 0, 0), spearupkeep(gs));
    for (int k = 1; k < units; ++k) {
        auto m = std::make_unique<groupmember>();
        const groupmember& lead = *g->firstmember;
        m->body = lead.body, m->item1 = lead.item1, m->upkeep = lead.upkeep;
        m->hp = lead.hp, m->moves = lead.moves;
        appendmember(*g, std::move(m));
    }
    return g;
}

void givetestarmy(gamestate& gs) {
    const int keep = gs.curplayer;
    for (int p = 0; p < gs.nplayers; ++p) {
        if (!gs.players[p].human || !gs.cityhead[p]) continue;
        gs.curplayer = int16_t(p);
        city& c = *gs.cityhead[p]->object;
        placegroups(gs, c, gs.players[p].race);
        setcitybuild(c, gs.players[p].race, testarmyweapon, 0, 0, spearmancost(gs, c));
        c.gathered = 0;
    }
    gs.curplayer = int16_t(keep);
    gs.labourleft = gs.mineleft = 1.0f;
}

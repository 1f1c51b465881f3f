// applybattle: the battle and the removal of what fell, step by step.
#include <algorithm>
#include <vector>

#include "combat/battle.h"
#include "combat/fightbattle.h"
#include "platform/fastrandom.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "rules/attack.h"
#include "rules/mineclaim.h"
#include "rules/rulesseams.h"
#include "rules/workforce.h"
#include "world/gamestate.h"

namespace {

constexpr int nama = 4, troll = 0;

struct fightside {
    int attacker, defender;
};

const unitgroup* firstgroupon(const mapcell& cell) {
    return cell.grouplist ? cell.grouplist->group : nullptr;
}

int raceof(const gamestate& gs, int p) { return p >= 0 && p <= gs.nplayers ? gs.players[p].race : 8; }

bool alone(const mapcell& cell) { return cell.grouplist && !cell.grouplist->next; }

// 1. What the computer players note before the fight.
fightside notesides(gamestate& gs, const mapcell& target) {
    const unitgroup* first = firstgroupon(target);
    fightside s{gs.curplayer, first ? first->owner : gs.nplayers};
    if (aiplayer* ai = computerof(gs, s.defender); ai && rulesseams.aiattacked)
        rulesseams.aiattacked(gs, *ai, s.attacker);
    return s;
}

// 3. Shown on the battle screen unless a computer attacks a computer or the
// extra side, or several humans see the others' moves only replayed.
uint8_t battlemode(const gamestate& gs, const fightside& s) {
    if (!iscomputer(gs, s.attacker)) return battleshown;
    if (iscomputer(gs, s.defender) || s.defender == gs.nplayers) return battlesilent;
    if (!gs.singlehuman && gs.showmoves) return battlesilent;
    return battleshown;
}

// 6. The attacker fell: off its cell and freed.
void removeattacker(gamestate& gs, unitgroup& g, mapcell& origin, const fightside& s) {
    // Its engineers' mine is given up only when no other group stays there.
    if (origin.claim == 2 && alone(origin)) releaseclaim(gs, origin);
    cellremovethisgroup(origin, &g);
    if (aiplayer* ai = computerof(gs, s.attacker); ai && rulesseams.aigrouplost)
        rulesseams.aigrouplost(gs, *ai, g);
    deletegroup(gs, &g, s.attacker);
    gs.selgroup = nullptr;
}

// 7, 8. A survivor pays its moves: 2 a unit unless a troll, then the
// group keeps the fewest of its members'.
void paymoves(gamestate& gs, unitgroup& g, const fightside& s, int level, int row, int col) {
    if (raceof(gs, s.attacker) != troll) {
        if (g.visibility == 'i') {
            if (aiplayer* ai = computerof(gs, s.defender); ai && rulesseams.aimetinvisible)
                rulesseams.aimetinvisible(gs, *ai, level, row, col);
        }
        for (groupmember* m = g.firstmember.get(); m; m = m->next.get())
            m->moves = static_cast<uint8_t>(std::max(m->moves - 2, 0));
        g.moves = static_cast<uint8_t>(std::max(g.moves - 2, 0));
    }
    int fewest = 100;
    for (groupmember* m = g.firstmember.get(); m; m = m->next.get()) fewest = std::min<int>(fewest, m->moves);
    g.moves = static_cast<uint8_t>(fewest);
}

// 9. The defenders that fell leave the cell.
void removefallen(gamestate& gs, mapcell& target) {
    std::vector<unitgroup*> fallen;
    for (cellnode* n = target.grouplist.get(); n; n = n->next.get())
        if (n->group && !n->group->firstmember) fallen.push_back(n->group);
    // Mended: the computer hears of each fallen group while all of them
    // still stand on the cell, so that the cell's first group is the one
    // the fight found there: it, not each group's own role, tells whether
    // the fallen were workers.
    for (unitgroup* f : fallen)
        if (aiplayer* ai = computerof(gs, f->owner); ai && rulesseams.aigrouplost)
            rulesseams.aigrouplost(gs, *ai, *f);
    for (unitgroup* f : fallen) {
        const int owner = f->owner;
        // A worked mine stops when its workers' cell is overrun; engineers'
        // give it up when the last group goes.
        if (target.claim == 1 || (target.claim == 2 && alone(target))) releaseclaim(gs, target);
        cellremovethisgroup(target, f);
        deletegroup(gs, f, owner);
    }
    target.listcursor = target.grouplist.get();
}

// 11. The metal of the fallen goes to the side that held the field.
void paysalvage(gamestate& gs, const battle& b, int winner) {
    if (winner < 0) return;
    player& w = gs.players[winner];
    w.bronze += b.salvagebronze;
    w.iron += b.salvageiron;
    w.mithril += b.salvagemithril;
}

}  // namespace

float defencefactor(gamestate& gs, int level, int row, int col, int defender) {
    if (gs.map[level][row][col].terrain != terraincity || defender < 0 || defender >= playerslots) return 1.0f;
    for (citynode* n = gs.cityhead[defender].get(); n; n = n->next.get()) {
        const city& c = *n->object;
        if (c.level == level && c.row == row && c.col == col) return 1.0f + 0.01f * c.citylevel;
    }
    return 1.0f;
}

battleresult applybattle(gamestate& gs, unitgroup& g, int tl, int tr, int tc, int ol, int orow, int oc,
                         float factor) {
    mapcell& target = gs.map[tl][tr][tc];
    mapcell& origin = gs.map[ol][orow][oc];
    const fightside s = notesides(gs, target);
    const uint8_t retreat = raceof(gs, s.attacker) == nama && alone(origin) ? 1 : 0;
    const uint8_t mode = battlemode(gs, s);
    battle* b = gs.fight.get();
    if (b) {
        b->attackerflags = raceof(gs, s.attacker);
        b->defenderflags = raceof(gs, s.defender);
        fightbattle(*b, gs.itemtable.get(), g, target, highestmagiclevel(gs, s.attacker),
                    highestmagiclevel(gs, s.defender), factor, mode, retreat, 1, gs.battledisplay);
    }
    if (mode == battleshown && ambienttimer >= 0) setperiod(ambienttimer, 480 + fastrandom(5000));
    const bool attackerlives = g.firstmember != nullptr;
    if (!attackerlives) removeattacker(gs, g, origin, s);
    else paymoves(gs, g, s, tl, tr, tc);
    removefallen(gs, target);
    const bool held = cellhasgroups(target);
    const battleresult result = !attackerlives ? attackergone : held ? cellheld : cellwon;
    if (b) paysalvage(gs, *b, attackerlives ? s.attacker : held ? s.defender : -1);
    if (!iscomputer(gs, gs.curplayer)) {
        computeworkforce(gs);
        if (rulesseams.drawinfopanel) rulesseams.drawinfopanel(gs);
    }
    return result;
}

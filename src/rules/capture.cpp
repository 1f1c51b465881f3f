// capturecity: the city changes hands, step by step.
#include <cmath>

#include "platform/sound.h"
#include "rules/attack.h"
#include "rules/citysize.h"
#include "rules/recording.h"
#include "rules/replayrecords.h"
#include "rules/rulesseams.h"
#include "rules/sight.h"
#include "rules/workforce.h"
#include "world/gamestate.h"

namespace {

constexpr int berg = 2, gakkar = 3, advar = 6;
constexpr float cityshare = 0.75f;
// Used three ways: on the city's people when a gakkar captures or an advar loses, and, as what is
// left of 1, for the advar refugees.
constexpr float harshfactor = 0.67f;
constexpr uint8_t citysizeevent = 11;

// What is needed of the lost city, copied while it still exists. c is null when the loser has no
// city on the cell, and must not be used after destroycity.
struct loserscities {
    float total = 0, lost = 0;
    int16_t oldterrain = terrainfloor;
    int count = 0;
    city* c = nullptr;
};

loserscities countcities(gamestate& gs, int loser, int level, int row, int col) {
    loserscities l;
    for (citynode* n = gs.cityhead[loser].get(); n; n = n->next.get()) {
        city& c = *n->object;
        // total and count take in the lost city too.
        l.total += c.population;
        ++l.count;
        if (c.level == level && c.row == row && c.col == col) {
            l.lost = c.population;
            l.oldterrain = c.oldterrain;
            l.c = &c;
        }
    }
    return l;
}

// 4. Other humans who know the cell are shown the change in their replay.
void recordcapture(gamestate& gs, int level, int row, int col, int oldowner) {
    // Nothing is recorded with a single human, with showmoves other than 1, or while a replay
    // runs.
    if (gs.singlehuman || gs.showmoves != 1 || gs.replaying) return;
    for (int w = 0; w < gs.nplayers; ++w)
        if (watchescellchange(gs, w, level, row, col)) recordcitychange(gs, w, level, row, col, oldowner);
}

// 6, 7. The stocks: the capturer takes 3/4 of the loser's share of each.
void sharestocks(player& winner, player& loser, float p, float t) {
    // The two lists run in the same order, so that index i means the same stock on both sides.
    int32_t* ws[4] = {&winner.bronze, &winner.iron, &winner.mithril, &winner.food};
    int32_t* ls[4] = {&loser.bronze, &loser.iron, &loser.mithril, &loser.food};
    for (int i = 0; i < 4; ++i) {
        const stockshare s = sharestock(*ws[i], *ls[i], p, t);
        *ws[i] = s.capturer;
        *ls[i] = s.loser;
    }
    // The berg eat nothing in eatfood, and end a capture with no food at all, their own earlier
    // stock included.
    if (winner.race == berg) winner.food = 0;
}

// 10. The advar's other cities take in the people of the lost one.
void advarrefugees(gamestate& gs, int loser, float p, int n) {
    // n is the count from before the loss. With 30 people lost and n = 3, each city still standing
    // gains 0.33 * 30 / 3 = 3.3.
    gs.citysizeflag = 1;
    for (citynode* k = gs.cityhead[loser].get(); k; k = k->next.get()) {
        k->object->population += (1.0f - harshfactor) * p / static_cast<float>(n);
        updatecitysize(gs, *k->object);
    }
    gs.citysizeflag = 0;
}

// 12. The capturer's new city on the cell.
city* refound(gamestate& gs, int level, int row, int col, float population, int16_t oldterrain, int16_t display) {
    // The old city is destroyed by now, so its people, old terrain and picture come in as
    // arguments.
    city* c = foundcity(gs, level, row, col);
    // However small the share, the new city starts with at least one person.
    c->population = std::max(population, 1.0f);
    c->oldterrain = oldterrain;
    claimcityarea(gs, *c, gs.curplayer);
    gs.map[level][row][col].display = display;
    updatecitysize(gs, *c);
    // Owners of 20 and more stand for the player 20 below, as capturecity reads them too: 23
    // becomes 3 in the 7 by 7 block around the city.
    for (int r = row - 3; r <= row + 3; ++r)
        for (int cc = col - 3; cc <= col + 3; ++cc)
            if (onmap(level, r, cc) && gs.map[level][r][cc].owner >= 20) gs.map[level][r][cc].owner -= 20;
    return c;
}

}  // namespace

// Reads the cell as it stands, so it has to be called before the cell is changed.
void recordcitychange(gamestate& gs, int watcher, int level, int row, int col, int owner) {
    const mapcell& cell = gs.map[level][row][col];
    mapevent e;
    e.kind = 4;
    e.effect = citysizeevent;
    e.level = uint8_t(level), e.row = uint8_t(row), e.col = uint8_t(col);
    e.data[0] = uint8_t(owner);
    e.displaybefore = cell.display;
    e.terrainbefore = cell.terrain;
    recordmapevent(gs, watcher, e);
}

stockshare sharestock(int capturer, int loser, float p, float t) {
    // With nobody in the loser's cities there is no share to take.
    if (!(t > 0.0f)) return {capturer, std::max(loser, 0)};
    // Example: capturer 100, loser 200, p = 10 and t = 40 give a share of 0.25. The capturer ends
    // with 100 + 37.5, cut to 137, and the loser with 200 - 50 = 150.
    const float share = p / t;
    const int won = static_cast<int>(static_cast<float>(capturer) + static_cast<float>(loser) * share * cityshare);
    const int kept = static_cast<int>(static_cast<float>(loser) - static_cast<float>(loser) * share);
    return {won, std::max(kept, 0)};
}

// The order matters: owner, picture, people and old terrain are read first, the old city is
// destroyed in step 9, and step 12 founds the new one from the saved values.
city* capturecity(gamestate& gs) {
    const int level = gs.sellevel, row = gs.selrow, col = gs.selcol;
    mapcell& cell = gs.map[level][row][col];
    const int me = gs.curplayer;
    // 1. The old owner; none means the extra side.
    int old = cell.owner >= 20 ? cell.owner - 20 : cell.owner;
    // An owner out of range also counts as the extra side, whose slot in players is the one after
    // the last player, at index nplayers.
    if (old == noowner || old < 0 || old > gs.nplayers) old = gs.nplayers;
    const int16_t display = cell.display;
    // 2.
    float mine = 1.0f, theirs = 1.0f;
    // The two factors multiply. Of 40 people a plain capture keeps 40 * 0.75 = 30; a gakkar taking
    // an advar city keeps 0.67 * 0.67 * 30, about 13.5.
    if (gs.players[me].race == gakkar) {
        mine = harshfactor;
        if (!iscomputer(gs, me)) playsfx(35);
    }
    if (gs.players[old].race == advar) theirs = harshfactor;
    // 3.
    if (gs.selgroup && rulesseams.refillstackpanel) rulesseams.refillstackpanel(gs);
    // 4, 5.
    recordcapture(gs, level, row, col, old);
    // Has to come before destroycity, and before the stocks are shared, which need the lost and
    // total population.
    const loserscities l = countcities(gs, old, level, row, col);
    // 6, 7.
    sharestocks(gs.players[me], gs.players[old], l.lost, l.total);
    // 8.
    if (aiplayer* ai = computerof(gs, old); ai && l.c && rulesseams.aicitylost) rulesseams.aicitylost(gs, *ai, me, *l.c);
    if (aiplayer* ai = computerof(gs, me); ai && rulesseams.aicitywon) rulesseams.aicitywon(gs, *ai);
    // 9.
    if (l.c) destroycity(gs, l.c, old);
    // 10.
    if (gs.players[old].race == advar && old != gs.nplayers && gs.cityhead[old])
        advarrefugees(gs, old, l.lost, l.count);
    // 11.
    if (old != gs.nplayers && !iscomputer(gs, old)) losesight(gs, level, row, col, old);
    // 12.
    city* c = refound(gs, level, row, col, theirs * mine * l.lost * cityshare, l.oldterrain, display);
    // 13.
    if (!iscomputer(gs, me)) {
        computeworkforce(gs);
        if (rulesseams.drawinfopanel) rulesseams.drawinfopanel(gs);
    }
    return c;
}

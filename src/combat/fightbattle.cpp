#include "combat/fightbattle.h"

#include <ctime>

#include "combat/battlehooks.h"
#include "combat/closing.h"
#include "combat/convert.h"
#include "combat/dice.h"
#include "combat/formation.h"
#include "combat/odds.h"
#include "combat/rounds.h"
#include "combat/rowbuild.h"
#include "world/itemstat.h"
#include "world/mapcell.h"
#include "world/unitgroup.h"

namespace {

int32_t seedfromclock()
{
    int64_t now = battleseams.clockseconds ? battleseams.clockseconds()
                                           : static_cast<int64_t>(std::time(nullptr));
    return clockseed(now);
}

void startseed(battle& b, int32_t seed)
{
    if (seed == 1)
        seed = seedfromclock();
    b.seed = seed;
    seedrandom(seed);
    b.wobblestep = (seed & 1) ? -5 : 5;  // by the low bit, so negative seeds work too
    b.startwobblestep = b.wobblestep;
    b.wobblecounter = 0;
    b.firstscore = 1500;
}

// The defending units: every member of every group on the cell, groups in
// the cell's list order.
template <class visit>
void eachdefender(mapcell& cell, visit&& f)
{
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group)
            for (groupmember* m = n->group->firstmember.get(); m; m = m->next.get())
                f(*m);
}

template <class visit>
void eachattacker(unitgroup& g, visit&& f)
{
    for (groupmember* m = g.firstmember.get(); m; m = m->next.get())
        f(*m);
}

// Counts one side's units and builds a row for each of the first ten; in a
// fought battle those past the tenth lose their hit points.
struct sidebuilder {
    const itemstat* items;
    unitrow* rows;
    int16_t& count;
    bool fought;
    int32_t tier;
    bool defender;
    float factor;

    void operator()(groupmember& m)
    {
        if (count < maxbattlerows) {
            unitrow& r = rows[count];
            buildrow(r, items, m, tier, defender, factor);
            r.origin = count;
            ++count;
        } else if (fought) {
            m.hp = 0;  // only the first ten of a side take part
        }
    }
};

struct writeback {
    battle& b;
    const itemstat* items;
    const unitrow* rows;
    int count;
    int index = 0;

    void operator()(groupmember& m)
    {
        if (index < count)
            writebackunit(b, items, m, rows[index++].health);
    }
};

}  // namespace

float fightbattle(battle& b, const itemstat* items, unitgroup& attacker, mapcell& cell,
                  int32_t attackertier, int32_t defendertier, float defencefactor, uint8_t mode,
                  uint8_t retreatallowed, int32_t seed, uint8_t animation)
{
    const battleshowhooks& show = battleseams.show;
    const bool shown = mode == battleshown;
    bool fought = mode != battleestimate;
    b.mode = mode;
    b.attackertier = attackertier;
    b.defendertier = defendertier;

    if (shown && show.open)
        show.open(b);
    b.attackercount = 0;
    b.defendercount = 0;
    b.retreat = retreatallowed;
    startseed(b, seed);
    if (mode != battlesilent) {
        resetscene(b.scene);
        b.scene.leftflags = b.attackerflags;
        b.scene.rightflags = b.defenderflags;
    }
    b.animation = (mode == battlesilent) ? 1 : animation;

    eachattacker(attacker, sidebuilder{items, b.attackers, b.attackercount, fought, attackertier,
                                       false, 1.0f});
    eachdefender(cell, sidebuilder{items, b.defenders, b.defendercount, fought, defendertier,
                                   true, defencefactor});
    b.livingattackers = b.attackercount;
    b.livingdefenders = b.defendercount;

    if (!fought) {
        float odds = battleodds(b, b.attackercount, b.defendercount);
        // A cell with no group has nobody to be the extra side.
        const cellnode* first = cell.grouplist.get();
        if (first && first->group && first->group->owner == b.extraside)
            odds -= 0.2f;
        return odds;
    }

    arrangeformation(b, b.attackers, b.attackerformation, b.attackercount);
    arrangeformation(b, b.defenders, b.defenderformation, b.defendercount);
    if (shown && show.screen)
        show.screen(b);
    if (b.animation == 2 && show.formation)
        show.formation(b);

    fightrounds(b);

    if (shown && b.animation == 1 && show.final)
        show.final(b);
    if (shown && show.wait)
        show.wait(b);

    restoreorder(b, b.attackers, b.attackerformation, b.attackercount);
    restoreorder(b, b.defenders, b.defenderformation, b.defendercount);

    b.salvagebronze = 0;
    b.salvageiron = 0;
    b.salvagemithril = 0;
    eachattacker(attacker, writeback{b, items, b.attackers, b.attackercount});
    eachdefender(cell, writeback{b, items, b.defenders, b.defendercount});

    // The fallen leave their groups whatever the outcome, those who stood
    // past the tenth included; the caller removes emptied groups.
    buryfallen(attacker);
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group)
            buryfallen(*n->group);

    if (shown && show.close)
        show.close(b);
    return b.livingattackers > 0 ? 1.0f : 0.0f;
}

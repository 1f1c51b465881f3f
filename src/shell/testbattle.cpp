/*
 * Fights one fixed battle on the screen and, separately, shows the two end pictures. The two
 * tables are turned into linked groups, the defenders are put on a cell of their own, and
 * fightbattle runs with a constant seed. The battle hooks and figure sprites are set up for the
 * battle and put back or freed afterwards.
 */
#include "shell/testbattle.h"

#include <memory>

#include "combat/battle.h"
#include "combat/battlehooks.h"
#include "combat/battlescreen.h"
#include "combat/battleshow.h"
#include "combat/fightbattle.h"
#include "platform/endpicture.h"
#include "platform/unitfigure.h"
#include "toolkit/cdpanel.h"
#include "toolkit/music.h"
#include "world/itemstat.h"
#include "world/mapcell.h"
#include "world/unitgroup.h"

namespace {

struct unit {
    uint8_t body, main, armour, mount;
    int16_t hp;
};

// Every row of the shot table: guns, a rocket, a catapult, bows, bolts,
// blasts, creatures and a wizard; a melee row on each side.
constexpr unit attackers[] = {{1, 40, 0, 0, 30}, {1, 36, 0, 0, 14}, {1, 19, 0, 0, 16}, {1, 32, 70, 0, 12},
                              {1, 18, 0, 0, 12}, {86, 0, 0, 0, 14}, {1, 20, 0, 0, 12}, {1, 33, 0, 0, 12},
                              {1, 21, 0, 0, 16}, {1, 13, 70, 64, 16}};
constexpr unit defenders[] = {{5, 34, 0, 0, 14}, {5, 39, 0, 0, 24}, {5, 38, 0, 0, 20}, {5, 17, 0, 0, 12},
                              {5, 31, 0, 0, 12}, {5, 15, 0, 0, 12}, {5, 35, 0, 0, 12}, {92, 0, 0, 0, 20},
                              {5, 16, 0, 0, 12}, {5, 45, 75, 0, 18}};
constexpr int32_t battleseed = 1234;

std::unique_ptr<unitgroup> group(int owner, const unit* units, int count)
{
    auto g = std::make_unique<unitgroup>();
    g->owner = uint8_t(owner);
    // link points at the slot that takes the next member, first the group's head and then each
    // member's next, so the head needs no special case. With a count of 0 the group stays empty.
    std::unique_ptr<groupmember>* link = &g->firstmember;
    for (int i = 0; i < count; ++i) {
        auto m = std::make_unique<groupmember>();
        m->body = units[i].body, m->item1 = units[i].main, m->item2 = units[i].armour, m->item3 = units[i].mount;
        m->hp = units[i].hp;
        g->lastmember = m.get();
        *link = std::move(m);
        link = &(*link)->next;
    }
    g->membercursor = g->firstmember.get();
    return g;
}

void cardmusic() { musictick(cdplayer); }

}  // namespace

void testcardbattle(mousestate& mouse)
{
    itemtableholder items;
    loadstats(items);
    loadfiguresprites();
    loadweaponoffsets();
    auto fight = std::make_unique<battle>();
    makebattle(*fight);
    initbattle(*fight, "dlgs\\combatc.fdg", &mouse);
    // The installs below change the shared hooks, so they are copied first and restored after the
    // fight.
    const battlehooks kept = battleseams;
    installbattleplatform();
    installbattleshow();
    battleseams.musictick = cardmusic;

    auto att = group(0, attackers, int(std::size(attackers)));
    auto def = group(1, defenders, int(std::size(defenders)));
    mapcell cell;
    cell.grouplist = std::make_unique<cellnode>();
    // The cell node gets a plain pointer; def keeps ownership and must outlive the fight.
    cell.grouplist->group = def.get();
    fight->attackerflags = 1;
    fight->defenderflags = 5;
    fightbattle(*fight, items.get(), *att, cell, 3, 2, 1.0f, battleshown, 0, battleseed, 2);

    battleseams = kept;
    fight.reset();
    // drawtestcardart loads the set again when it finds it empty.
    freefiguresprites();
}

void testcardendings()
{
    showvictory(3);
    showdefeat();
}

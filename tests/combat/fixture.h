// Small item tables and armies for battle tests, so that every expected
// number can be worked out by hand from the values below.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "world/itemstat.h"
#include "world/mapcell.h"
#include "world/unitgroup.h"

namespace fixture {

// Item numbers of the test table.
enum : uint8_t {
    troll = 0,     // race body: attack 4, defence 2, combat move 1
    human = 1,     // race body with a range of its own (ignored without a weapon)
    golem = 11,    // creature whose body is its weapon: attack 6, defence 4
    spitter = 12,  // creature that shoots: range 4, ranged attack 0 (never fires)
    target = 13,   // creature: attack 0, defence 0, combat move 1
    brute = 14,    // creature: attack 100, defence 0, combat move 1
    staff = 20,    // wizard's staff, class 12
    sword = 30,    // replaces attack with 5; bronze 8, iron 4
    bow = 31,      // range 6 and ranged attack 5, both replacing
    longbow = 32,  // range +3 and ranged attack +2, both adding (flag 1)
    stick = 33,    // a weapon of range 0: its bearer fights in melee
    artillery = 40,    // "Light Artillery": range 8, 30 %, hit chance 100
    dudartillery = 41, // "Dud Artillery": the same with hit chance 0
    catapult = 42,     // class 9 without the name: range 8, ranged attack 4
    horse = 63,    // mount: attack +1, combat move +2, iron 6
    mail = 67,     // armour: defence +3, bronze 12
    shield = 68,   // armour: defence +50, bronze 2
    crown = 69,    // armour: nothing but its metal: bronze 2, iron 3, mithril 7
};

struct itemrow {
    int number;
    const char* name;
    int16_t itemclass;
    int16_t attack, attackadd, defence, defenceadd, combatmove, combatmoveadd;
    int16_t range, rangeadd, rangedattack, rangedattackadd;
    int16_t bronze, iron, mithril;
};

inline std::vector<itemstat> itemtable()
{
    static const itemrow rows[] = {
        // number name class  atk add def add cm add rng add ra add  bronze iron mithril
        {troll, "Troll", 1, 4, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {human, "Human", 1, 3, 0, 3, 0, 1, 0, 5, 0, 4, 0, 0, 0, 0},
        {golem, "Golem", 10, 6, 0, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {spitter, "Spitter", 10, 2, 0, 1, 0, 2, 0, 4, 0, 0, 0, 0, 0, 0},
        {target, "Dummy", 10, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {brute, "Brute", 10, 100, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {staff, "Staff", 12, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 5},
        {sword, "Sword", 2, 5, 0, 0, 1, 0, 1, 0, 1, 0, 1, 8, 4, 0},
        {bow, "Bow", 2, 1, 1, 0, 1, 0, 1, 6, 0, 5, 0, 2, 0, 0},
        {longbow, "Longbow", 2, 0, 1, 0, 1, 0, 1, 3, 1, 2, 1, 0, 0, 3},
        {stick, "Stick", 2, 1, 1, 0, 1, 0, 1, 0, 0, 7, 0, 0, 0, 0},
        {artillery, "Light Artillery", 9, 0, 0, 0, 1, 0, 1, 8, 0, 30, 100, 20, 0, 0},
        {dudartillery, "Dud Artillery", 9, 0, 0, 0, 1, 0, 1, 8, 0, 30, 0, 0, 0, 0},
        {catapult, "Catapult", 9, 0, 0, 0, 1, 0, 1, 8, 0, 4, 50, 0, 0, 0},
        {horse, "Horse", 4, 1, 1, 0, 1, 2, 1, 0, 1, 0, 1, 0, 6, 0},
        {mail, "Mail", 3, 0, 1, 3, 1, 0, 1, 0, 1, 0, 1, 12, 0, 0},
        {shield, "Tower Shield", 3, 0, 1, 50, 1, 0, 1, 0, 1, 0, 1, 2, 0, 0},
        {crown, "Crown", 3, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 7},
    };
    std::vector<itemstat> table(itemcount);
    std::memset(table.data(), 0, sizeof(itemstat) * table.size());
    for (const itemrow& r : rows) {
        itemstat& it = table[r.number];
        std::strncpy(it.itemname, r.name, sizeof it.itemname - 1);
        it.itemclass = r.itemclass;
        it.attack = r.attack;
        it.attackadd = r.attackadd;
        it.defence = r.defence;
        it.defenceadd = r.defenceadd;
        it.combatmove = r.combatmove;
        it.combatmoveadd = r.combatmoveadd;
        it.range = r.range;
        it.rangeadd = r.rangeadd;
        it.rangedattack = r.rangedattack;
        it.rangedattackadd = r.rangedattackadd;
        it.bronzecost = r.bronze;
        it.ironcost = r.iron;
        it.mithrilcost = r.mithril;
    }
    return table;
}

struct unitdef {
    uint8_t body, item1 = 0, item2 = 0, item3 = 0;
    int16_t hp = 10;
};

inline void addunit(unitgroup& g, const unitdef& u)
{
    auto m = std::make_unique<groupmember>();
    m->body = u.body;
    m->item1 = u.item1;
    m->item2 = u.item2;
    m->item3 = u.item3;
    m->hp = u.hp;
    groupmember* raw = m.get();
    if (!g.firstmember) {
        g.firstmember = std::move(m);
    } else {
        g.lastmember->next = std::move(m);
    }
    g.lastmember = raw;
    g.membercursor = g.firstmember.get();
}

inline std::unique_ptr<unitgroup> makegroup(int owner, std::initializer_list<unitdef> units)
{
    auto g = std::make_unique<unitgroup>();
    g->owner = static_cast<uint8_t>(owner);
    for (const unitdef& u : units)
        addunit(*g, u);
    return g;
}

// A copy of a group's members (for replays on copies).
inline std::unique_ptr<unitgroup> copygroup(const unitgroup& from)
{
    auto g = std::make_unique<unitgroup>();
    g->owner = from.owner;
    for (const groupmember* m = from.firstmember.get(); m; m = m->next.get())
        addunit(*g, unitdef{m->body, m->item1, m->item2, m->item3, m->hp});
    return g;
}

// A cell listing the given groups in this order.
inline void placegroups(mapcell& cell, std::initializer_list<unitgroup*> groups)
{
    cell.grouplist.reset();
    std::unique_ptr<cellnode>* link = &cell.grouplist;
    for (unitgroup* g : groups) {
        *link = std::make_unique<cellnode>();
        (*link)->group = g;
        link = &(*link)->next;
    }
    cell.listcursor = nullptr;
}

inline std::vector<int16_t> hps(const unitgroup& g)
{
    std::vector<int16_t> v;
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get())
        v.push_back(m->hp);
    return v;
}

// Ten of a side for the benchmarks: swords, archers, a gun, a wizard, a
// rider, a golem; the rider's hit points by flavour.
inline void tenarmy(unitgroup& g, int flavour)
{
    g = unitgroup{};
    g.owner = static_cast<uint8_t>(flavour);
    for (int i = 0; i < 3; ++i)
        addunit(g, {troll, sword, mail, 0, 14});
    for (int i = 0; i < 3; ++i)
        addunit(g, {human, bow, 0, 0, 10});
    addunit(g, {troll, artillery, 0, 0, 12});
    addunit(g, {troll, staff, 0, 0, 9});
    addunit(g, {human, sword, mail, horse, static_cast<int16_t>(12 + flavour)});
    addunit(g, {golem, 0, 0, 0, 18});
}

}  // namespace fixture

#include "combat/rowbuild.h"

#include "world/itemstat.h"
#include "world/unitgroup.h"

namespace {

bool present(int number) { return number != 0 && number < itemcount; }

// A flag of 0 replaces the running value; anything else adds to it.
float apply(float value, int16_t itemvalue, int16_t flag)
{
    return flag != 0 ? value + static_cast<float>(itemvalue) : static_cast<float>(itemvalue);
}

int16_t apply(int16_t value, int16_t itemvalue, int16_t flag)
{
    return flag != 0 ? static_cast<int16_t>(value + itemvalue) : itemvalue;
}

// Range and ranged attack add only with a flag of exactly 1 (the main
// item's ranged-attack flag doubles as an artillery hit chance).
float applyexact(float value, int16_t itemvalue, int16_t flag)
{
    return flag == 1 ? value + static_cast<float>(itemvalue) : static_cast<float>(itemvalue);
}

int16_t applyexact(int16_t value, int16_t itemvalue, int16_t flag)
{
    return flag == 1 ? static_cast<int16_t>(value + itemvalue) : itemvalue;
}

void addgear(unitrow& row, const itemstat& it)
{
    row.attack = apply(row.attack, it.attack, it.attackadd);
    row.defence = apply(row.defence, it.defence, it.defenceadd);
    row.combatmove = apply(row.combatmove, it.combatmove, it.combatmoveadd);
    row.range = apply(row.range, it.range, it.rangeadd);
    row.rangedattack = apply(row.rangedattack, it.rangedattack, it.rangedattackadd);
}

}  // namespace

const itemstat& slotitem(const itemstat* items, int number)
{
    // Item numbers come from units, which come from saved games: a number
    // beyond the table reads as item 0, the empty slot.
    return items[number >= 0 && number < itemcount ? number : 0];
}

void buildrow(unitrow& row, const itemstat* items, const groupmember& unit, int32_t tier,
              bool defender, float defencefactor)
{
    const itemstat& body = slotitem(items, unit.body);
    const itemstat& main = slotitem(items, unit.item1);
    bool hasmain = present(unit.item1);

    row.weaponclass = main.itemclass;
    if (row.weaponclass == 1)
        row.weaponclass = body.itemclass;

    row.attack = static_cast<float>(body.attack);
    row.defence = static_cast<float>(body.defence);
    row.combatmove = body.combatmove;
    row.range = body.range;
    row.rangedattack = static_cast<float>(body.rangedattack);
    row.hitchance = main.rangedattackadd;
    row.health = static_cast<float>(unit.hp);
    row.distance = 10;
    row.onfield = 1;
    row.fallen = 0;
    row.look = unitlook{unit.body, unit.item1, unit.item2, unit.item3};

    if (hasmain) {
        setrowname(row.itemname1, main.itemname);
        row.attack = apply(row.attack, main.attack, main.attackadd);
        row.defence = apply(row.defence, main.defence, main.defenceadd);
        row.combatmove = apply(row.combatmove, main.combatmove, main.combatmoveadd);
        row.range = applyexact(row.range, main.range, main.rangeadd);
        row.rangedattack = applyexact(row.rangedattack, main.rangedattack, main.rangedattackadd);
        if (row.weaponclass == 12) {
            // A wizard's power follows the side's magic.
            float t = static_cast<float>(tier);
            row.defence = t * 1.5f + 1.0f;
            row.range = static_cast<int16_t>(tier * 2);
            row.rangedattack = t * 2.5f;
        }
    } else {
        setrowname(row.itemname1, row.weaponclass == 10 ? body.itemname : "<None>");
    }

    if (present(unit.item2)) {
        const itemstat& armour = items[unit.item2];
        setrowname(row.itemname2, armour.itemname);
        addgear(row, armour);
    } else {
        setrowname(row.itemname2, "<None>");
    }
    if (present(unit.item3)) {
        const itemstat& mount = items[unit.item3];
        setrowname(row.itemname3, mount.itemname);
        addgear(row, mount);
    } else {
        setrowname(row.itemname3, "<None>");
    }

    // A race body fights in melee unless it carries a weapon that shoots.
    if (unit.body < 10 && (!hasmain || (main.range < 1 && row.weaponclass != 12))) {
        row.range = 0;
        row.rangedattack = 0.0f;
    }

    if (row.combatmove < 1)
        row.combatmove = 1;
    row.step = row.combatmove;

    if (defender)
        row.defence = row.defence * defencefactor;
}

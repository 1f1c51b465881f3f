/*
 * Settles a fought battle. writebackunit must run before buryfallen, which frees the members whose
 * items the salvage is reckoned from and goes by the hit points written there.
 */
#include "combat/closing.h"

#include <memory>

#include "combat/convert.h"
#include "world/itemstat.h"
#include "world/unitgroup.h"

namespace {

int16_t itemcost(const itemstat* items, int number, int16_t itemstat::*cost)
{
    if (number <= 0 || number >= itemcount)
        return 0;  // an empty slot costs nothing
    return items[number].*cost;
}

void addsalvage(int16_t& sum, const itemstat* items, const groupmember& m, int16_t itemstat::*cost)
{
    int32_t total = static_cast<int32_t>(itemcost(items, m.item1, cost)) + itemcost(items, m.item2, cost)
        + itemcost(items, m.item3, cost);
    // Costs of 10, 7 and 0 add 4.25, so a sum of 5 becomes 9; the sum stops at 32767.
    sum = truncshort(static_cast<float>(sum) + 0.25f * static_cast<float>(total));
}

}  // namespace

void writebackunit(battle& b, const itemstat* items, groupmember& unit, float health)
{
    // Without this a health of 0.4 would be cut to 0 and the survivor buried.
    if (health > 0.0f && health <= 1.0f)
        health = 1.0f;
    if (health <= 0.0f) {
        addsalvage(b.salvagebronze, items, unit, &itemstat::bronzecost);
        addsalvage(b.salvageiron, items, unit, &itemstat::ironcost);
        addsalvage(b.salvagemithril, items, unit, &itemstat::mithrilcost);
    }
    unit.hp = truncshort(health);
}

void buryfallen(unitgroup& g)
{
    // Points at the owning link itself, so the first member is removed like any other.
    std::unique_ptr<groupmember>* link = &g.firstmember;
    while (*link) {
        if ((*link)->hp < 1) {
            std::unique_ptr<groupmember> dead = std::move(*link);
            *link = std::move(dead->next);
        } else {
            link = &(*link)->next;
        }
    }
    // Both may still point at freed members, so they are set anew.
    g.membercursor = g.firstmember.get();
    g.lastmember = nullptr;
    for (groupmember* m = g.firstmember.get(); m; m = m->next.get())
        g.lastmember = m;
}

/*
 * Closes the gap between two sides on a line, where a row's distance counts down towards the
 * centre. advanceside takes the move that advancedistance permits off each row's distance;
 * equalpace rewrites the steps, so it has to run before the advance.
 */
#include "combat/fieldmoves.h"

#include "combat/damage.h"

int advancedistance(const unitrow& row, const unitrow* foes, int foecount)
{
    int m = row.step;
    for (int i = 0; i < foecount; ++i) {
        if (foes[i].onfield == 0)
            continue;
        int gap = gapbetween(row, foes[i]);
        if (row.range >= gap)
            return 0;  // a foe is already in reach
        // Keeps one short of the nearest foe: with step 4 and a gap of 3, m becomes 2 and the rows
        // end 1 apart.
        if (gap - 1 < m)
            m = gap - 1;
    }
    return m;
}

void advanceside(unitrow* rows, int count, const unitrow* foes, int foecount, bool byonfield)
{
    for (int i = 0; i < count; ++i) {
        unitrow& r = rows[i];
        if (byonfield ? r.onfield == 0 : r.fallen != 0)
            continue;
        r.distance = static_cast<int16_t>(r.distance - advancedistance(r, foes, foecount));
    }
}

namespace {

int16_t slowest(const unitrow* rows, int count)
{
    // Starting at 20 also caps the pace at 20. The loop reads combatmove, so a step chosen earlier
    // in the round has no say.
    int16_t least = 20;
    for (int i = 0; i < count; ++i)
        if (rows[i].combatmove < least)
            least = rows[i].combatmove;
    return least;
}

bool anyranged(const unitrow* rows, int count)
{
    for (int i = 0; i < count; ++i)
        if (rows[i].range > 1)
            return true;
    return false;
}

}  // namespace

bool equalpace(battle& b)
{
    if (b.attackercount < 2 || b.defendercount < 2)
        return false;
    if (anyranged(b.attackers, b.attackercount) || anyranged(b.defenders, b.defendercount))
        return false;
    int16_t a = slowest(b.attackers, b.attackercount);
    int16_t d = slowest(b.defenders, b.defendercount);
    for (int i = 0; i < b.attackercount; ++i)
        b.attackers[i].step = a;
    for (int i = 0; i < b.defendercount; ++i)
        b.defenders[i].step = d;
    return true;
}

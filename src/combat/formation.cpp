/*
 * Sorts a side by step, deals the rows out from both ends, and later puts them back by origin,
 * using formation as scratch space both times.
 */
#include "combat/formation.h"

void arrangeformation(battle& b, unitrow* rows, unitrow* formation, int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (rows[i].step > rows[j].step)
                swaprows(b, rows[i], rows[j]);
    for (int i = 0; i < count; ++i) {
        // Five sorted rows go to positions 0, 4, 1, 3, 2, so the fastest lands in the middle.
        int position = (i % 2 == 0) ? i / 2 : count - 1 - i / 2;
        copyrow(b, formation[position], rows[i]);
    }
    for (int i = 0; i < count; ++i)
        copyrow(b, rows[i], formation[i]);
}

void restoreorder(battle& b, unitrow* rows, unitrow* formation, int count)
{
    for (int i = 0; i < count; ++i)
        copyrow(b, formation[i], rows[i]);
    for (int i = 0; i < count; ++i) {
        int origin = formation[i].origin;
        if (origin >= 0 && origin < count)
            copyrow(b, rows[origin], formation[i]);
    }
    // Steps chosen during the battle give way to the row's own combatmove.
    for (int i = 0; i < count; ++i)
        rows[i].step = rows[i].combatmove;
}

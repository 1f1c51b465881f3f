/*
 * Gives fixed 6-bit colours by race number; racecolour turns a number outside 0 to 8 into entry 8,
 * white.
 */
#include "art/races.h"

namespace art {

colour racecolour(int race) {
    static const colour c[9] = {{0, 57, 40},  {55, 53, 15}, {10, 12, 63}, {3, 3, 3},    {12, 49, 9},
                                {55, 0, 0},   {63, 37, 0},  {63, 13, 53}, {63, 63, 63}};
    return c[race >= 0 && race <= 8 ? race : 8];
}

colour racerim(int race) { return race == 3 ? colour{40, 40, 44} : colour{3, 3, 3}; }

}  // namespace art

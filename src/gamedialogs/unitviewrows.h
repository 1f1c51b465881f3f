// The values the own and enemy units views show for one unit, worked out
// from its body and items: names, hit points, moves, the three battle
// values with the main item's rate, attack and defence.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "world/itemstat.h"

struct viewrow {
    int16_t attack = 0, itemclass = 0, movesleft = 0, moves = 0, defence = 0;
    int16_t hp = 0, hpcopy = 0, maxhp = 0;
    int16_t first = 0, second = 0, rate = 0, third = 0;
    int32_t role = 0;  // kept, not shown
    std::string mainitem, armour, mount, crew;  // "<none>": absent
};

extern const char* const noitem;  // "<none>"

// look: body, main item, armour, mount; hp and movesleft the member's
// (the enemy view passes the body's). d: the owner's highest magic level.
viewrow workoutrow(const uint8_t look[4], int hp, int movesleft, const itemstat* items, int d);

// The nine label texts: 0 main item, 1 armour, 2 mount, 0 again the crew
// (empty when not written), 3 hit points, 4 moves, 5-7 battle values, 8
// defence. own: hit points and moves as "left/full".
std::array<std::string, 10> rowtexts(const viewrow& r, bool own);
// The label each of rowtexts' entries goes to.
constexpr int rowtextlabel[10] = {0, 1, 2, 0, 3, 4, 5, 6, 7, 8};

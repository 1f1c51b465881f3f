// One unit taking part in a battle, and the two row routines.
#pragma once

#include <cstdint>

#include "platform/unitfigure.h"

struct battle;

constexpr int rownamesize = 30;

struct unitrow {
    int16_t weaponclass = 0;    // 9 artillery-like, 10 body is the weapon, 12 wizard
    float attack = 0.0f;
    float defence = 0.0f;
    float health = 0.0f;
    int16_t step = 0;           // distance units moved this round
    int16_t combatmove = 1;     // at least 1
    int16_t range = 0;          // 2 or more fires, below 2 fights in melee
    int16_t hitchance = 0;      // per cent, artillery shots
    float rangedattack = 0.0f;  // artillery: per cent of the target's health a hit takes
    int16_t distance = 10;      // from the centre line; two foes are the sum apart
    int16_t onfield = 0;
    int16_t fallen = 0;
    int16_t origin = 0;         // index in member order before the formation
    char itemname1[rownamesize] = {};
    char itemname2[rownamesize] = {};
    char itemname3[rownamesize] = {};
    unitlook look;
};

// Copies every field, the look and the three names by content.
void copyrow(battle& b, unitrow& destination, const unitrow& source);
// Exchanges two rows through the battle's swap row.
void swaprows(battle& b, unitrow& a, unitrow& c);
// Writes a name into a row's buffer: cut to fit, always ended.
void setrowname(char (&buffer)[rownamesize], const char* name);

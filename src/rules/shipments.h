// Shipments in transit: people sent between a player's cities and finished
// units sent by a city to another. Both travel three of the owner's turns
// and arrive at the start of his turn.
#pragma once

#include <cstdint>

#include "world/unitgroup.h"

constexpr int16_t shipmentturns = 3;

struct popshipment {
    int32_t citizens = 0;
    int16_t turnsleft = shipmentturns;
    uint8_t destlevel = 0, destrow = 0, destcol = 0;
    uint8_t sourcelevel = 0, sourcerow = 0, sourcecol = 0;
};

struct unitshipment {
    groupmember unit;  // body, slots and upkeep; hit points, moves and link unused
    int16_t turnsleft = shipmentturns;
    uint8_t destlevel = 0, destrow = 0, destcol = 0;
    uint8_t sourcelevel = 0, sourcerow = 0, sourcecol = 0;
};

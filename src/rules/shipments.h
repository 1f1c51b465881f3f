// Shipments in transit: people sent between a player's cities and finished
// units sent by a city to another. Both travel three of the owner's turns
// and arrive at the start of his turn (arrivals.cpp); one whose receiving
// city is no longer his is lost.
#pragma once

#include <cstdint>

#include "world/unitgroup.h"

struct gamestate;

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

// Appends a shipment of the current player's, three turns on the way.
popshipment& addpopshipment(gamestate& gs, int sourcelevel, int sourcerow, int sourcecol,
                            int destlevel, int destrow, int destcol, int32_t citizens);
unitshipment& addunitshipment(gamestate& gs, int sourcelevel, int sourcerow, int sourcecol,
                              int destlevel, int destrow, int destcol, int body, int item1,
                              int item2, int item3, int upkeep);

// Is the cell a city of the player (terrain 25 owned by him)?
bool iscityof(const gamestate& gs, int p, int level, int row, int col);

// Shipments under way, as the turn rules will hold them: until they do,
// the records and the append the dialogs use.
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
    groupmember unit;
    int16_t turnsleft = shipmentturns;
    uint8_t destlevel = 0, destrow = 0, destcol = 0;
    uint8_t sourcelevel = 0, sourcerow = 0, sourcecol = 0;
};

popshipment& addpopshipment(gamestate& gs, int sourcelevel, int sourcerow, int sourcecol, int destlevel, int destrow,
                            int destcol, int32_t citizens);

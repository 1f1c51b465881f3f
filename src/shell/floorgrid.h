// The floor pattern of a level: one spr\tex7.spr variant per cell, chosen so
// that the variants' joins meet their neighbours. A pure function of the
// level's floor seed.
#pragma once

#include <cstdint>

constexpr int floorvariantcount = 20;
extern const uint8_t floorflags[floorvariantcount];

// column x 75 + row.
extern uint8_t floorgrid[75 * 75];
extern int32_t gridseed;
extern uint32_t floorseedstate;  // the floor generator's own seed (0x1234 at load)

int32_t floorrandom(int32_t n);
void makefloorgrid(int32_t seed);
inline uint8_t floorat(int col, int row) { return floorgrid[col * 75 + row]; }

// Back to the state at load: for tests.
void resetfloorgrid();

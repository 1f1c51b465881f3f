// The effects' random numbers: a cheap generator that effects, ambient
// sounds, the crawling bug, the battle and the CD player share. It is never
// seeded, so it gives one fixed sequence from start-up on.
#pragma once

#include <cstdint>

extern int32_t fastseed;  // 0x1234 at load

// 0 to n - 1 for n >= 1; 0 for n = 0 (the seed still advances).
int32_t fastrandom(int32_t n);

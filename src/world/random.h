// The game's random numbers: one linear congruential generator with a single
// global seed, so that a battle seeded with a stored seed replays exactly.
// Effects use fastrandom, a separate generator; never mix the two.
#pragma once

#include <cstdint>

constexpr int32_t randommodulus = 100000000;
constexpr int32_t randommultiplier = 31415821;

extern int32_t randomseed;  // 31419 at program start

// An integer in 0..n-1. n of 0 (or less) gives 0 and still advances the seed.
int32_t randomint(int32_t n);
void seedrandom(int32_t s);
// A seed from the clock's seconds since 1970: the seconds themselves, kept
// non-negative past 2038 (a negative seed would draw negative numbers).
constexpr int32_t clockseed(int64_t seconds) { return int32_t(seconds & 0x7FFFFFFF); }
// (a x b) mod 100000000 in 32-bit arithmetic, split at 10000.
int32_t mulmod(int32_t a, int32_t b);

// How long a city takes to build its unit: the growth factor of its size
// and race, its production rate and the turns and text the dialogs show.
#pragma once

#include <cstdint>
#include <cstddef>

struct city;

// 1.08 for small cities down to 1.00 at 1000 people, adjusted by race;
// never below 1.
float growthfactor(float population, int race);
// productivity x share x population x growth x free labour.
float productionrate(const city& c, float share, float growth, float freelabour);
// Turns to finish: trunc((cost - gathered) / rate) + 1 when the rate is
// above 0.99, else 1; never below 1.
int32_t buildturns(int32_t cost, int32_t gathered, float rate);
// "NA" without a cost, the turns when the rate is above 0.99, else the
// slow text ("Many" in the dialogs, "---" in the control panel).
void buildturnstext(char* out, size_t size, int32_t cost, int32_t gathered, float rate, const char* slow = "Many");

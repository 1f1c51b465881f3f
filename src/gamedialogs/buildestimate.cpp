/*
 * Estimates how many turns a city still needs for its unit. A growth factor goes into
 * productionrate, and the rate that comes out goes to buildturnstext, which leaves the counting to
 * buildturns. Nothing is kept between calls.
 */
#include "gamedialogs/buildestimate.h"

#include <cstdio>

#include "world/city.h"

float growthfactor(float p, int race) {
    float g = p < 50.0f ? 1.08f : p < 150.0f ? 1.07f : 1.06f;
    // From here the last test that holds wins: 650 people end at 1.04, which race 5 then raises to
    // 1.05.
    if (p >= 500.0f) g = 1.05f;
    if (p >= 600.0f) g = 1.04f;
    if (p >= 700.0f) g = 1.03f;
    if (p >= 800.0f) g = 1.02f;
    if (p >= 900.0f) g = 1.01f;
    if (p >= 1000.0f) g = 1.00f;
    switch (race) {
    case 0: g -= 0.005f; break;
    case 2: g -= 0.007f; break;
    case 3: g += 0.007f; break;
    case 5: g += 0.01f; break;
    case 7: g -= 0.007f; break;
    default: break;
    }
    if (race == 2 && p >= 300.0f) g = 1.0f;
    return g < 1.0f ? 1.0f : g;
}

float productionrate(const city& c, float share, float growth, float freelabour) {
    return float(c.productivity) * share * c.population * growth * freelabour;
}

int32_t buildturns(int32_t cost, int32_t gathered, float rate) {
    // Cost 100 with 40 gathered at rate 20 gives 3 + 1 = 4 turns; a large surplus gathered would
    // go below 1, hence the clamp.
    int32_t turns = rate > 0.99f ? int32_t(float(cost - gathered) / rate) + 1 : 1;
    return turns < 1 ? 1 : turns;
}

void buildturnstext(char* out, size_t size, int32_t cost, int32_t gathered, float rate, const char* slow) {
    if (cost == 0)
        std::snprintf(out, size, "NA");
    else if (rate > 0.99f)
        std::snprintf(out, size, "%d", int(buildturns(cost, gathered, rate)));
    else
        std::snprintf(out, size, "%s", slow);
}

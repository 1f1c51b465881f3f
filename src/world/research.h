// Research: seven areas, each at level 0-5.
#pragma once

#include <cstdint>

constexpr int researchareas = 7;

enum researcharea : int {
    areaweapons = 0,
    areaengines = 1,
    areacaveliving = 2,
    areascrying = 3,
    areateleportation = 4,
    areamonsters = 5,
    areaearthmagic = 6,
};

struct research {
    uint8_t fresh = 0;    // area + 1 of the last breakthrough, 0 none
    uint8_t alldone = 0;  // every area at level 5
    int16_t race = 8;
    int16_t levels[7] = {};
    int32_t points[7] = {};
    float fractions[7] = {};
    float aptitudes[7] = {};
    int32_t thresholds[7] = {};
    uint8_t finished[7] = {};  // locked: reached level 5 (its fraction handed on) or its share locked in the research dialog
};

void initresearch(research& r, int race, bool all);
void researchprogress(research& r, float effort);
void researchbreakthrough(research& r, int area1);

extern const char* const researchbreakthroughlines[7];
extern const char* const researchlevelnames[7][6];

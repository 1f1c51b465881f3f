/*
 * Translates between research areas and dialog rows, and formats a level's name for display.
 */
#include "gamedialogs/researchnames.h"

#include <algorithm>
#include <cstdio>

#include "world/research.h"

const int researchrowarea[researchrows] = {areaweapons,   areaengines,       areacaveliving, areaearthmagic,
                                           areamonsters,  areateleportation, areascrying};

// An area that has no row gives row 0.
int researchrowof(int area) {
    for (int r = 0; r < researchrows; ++r)
        if (researchrowarea[r] == area) return r;
    return 0;
}

std::string paddedlevelname(int area, int level) {
    // Sixteen columns, "(5)" and the terminator take 20 bytes.
    char text[24];
    level = std::clamp(level, 0, 5);
    std::snprintf(text, sizeof text, "%-16s(%d)", researchlevelnames[std::clamp(area, 0, 6)][level], level);
    return text;
}

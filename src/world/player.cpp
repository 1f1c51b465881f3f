/*
 * Resets, frees and sets up player records and gives the production cost factor; initplayer leaves
 * the research record null until setupplayer makes one.
 */
#include "world/player.h"

#include <cmath>

void initplayer(player& p) {
    p = player{};
}

void freeplayer(player& p) {
    p.researchrecord.reset();
    p.name[0] = 0;
}

void setupplayer(player& p, int race, bool godmode) {
    p.researchrecord = std::make_unique<research>();
    initresearch(*p.researchrecord, race, godmode);
    p.race = static_cast<int16_t>(race);
    if (godmode) {
        p.bronze = p.iron = p.mithril = p.magicpoints = p.food = godstock;
    }
}

float costfactor(float costlevel) {
    // Written as a negated test so that a NaN also returns here, before the cast.
    static const float factors[7] = {1.5f, 1.3f, 1.15f, 1.0f, 0.6f, 0.45f, 0.3f};
    // Truncated to a level; anything above 6 (or below 0) has no factor.
    if (!(costlevel > -1.0f) || costlevel > 6.0f) return 1.0f;
    // 2.9 gives level 2, factor 1.15.
    int level = static_cast<int>(costlevel);
    if (level < 0 || level > 6) return 1.0f;
    return factors[level];
}

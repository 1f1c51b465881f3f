/*
 * Turns a computer player's threat scores into a stance letter, and that letter into five budget
 * shares. The order matters: old scores fade before the survey, the stance reads the result, and
 * the budget reads the stance. The stance lasts between turns, so a new choice depends on the one
 * before.
 */
#include "ai/stance.h"

#include "ai/aiplayer.h"
#include "ai/zones.h"
#include "world/gamestate.h"

namespace {

int32_t decayed(int32_t score, float factor) {
    // The cast drops the fraction, so small scores die out: 1 at 0.8 becomes 0.
    const int32_t s = int32_t(float(score) * factor);
    return s < 0 ? 0 : s;
}

}  // namespace

void aiassessturn(aiplayer& ai, gamestate& gs) {
    const float factor = ai.stance == 'w' || ai.stance == 'g' ? 0.8f : 0.6f;
    ai.ownthreat = decayed(ai.ownthreat, factor);
    for (int p = 0; p < ai.playercount; ++p) ai.threat[p] = decayed(ai.threat[p], factor);
    aisurveyzones(ai);
    // Must follow the survey and precede the stance, which sums the scores of all players, this
    // one included.
    ai.threat[ai.selfindex] = 0;
    aichoosestance(ai, gs);
    aisetbudget(ai);
}

void aichoosestance(aiplayer& ai, gamestate& gs) {
    // 1, 2.
    float s = 0.0f;
    for (int p = 0; p < ai.playercount; ++p) {
        if (p == ai.selfindex) continue;
        if (gs.cityhead[p])
            s += float(ai.threat[p]) * (ai.armyshare[p] * 0.5f + 1.0f);
        else
            ai.threat[p] = 0;
    }
    float w = float(ai.ownthreat) * s;
    // 3, 4.
    if (ai.aiownstrength <= 100) return;
    w = w / float(ai.aiownstrength) * float(ai.threatscale);
    // 5.
    if (ai.stance != 'g') {
        if (w > 16.0f) ai.stance = 'w';
        else if (ai.stance != 'n') ai.stance = 'p';
    }
    // 6, 7.
    int32_t t = 0;
    for (int p = 0; p < ai.playercount; ++p) t += ai.threat[p];
    if (t < 1) t = 1;
    auto share = [&](int p) {
        const float f = float(ai.threat[p]) / float(t);
        return f < 0.0f ? 0.0f : f;
    };
    for (int p = 0; p < ai.playercount; ++p)
        if (share(p) > 0.8f && w > 52.0f) {
            ai.stance = 'g';
            ai.targetplayer = uint8_t(p);
        }
    // 8.
    if (ai.stance == 'g' && (share(ai.targetplayer) < 0.7f || w < 20.0f)) ai.stance = 'w';
}

void aisetbudget(aiplayer& ai) {
    player& pl = *ai.playerrecord;
    const int16_t* lv = pl.researchrecord->levels;
    const int weapons = lv[areaweapons], engines = lv[areaengines];
    const int scrying = lv[areascrying], teleport = lv[areateleportation];
    const int monsters = lv[areamonsters], earth = lv[areaearthmagic];
    const bool magicstrong = monsters > weapons;
    float production, research, level, magic, mining;
    switch (ai.stance) {
    case 'n':
        production = magicstrong ? 0.02f : 0.1f;
        research = 0.83f;
        level = 0.05f;
        magic = magicstrong ? 0.1f : 0.02f;
        mining = 0.2f;
        break;
    case 'p':
        production = magicstrong ? 0.1f : 0.2f;
        research = 0.7f;
        level = 0.05f;
        magic = magicstrong ? 0.15f : 0.05f;
        mining = 0.25f;
        break;
    default:  // war
        research = 0.15f;
        level = 0.0f;
        if (earth > 2 || scrying > 2 || teleport > 2 || monsters > 2) {
            production = 0.65f, magic = 0.2f, mining = 0.15f;
        } else {
            production = 0.8f, magic = 0.05f, mining = 0.15f;
        }
        if (magicstrong) production = 0.3f, magic = 0.55f, mining = 0.05f;
        break;
    }
    // 1.
    if (ai.researchdone) {
        // A research share of 0.7 gives 0.35 each to production and magic.
        production += research * 0.5f;
        magic += research * 0.5f;
        research = 0.0f;
    }
    // 2.
    if (scrying + teleport + monsters + earth < 1 && !ai.researchdone) {
        research += magic;
        magic = 0.0f;
    }
    // 3.
    if (ai.temperament == 'm') mining = weapons >= 3 || engines >= 1 ? mining * 0.5f : 0.0f;
    pl.shareproduction = production;
    pl.shareresearch = research;
    pl.sharefifth = mining;
    pl.sharelevel = level;
    pl.sharemagic = magic;
}

/*
 * Averages the four shares of a player's cities, weighted by population, and carries the result
 * into his record and the sliders. averagesliders calls averageshares, which calls
 * cityshareaverages; all of them use the same order for k, the one citysharefield sets.
 */
#include "gamedialogs/shareaverages.h"

#include "gamedialogs/mainsliders.h"
#include "platform/gamepalette.h"
#include "world/gamestate.h"

// Any k other than 0, 1 or 2 means magic.
float* citysharefield(city& c, int k) {
    switch (k) {
    case 0: return &c.shareproduction;
    case 1: return &c.shareresearch;
    case 2: return &c.sharelevel;
    default: return &c.sharemagic;
    }
}

unsigned char* citylockfield(city& c, int k) {
    switch (k) {
    case 0: return &c.lockproduction;
    case 1: return &c.lockresearch;
    case 2: return &c.locklevel;
    default: return &c.lockmagic;
    }
}

bool cityshareaverages(const gamestate& gs, int p, float out[4]) {
    if (p < 0 || p >= playerslots) return false;
    float sums[4] = {}, total = 0;
    for (const citynode* n = gs.cityhead[p].get(); n; n = n->next.get()) {
        city& c = *n->object;
        // Two cities of 100 and 300 people with shares 0.5 and 0.1 give (50 + 30) / 400 = 0.2.
        for (int k = 0; k < 4; ++k) sums[k] += *citysharefield(c, k) * c.population;
        total += c.population;
    }
    // No people to weigh by: the caller keeps what it has.
    if (total <= 0.0f) return false;
    for (int k = 0; k < 4; ++k) out[k] = sums[k] / total;
    return true;
}

void averageshares(gamestate& gs, float shares[4]) {
    int p = gs.curplayer;
    // Mended: the extra side (numbered nplayers) has no turn and no shares.
    if (!gs.players || p < 0 || p >= gs.nplayers) return;
    player& pl = gs.players[p];
    float* stored[4] = {&pl.shareproduction, &pl.shareresearch, &pl.sharelevel, &pl.sharemagic};
    float avg[4];
    if (cityshareaverages(gs, p, avg))
        for (int k = 0; k < 4; ++k) *stored[k] = avg[k];
    // Copied from the record, not from avg, which is unset when there were no people to weigh by.
    for (int k = 0; k < 4; ++k) shares[k] = *stored[k];
}

void averagesliders(gamestate& gs, mainsliders* sliders, float shares[4]) {
    averageshares(gs, shares);
    // Tested after averaging, so the shares are stored even when no sliders are there.
    if (!sliders || sliders->base.bars.size() < 4) return;
    int p = gs.curplayer;
    for (int k = 0; k < 4; ++k) {
        bar& b = sliders->base.bars[size_t(k)];
        setbarvalue(b, shares[k] < 0.0f ? 0.0f : shares[k] * 100.0f);
        readbar(b);
        if (p >= 0 && p < 5) b.locked = gs.sliderlock[k][p];
    }
    if (gs.players[p].human) drawmainsliders(*sliders);
}

void coloursharebars(dialog& d) {
    static const int rgb[4][3] = {{45, 10, 10}, {5, 5, 30}, {5, 40, 10}, {45, 18, 18}};
    for (size_t k = 0; k < d.bars.size() && k < 4; ++k)
        d.bars[k].colour = uint8_t(nearestcolour(rgb[k][0], rgb[k][1], rgb[k][2]));
}

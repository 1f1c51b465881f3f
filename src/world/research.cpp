/*
 * Turns a player's research effort into points for seven areas and raises their levels. After
 * initresearch, researchprogress adds points to the areas by their fractions and aptitudes, then
 * calls researchbreakthrough for those past their need. A breakthrough that closes an area hands
 * its fraction to the open ones and brings the sum back to 1. The thresholds come from the game's
 * one random seed, so setting up a record changes the draws that follow.
 */
#include "world/research.h"

#include <cmath>

#include "world/random.h"

const char* const researchbreakthroughlines[7] = {
    "You've developed new ways to kill",
    "A bigger engine is born",
    "Your knowledge of cave living expands",
    "Your scrying magic is improved",
    "Your teleportation magic is improved",
    "Bigger portals for more dangerous monsters",
    "Your earth magic is more potent",
};

// Indexed by area, then by level 0-5.
const char* const researchlevelnames[7][6] = {
    {"Mesolithic", "Barbarian", "Medieval", "Black Powder", "Blazing Guns", "Rolling Carnage"},
    {"Crawling", "Walking", "Running", "Riding", "Driving", "Screaming"},
    {"Hole Dweller", "Pit Worm", "Cave Rat", "Tunnel Snake", "Deep Delver", "Cavern Lord"},
    {"Blind", "Near-sighted", "Aware", "Keen-eyed", "Far Scryer", "Omniscient"},
    {"Immobile", "Small Mover", "Far Traveller", "Gap Jumper", "Chasm Leaper", "World Teleporter"},
    {"Rat Caller", "Cat Creator", "Dog Maker", "Wolf Bringer", "Bear Caller", "Demon Conjurer"},
    {"Mudsucker", "Sandman", "Rock Piercer", "Granite Golem", "Adamnite Shifter", "Mithril Monster"},
};

namespace {

const float aptitudetable[8][7] = {
    {0.9f, 0.7f, 0.7f, 0.6f, 0.6f, 0.6f, 1.0f},       // troll
    {0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 0.9f, 1.0f},       // human
    {0.85f, 1.0f, 1.25f, 0.9f, 0.3f, 0.6f, 1.25f},    // berg
    {1.3f, 0.7f, 0.7f, 0.5f, 0.7f, 0.5f, 0.75f},      // gakkar
    {0.75f, 0.9f, 0.6f, 1.3f, 1.25f, 1.2f, 1.0f},     // nama
    {0.8f, 0.7f, 1.1f, 1.3f, 0.6f, 0.6f, 1.0f},       // tarchon
    {0.95f, 0.6f, 1.0f, 1.2f, 1.25f, 0.7f, 1.2f},     // advar
    {1.1f, 1.15f, 1.25f, 0.6f, 0.6f, 0.6f, 0.7f},     // dwarf
};

// Order in which a closed area's fraction is handed on, and the order in
// which the rounding difference is placed.
const int handorder[7] = {0, 1, 2, 3, 4, 6, 5};
const int fixorder[7] = {0, 1, 2, 6, 5, 4, 3};

}  // namespace

void initresearch(research& r, int race, bool all) {
    r.fresh = 0;
    r.alldone = 0;
    r.race = static_cast<int16_t>(race);
    for (int i = 0; i < researchareas; ++i) {
        r.finished[i] = 0;
        r.levels[i] = all ? 5 : 0;
        r.points[i] = 0;
        // Five areas at 0.14 and two at 0.15 add up to 1.
        r.fractions[i] = (i == 3 || i == 4) ? 0.15f : 0.14f;
        // The extra side (race 8) never researches: no aptitudes.
        r.aptitudes[i] = (race >= 0 && race < 8) ? aptitudetable[race][i] : 0.0f;
    }
    for (int i = 0; i < researchareas; ++i) r.thresholds[i] = 1900 + randomint(1000);
}

// Effort below 1 changes nothing, not even fresh.
void researchprogress(research& r, float x) {
    if (x < 1.0f) return;
    for (int i = 0; i < researchareas; ++i) {
        float e = r.fractions[i] * x * r.aptitudes[i];
        // The curve meets the straight line at 100 (200 / 2); an e of 1000 becomes about 667.
        if (e > 100.0f) e = 2.0f * e / std::log10(e);  // diminishing returns
        // The cast drops the part below a whole point at each call.
        r.points[i] = static_cast<int32_t>(static_cast<float>(r.points[i]) + e);
    }
    r.fresh = 0;
    for (int i = 0; i < researchareas; ++i) {
        if (r.levels[i] >= 5) continue;
        // Points are not spent on a level, so this is a running total: with a threshold of 2000,
        // level 0 needs 2460 and level 2 about 12297.
        double need = 460.0 * std::pow(3.7, r.levels[i]) +
                      static_cast<double>(r.levels[i] + 1) * r.thresholds[i];
        // An area rises one level at most per call. If several rise, fresh keeps the last.
        if (r.points[i] > need) researchbreakthrough(r, i + 1);
    }
}

void researchbreakthrough(research& r, int a) {
    if (r.alldone) return;
    if (a < 1 || a > researchareas) return;
    int i = a - 1;
    if (r.levels[i] >= 5) return;
    r.fresh = static_cast<uint8_t>(a);
    r.levels[i] += 1;
    float f = 0.0f;
    if (r.levels[i] == 5) {
        f = r.fractions[i];
        r.fractions[i] = 0.0f;
        r.finished[i] = 1;
    }
    bool all = true;
    for (int k = 0; k < researchareas; ++k) all = all && r.levels[k] == 5;
    if (all) r.alldone = 1;
    if (f != 0.0f) {
        // The fraction is spent when less than half a step is left: counted
        // down in single precision, 0.15 left a residue that gave a 16th step.
        int steps = static_cast<int>(f * 100.0f);
        // Each pass gives 0.01 to every open area in turn until f is spent. If area 0 closes with
        // 0.14 and the other six are open, areas 1 and 2 get 0.03 and the rest 0.02. The step
        // count also ends the loop when no area can take more.
        for (int s = 0; s < steps && f > 0.005f; ++s) {
            for (int k : handorder) {
                if (r.levels[k] < 5 && r.fractions[k] < 0.99f) {
                    r.fractions[k] += 0.01f;
                    f -= 0.01f;
                    if (f <= 0.005f) break;
                }
            }
        }
    }
    float sum = 0.0f;
    for (int k = 0; k < researchareas; ++k) sum += r.fractions[k];
    float d = 1.0f - sum;
    // The first open area that stays between 0 and 1 takes the whole difference; with every area
    // closed, none does.
    for (int k : fixorder) {
        float v = r.fractions[k] + d;
        if (r.levels[k] < 5 && v > 0.0f && v < 1.0f) {
            r.fractions[k] = v;
            break;
        }
    }
}

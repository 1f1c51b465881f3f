/*
 * Translates a terrain code into a short line of text and shows it in the warning box, unless the
 * line is empty.
 */
#include "gamedialogs/cellinfo.h"

#include <cstdio>

#include "platform/warnbox.h"

namespace {

const char* const grades[3] = {"Poor", "Medium", "Rich"};
const char* const metals[3] = {"Bronze", "Iron", "Mithril"};

}  // namespace

std::string celltext(int32_t code, int32_t metal) {
    std::string metaltext;
    // Outside 1 to 900 the metal text stays empty.
    if (metal > 0 && metal <= 900) {
        char t[24];
        std::snprintf(t, sizeof t, "%d metal left", int(metal));
        metaltext = t;
    }
    // Wall-corner overlays over a base code.
    for (int base = 200; base <= 500; base += 100)
        if (code > base && code < base + 100) code -= base;
    // Overlay codes have lost their base by now: 325 became 25, a city.
    if (code == 0 || (code >= 2 && code <= 5)) return "Stone";
    if (code == 1) return "Open";
    if (code >= 11 && code <= 13) return std::string(grades[code - 11]) + " Food";
    // Codes run through the three grades within each metal: 18 is 4 past 14, so grade 4 % 3 = 1
    // and metal 4 / 3 = 1 give "Medium Iron".
    if (code >= 14 && code <= 22) return std::string(grades[(code - 14) % 3]) + " " + metals[(code - 14) / 3];
    if (code == 23) return "Hole Up";
    if (code == 24) return "Hole Down";
    if (code == 25) return "City";
    if (code >= 914 && code <= 922)
        return std::string(grades[(code - 914) % 3]) + " " + metals[(code - 914) / 3] + ". " + metaltext;
    return {};
}

void showcellinfo(int32_t terrain, int32_t metal) {
    const std::string line = celltext(terrain, metal);
    if (!line.empty()) warnbox(line.c_str());
}

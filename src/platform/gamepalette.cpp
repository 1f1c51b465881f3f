/*
 * Holds the shared palette, searches it for the closest picture colour and loads it into the DAC.
 */
#include "platform/gamepalette.h"

#include "platform/screen.h"

uint8_t gamepalette[768];

uint8_t* getgamepalette() { return gamepalette; }

int nearestcolour(int r, int g, int b) {
    int best = 17, bestd = 0;
    for (int i = 17; i <= 247; ++i) {
        int dr = gamepalette[i * 3] - r, dg = gamepalette[i * 3 + 1] - g, db = gamepalette[i * 3 + 2] - b;
        int d = dr * dr + dg * dg + db * db;
        if (i == 17 || d < bestd) best = i, bestd = d;
    }
    return best;
}

void setgamepalette() {
    writedac(0, 248, gamepalette);
    // White as the pictures' palettes hold it; the DAC keeps 63.
    static const uint8_t white[3] = {255, 255, 255};
    // The wait is switched off for this one write only; the previous setting is put back, so a
    // caller that had already turned it off keeps it off.
    int32_t was = retraceoff;
    retraceoff = 1;
    writedac(255, 1, white);
    retraceoff = was;
}

/*
 * Turns a terrain code into a display word and a minimap colour. classifyterrain is the centre:
 * the word comes from terraindisplay, and the colour from a table that is filled as codes are
 * first met, by matching a fixed red, green and blue to the palette. The cell functions wrap it,
 * and overlaytile turns the word's overlay bits into a tile.
 */
#include "shell/terrainclass.h"

#include <cstring>

#include "platform/gamepalette.h"
#include "world/mapcell.h"
#include "world/random.h"

uint8_t terraincolours[100] = {};

namespace {

struct terrainlook {
    bool known;  // false: the whole display word is 15
    uint8_t r, g, b;
};

// Minimap colours by code mod 100 (the tiles are the world's). Rock and
// floor get a little random darkening.
terrainlook lookof(int base) {
    switch (base) {
    case 0: return {true, 7, 7, 7};
    case 1: return {true, 37, 25, 9};
    case 2: return {true, 20, 14, 6};
    case 3: return {true, 20, 14, 6};
    case 4: return {true, 20, 14, 6};
    case 5: return {true, 20, 14, 6};
    case 11: return {true, 20, 35, 4};
    case 12: return {true, 8, 35, 4};
    case 13: return {true, 8, 56, 4};
    case 14: return {true, 54, 48, 4};
    case 15: return {true, 60, 57, 4};
    case 16: return {true, 60, 61, 4};
    case 17: return {true, 32, 32, 32};
    case 18: return {true, 28, 28, 28};
    case 19: return {true, 24, 24, 24};
    case 20: return {true, 10, 30, 48};
    case 21: return {true, 20, 37, 47};
    case 22: return {true, 30, 44, 60};
    case 23: return {true, 0, 0, 0};
    case 24: return {true, 0, 0, 0};
    case 25: return {true, 63, 63, 63};
    default: return {false, 0, 0, 0};
    }
}

// The remainder of a negative code is negative or zero in C++, so 100 is added where needed to
// keep the table index in 0 to 99: -3 gives 97, and 213 gives 13.
int basecode(int16_t code) {
    int base = code % 100;
    return base < 0 ? base + 100 : base;
}

}  // namespace

int16_t displayword(int16_t code) { return terraindisplay(code); }

void classifyterrain(gamestate*, int16_t code, int16_t& display, uint8_t& colour) {
    int base = basecode(code);
    terrainlook look = lookof(base);
    display = displayword(code);
    if (!look.known) {
        // Bases without a look take their table entry as it stands when below 30; higher ones are
        // matched to black on each call.
        colour = base < 30 ? terraincolours[base] : uint8_t(nearestcolour(0, 0, 0));
        return;
    }
    if (terraincolours[base] == 0) {
        int r = look.r, g = look.g, b = look.b;
        if (base <= 1) {
            // Drawn c, b, a: the first draw darkens blue.
            b -= randomint(5);
            g -= randomint(5);
            r -= randomint(5);
        }
        terraincolours[base] = uint8_t(nearestcolour(r, g, b));
    }
    colour = terraincolours[base];
}

// The low byte is ignored and the first matching bit wins: 0x0405 gives 21.
int overlaytile(int16_t display) {
    if (display & overlaywall2) return 22;
    if (display & overlaywall3) return 23;
    if (display & overlaywall4) return 21;
    if (display & overlaywall5) return 20;
    if (display & overlayore) return 19;
    return -1;
}

// The display word is thrown away and the cell itself is not changed.
uint8_t cellterraincolour(const mapcell& cell) {
    int16_t display = 0;
    uint8_t colour = 0;
    classifyterrain(nullptr, cell.terrain, display, colour);
    return colour;
}

void classifymapcell(mapcell& cell) { classifyterrain(nullptr, cell.terrain, cell.display, cell.mapcolour); }

void resetterraincolours() { std::memset(terraincolours, 0, sizeof terraincolours); }

// How a terrain code looks: its tile in spr\tile.spr with the overlay bit of
// a wall shape or buried ore (the display word), and its minimap colour.
#pragma once

#include <cstdint>

struct gamestate;
struct mapcell;

// Display word bits over the tile number.
constexpr int16_t overlaywall2 = 0x100, overlaywall3 = 0x200, overlaywall4 = 0x400,
                  overlaywall5 = 0x800, overlayore = 0x1000;
constexpr int16_t overlaymask = 0x1F00;
constexpr int notile = 27;  // low bytes of 27 and more draw no tile

// Minimap colours by code mod 100; 0 means not matched to the palette yet.
extern uint8_t terraincolours[100];

// Sets the display word and the minimap colour of a code. The first time a
// rock or floor colour is matched it draws three game random numbers.
void classifyterrain(gamestate* unused, int16_t code, int16_t& display, uint8_t& colour);
// The display word alone (no colour matching, no random numbers).
int16_t displayword(int16_t code);
// The tile an overlay bit draws (20-23 walls, 19 rock), or -1 for none.
int overlaytile(int16_t display);
// The world's colour seam: classifies the cell's code and keeps its colour.
uint8_t cellterraincolour(const mapcell& cell);
// Classifies a cell with these rules (display word and colour).
void classifymapcell(mapcell& cell);

// Back to the state at load: for tests.
void resetterraincolours();

// Interim stand-ins, kept in one place so that each is replaced by the real
// call once it exists beside magic: the screen effects of the platform, the
// turn rules' sight, unit count, city size, path grid and mine closing, and
// the record of a map change.
//
// Each stand-in has the name and arguments of the call it stands for, in
// the namespace interim, so nothing clashes when the real one arrives.
#pragma once

#include <cstdint>

struct gamestate;
struct city;

// A change of a cell that another human saw, replayed at the start of his
// turn: kind, spell, cell, five detail bytes, the look before, the stamp.
struct mapevent {
    uint8_t kind = 0;   // 1 transport source, 2 destination, 4 earth or cell change, 5 eye
    uint8_t spell = 0;  // 11 a city cell's change
    uint8_t level = 0, row = 0, col = 0;
    uint8_t detail[5] = {};
    int16_t olddisplay = 0;
    int16_t oldterrain = 0;
    int32_t stamp = 0;
};

namespace interim {

// Screen effects over a rectangle of the screen; each leaves the image in
// place (rimreveal its last frame).
void explosion(int x, int y, int r, int frames, int scheme);
void speckreveal(int x, int y, int w, int h, const uint8_t* image);
void shrinkreveal(int x, int y, int w, int h, const uint8_t* image);
void growreveal(int x, int y, int w, int h, const uint8_t* image);
void rimreveal(int x, int y, int w, int h, const uint8_t* shape);
void dissolvein(int x, int y, int w, int h, const uint8_t* image);
void fadefromnegative(const uint8_t* palette);

// Sight of a player from a cell.
void revealaround(gamestate& gs, int level, int row, int col, int player);
// Units on a cell; one led by a digging item counts 10.
int countcellunits(gamestate& gs, int level, int row, int col);
// A city's size picture after its population changed.
void updatecitysize(gamestate& gs, city& c);
// The path grid cell of a map cell: 9997 blocked, 9998 passable.
void setpathcell(gamestate& gs, int level, int row, int col, int value);
// A worked mine closed: its owner's count, the claim, a working group's
// orders and the computer player's note of the deposit.
void closemine(gamestate& gs, int level, int row, int col);

// Appends a map event for watcher p with the cell's look before the change
// and p's stamp; the caller fills the detail bytes.
mapevent& appendmapevent(gamestate& gs, int p, int kind, int spell, int level, int row, int col);

}  // namespace interim

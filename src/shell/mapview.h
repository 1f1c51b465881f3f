// The map window: 10 x 10 cells of 36 pixels at (10,10), drawn from the
// 432 x 432 map-view buffer (one spare cell on every side). drawterrain
// paints the ground into the buffer; drawunits (mapunits.h) adds the units
// and puts the window on the screen. The two are always called as a pair.
#pragma once

#include <cstdint>

#include "world/gamestate.h"

constexpr int viewcells = 10;
constexpr int cellpixels = 36;
constexpr int viewmax = 65;  // highest origin column and row
constexpr int windowx = 10, windowy = 10, windowsize = 360;

extern uint8_t scrolling;     // 1 while a slide draws: the window is not put up
extern uint8_t edgescroll;    // 1 while the pointer at an edge scrolls
extern uint8_t slideallowed;  // cleared by the replay while it runs
extern int32_t scrolltimer;   // 1 tick; taken on first use

// The range of cells the buffer holds for the origin (inclusive).
struct cellrange {
    int col0, col1, row0, row1;
};
cellrange viewrange(const gamestate& gs);
// A cell's corner in the map-view buffer.
inline int bufferx(const gamestate& gs, int col) { return (col - gs.viewcol + 1) * cellpixels; }
inline int buffery(const gamestate& gs, int row) { return (row - gs.viewrow + 1) * cellpixels; }
inline bool inwindow(const gamestate& gs, int col, int row) {
    return col >= gs.viewcol && col < gs.viewcol + viewcells && row >= gs.viewrow &&
           row < gs.viewrow + viewcells;
}
void clampview(gamestate& gs);

void drawterrain(gamestate& gs);
// Moves the origin by whole cells (held to 0..65), sliding when allowed,
// and redraws terrain and units.
void scrollview(gamestate& gs, int dx, int dy);
// Whether scrollview slides for this step: with no group selected (and the
// replay not running) or at the pointer's edge, unless a key is held down.
bool slidesfor(const gamestate& gs, int dx, int dy);
void setviewlevel(gamestate& gs, int level);
// Puts the window (the buffer's 360 x 360 from (36,36)) on the screen.
void putwindow(gamestate& gs);

// Sets the seams the layers below call back into the map view through:
// the world's minimap colour of a cell, and the highlight and animation
// steps of a sliding figure. Called once at start-up.
void installmapview();

// Back to the state at load: for tests.
void resetmapviewfortest();

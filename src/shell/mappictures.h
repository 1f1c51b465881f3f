// Pictures of a few cells of the viewed level in buffers of their own, by
// the map window's rules: for the spells' effects and the city-size
// animation.
#pragma once

#include <cstdint>
#include <memory>

#include "world/gamestate.h"

// Draws the rectangle of cells (cut to the window; the four in/out values
// give the cut) into a new picture of width x 36 by height x 36 pixels,
// or none when there is nothing left of it or no memory. Mode 1 leaves
// the units of the special cell out, mode 2 also its tiles.
std::unique_ptr<uint8_t[]> drawregion(gamestate& gs, int specialcol, int specialrow, int& width, int& height,
                                      int& firstcol, int& firstrow, int mode);
// Draws the cells within the radius of a cell, cut to the window, into the
// target (side x side pixels at most), and records the area in spellarea.
void drawspellarea(gamestate& gs, uint8_t* target, int side, int radius, int col, int row);
// The city-size animation over the 4 x 3 cells around a city.
void animcitysize(gamestate& gs, int col, int row, int oldsize, int newsize);

// The three minimaps at the right of the main screen: the level above at
// (480,7), the viewed level at (480,165), the level below at (480,323),
// 2 x 2 pixels a cell, coloured by the viewing player's minimap mode (0
// terrain, 1 owners, 2 stacks, 3 own sight). A 20 x 20 frame on the middle
// one shows the window; a dot on each side one its centre.
#pragma once

#include <cstdint>

#include "world/gamestate.h"

constexpr int minimapx = 480;
constexpr int uppermapy = 7, middlemapy = 165, lowermapy = 323;
constexpr uint8_t framecolour = 153;

// Palette entries of the race colours (0-8, repeated at 20-28); filled on
// first use.
extern uint8_t minimapcolours[31];
extern uint8_t minimapcoloursready;
extern int16_t viewframecol, viewframerow;  // (100, 100): no frame drawn yet

void fillminimapcolours();
// Renders a level (0-4) for the viewing player into the 150 x 150 buffer.
void renderlevel(gamestate& gs, int level, uint8_t* buffer);
// The colour rendering gives pixel (x, y) of a level's minimap.
uint8_t minimappixel(gamestate& gs, int level, int x, int y, int viewer);

void drawminimap(gamestate& gs);
void drawlevelmaps(gamestate& gs);
void drawviewframe(gamestate& gs, int col, int row);

// Back to the state at load: for tests.
void resetminimapsfortest();

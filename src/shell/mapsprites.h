// The sprite sets of the map window: terrain tiles (spr\tile.spr), floor
// variants (spr\tex7.spr) and the path signs (spr\direct.spr).
#pragma once

#include <vector>

#include "platform/spriteset.h"

extern std::vector<spriteframe> tilesprites;
extern std::vector<spriteframe> tex7sprites;
extern std::vector<spriteframe> directsprites;

// Loads the three sets; a missing or damaged tile or floor set ends the
// game (fatalopen). Without the path signs the paths are not drawn.
void loadmapsprites();
void freemapsprites();

// Draws a frame into a buffer, clipped, with or without the frame's
// offsets; nothing for a frame the set does not have.
void putframe(const std::vector<spriteframe>& set, int frame, uint8_t* target, int x, int y,
              int targetw, int targeth, bool withoffsets = true);

// Writes "sprites" sprite sets (.spr): the magic, the game palette, an i32
// count, then per frame five i32 (x offset, y offset, w, h, data size) and
// the frame's run-length rows, encoded with the game's own encodesprite
// (0x17 n skip, 0x0B n bytes copy, 0x00 end of row).
#pragma once

#include <cstdint>
#include <vector>

#include "forge.h"
#include "palette.h"

namespace forge {

struct sprimage {
    int x = 0, y = 0;  // offsets, -128..127
    int w = 0, h = 0;  // 1..255 each
    bytes pixels;      // w x h palette indices
    bytes opaque;      // w x h, non-zero where the pixel is drawn; empty: all drawn

    // An image whose pixels of colour key are transparent.
    static sprimage keyed(int w, int h, bytes pixels, uint8_t key, int x = 0, int y = 0);
};

// The run-length rows of one frame. Transparency comes from the mask only:
// any colour, 0 included, may be drawn. Throws std::invalid_argument for a
// frame the game would reject.
bytes encoderows(const sprimage& frame);

// The whole set's image, in the given palette (the game palette by default).
bytes spriteset(const std::vector<sprimage>& frames, const palette& pal = gamepalette());

}  // namespace forge

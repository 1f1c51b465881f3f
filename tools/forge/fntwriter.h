// Writes the game's bitmap fonts (.fnt): i32 glyph count n, u8 height h,
// then per glyph (codes 33 to 32 + n) u8 width w and w x h bytes, 0 for
// background and 1 for ink, row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "forge.h"

namespace forge {

struct fntglyph {
    int w = 0;  // advance and box width, 0..255 (spacing included)
    bytes ink;  // w x h, 0 or 1
};

struct fntfont {
    int h = 0;  // 1..255
    std::vector<fntglyph> glyphs;  // glyph i is code 33 + i
};

// The file image. Throws std::invalid_argument for a malformed font.
bytes fntfile(const fntfont& font);

}  // namespace forge

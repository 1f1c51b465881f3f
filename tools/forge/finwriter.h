// Writes "lastcom" picture sets (.fin files and the picture part of compact
// dialog layouts): the magic, a 768-byte palette, an i32 count, 24-byte
// headers (x, y, w, h, data offset, data size) and the LZSS data of each
// picture. Offsets count from the set's first byte, so the image can be
// written as a .fin or appended to a layout as it stands.
#pragma once

#include <cstdint>
#include <vector>

#include "forge.h"
#include "palette.h"

namespace forge {

struct finpicture {
    int x = 0, y = 0;  // place relative to the set's origin (-32768..32767)
    int w = 0, h = 0;  // 1..640 x 1..480 (w x h at most 307,200)
    bytes pixels;      // w x h palette indices, row after row
};

// The set's image. Throws std::invalid_argument for a picture the game
// would reject (bad size, pixel count not w x h). Every picture is decoded
// back with the game's own unpack and compared before it is written.
bytes finset(const std::vector<finpicture>& pictures, const palette& pal = gamepalette());

}  // namespace forge

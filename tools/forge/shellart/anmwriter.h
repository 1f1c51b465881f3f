// Writes race animations (.anm): the 784-byte head (palette, width,
// height, frame count, a spare word) and one bit stream of frames 1 to
// count - 1, each coded against the frame before in 4 x 4 blocks: leading
// and trailing unchanged blocks as counts, then per block 00 (two
// unchanged), a lone 0 (one unchanged before a changed one) or 10 with a
// mask of the changed pixels and their values. Frame 0 is not in the
// file: the game reads it from anim\qframe.fin.
#pragma once

#include <vector>

#include "../forge.h"
#include "../palette.h"

namespace forge {

// frames[0] is frame 0; every frame is w x h (multiples of 4).
bytes anmfile(const std::vector<bytes>& frames, int w, int h, const palette& pal = gamepalette());

}  // namespace forge

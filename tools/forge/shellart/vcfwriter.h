// Writes the intro films (.vcf): the palette, width (352), height, frame
// count, then per frame the literal offset L, the size S and S bytes: the
// block codes (0 unchanged, 10 moved by dy, dx, 11 new pixels) as a bit
// stream of 32-bit little-endian words, then the new pixels run-packed
// (bytes below 224 as they are, 224 and above for 2-33 copies of the byte
// before). Pixels must lie below 224.
#pragma once

#include <utility>
#include <vector>

#include "../forge.h"
#include "../palette.h"

namespace forge {

// moves: the (dy, dx) a changed block is tried as a moved copy of, in order.
bytes vcffile(const std::vector<bytes>& frames, int w, int h, const palette& pal,
              const std::vector<std::pair<int, int>>& moves);
// The run packing of a literal stream.
bytes packruns(const bytes& literals);

}  // namespace forge

// Contact sheets: the art's frames laid out on a grid and written as a PNG,
// for looking at what the forge draws. Written only when the environment
// names a folder in KELVORIN_ARTSHEETS; never part of the game's data.
#pragma once

#include <string>
#include <vector>

#include "art/image.h"
#include "palette.h"

namespace art {

// Writes the frames, each scaled by `zoom`, `columns` to a row, onto a
// checkered ground (clear pixels show the checker). Does nothing unless
// KELVORIN_ARTSHEETS is set.
// Shown in the game palette unless another is given.
void writesheet(const std::string& name, const std::vector<frame>& frames, int columns, int zoom,
                const forge::palette* pal = nullptr);

// The PNG encoding of an RGB image (8 bits per component), stored
// uncompressed.
std::vector<uint8_t> encodepng(int w, int h, const std::vector<uint8_t>& rgb);

}  // namespace art

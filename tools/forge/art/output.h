// The last step of the art: indexed frames into the game's file formats.
#pragma once

#include <string_view>
#include <vector>

#include "art/image.h"
#include "forge.h"
#include "sprwriter.h"

namespace art {

// A frame as a sprite image: index 0 is clear.
forge::sprimage tosprite(const frame& f);
// Writes a "sprites" set in the game palette.
void writesprites(const forge::output& out, std::string_view dospath, const std::vector<frame>& frames);

}  // namespace art

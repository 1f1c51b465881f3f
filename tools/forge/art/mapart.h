// The map window's own files as the forge writes them: the terrain tiles
// (spr\tile.spr), the floor variants (spr\tex7.spr), the path signs
// (spr\direct.spr) and the city-growth animations (anim\city0-4.spr).
#pragma once

#include "forge.h"

namespace art {

void writemapart(const forge::output& out);

}  // namespace art

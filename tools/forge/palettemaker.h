// Makes a palette for pictures that bring their own (the logos): median cut
// over the painted colours into entries 17-247, with 0 black, 1-16 and the
// cursor's 248-254 as in the game palette and 255 white.
#pragma once

#include <vector>

#include "paint.h"

namespace forge {

palette cutpalette(const std::vector<const paint*>& pictures);

}  // namespace forge

// Pictures shown with a palette of their own (the end screens): the
// picture's colours chosen for it by median cut into entries 17-247; the
// rest of the palette is the game's (0 black, 248-255 the cursor and white).
#pragma once

#include "art/image.h"
#include "palette.h"

namespace art {

// Builds the palette for the canvas and matches every pixel to it.
frame quantizeown(const canvas& c, forge::palette& pal);

}  // namespace art

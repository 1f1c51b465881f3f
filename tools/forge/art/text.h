// Text on the art, in the game's own fonts.
#pragma once

#include "art/image.h"
#include "fntwriter.h"

namespace art {

// Draws the text with its top-left at (x, y), each font pixel zoom x zoom,
// with a dark drop shadow one font pixel down and right. Returns the pen.
int drawtext(canvas& c, const forge::fntfont& font, int x, int y, const char* text, colour ink, int zoom = 1);
int textwidth(const forge::fntfont& font, const char* text, int zoom = 1);

}  // namespace art

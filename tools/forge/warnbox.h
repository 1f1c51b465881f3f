// The warning box, dlgs\warn.fin: picture 0 at (0,0), a stone frame round a
// light parchment panel with an amber warning sign on the right. The game
// centres the box on the screen and writes one line of font 1 in entry 17 at
// y 232, starting 25 pixels left of centre, so the panel is light wherever
// the longest warning can fall.
#pragma once

#include "finwriter.h"

namespace forge {

// The longest warning the game shows.
constexpr const char* longestwarning = "Target group must have remaining mobility";

finpicture warnboxpicture();

}  // namespace forge

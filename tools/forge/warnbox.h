// The warning box, dlgs\warn.fin: picture 0 at (0,0), a stone frame round a
// light parchment panel with an amber warning sign on the right. The game
// centres the box on the screen and writes one line of font 1 in entry 17 at
// y 232, starting 25 pixels left of centre, so the panel is light wherever
// the longest warning can fall.
#pragma once

#include "finwriter.h"

namespace forge {

// The warnings the game shows that come nearest the box's width, and a
// player's name of 19 of the widest letters (the next human is named in
// the box); the panel is made wide enough for the widest of them.
constexpr const char* warningtexts[] = {
    "Target group must have remaining mobility",
    "Not enough production.  Disbanding units",
    "Not enough food to keep citizens alive",
    "Population too low to keep building",
    "Not enough metal to keep building",
    "Can no longer ship to destination",
    "Illegal move--Destination occupied",
    "Mine must be under your control",
    "Cannot continue building city",
    "For you, the war is over",
    "WWWWWWWWWWWWWWWWWWW",
};

// The width of the widest warning in font 1.
int widestwarning();

finpicture warnboxpicture();

}  // namespace forge

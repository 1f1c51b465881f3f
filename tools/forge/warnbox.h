// The warning box, dlgs\warn.fin: picture 0 at (0,0), a stone frame round a
// light parchment panel with an amber warning sign on the right. The game
// centres the box on the screen and writes one line of font 1 in entry 17 at
// y 232, starting 25 pixels left of centre, so the panel is light wherever
// the longest warning can fall.
#pragma once

#include "finwriter.h"

namespace forge {

// Every text the game shows in the warning box, besides the spells'
// refusals (refusal::all): the panel is made wide enough for the widest
// of both. A text built from parts stands here with its widest ending (the
// reasons a write can fail, the longest animation name, the widest cell,
// a player's name of 19 of the widest letters). The forge's tests find
// every warning in the game's sources and fail on one missing here.
constexpr const char* warningtexts[] = {
    // The turn and its orders.
    "Can no longer ship to destination",
    "Cannot continue building city",
    "City no longer exists",
    "For you, the war is over",
    "Illegal move--Destination occupied",
    "Last city destroyed",
    "Mine out of metal",
    "Not enough food to keep citizens alive",
    "Not enough metal to keep building",
    "Not enough production.  Disbanding units",
    "Population too low to keep building",
    "WWWWWWWWWWWWWWWWWWW",
    // The main screen's commands.
    "No available metals",
    "No groups",
    "No more groups",
    "No unit to view.",
    "Not available yet",
    "City already shipped this turn",
    "City too small to ship from",
    "City must be owned for one turn",
    "Mine must be under your control",
    "Target must be mined metal",
    "Too many mines working",
    "Must Mine Metal",
    "Too many mines",
    "Cannot add city",
    "Must build city on open or food grid",
    "Cannot build city so close to another",
    "Cannot dig to the surface",
    "Cannot dig any deeper",
    "Cannot dig off map",
    "Cannot dig open space",
    "Cannot dig a hole there",
    "Illegal dig",
    "The world could not be made",
    // Cell information: the widest cell.
    "Medium Mithril. 900 metal left",
    // The spells' drawing.
    "error getting fullscreen in transtopb",
    "error grabbing dest full",
    "error grabbing fullscreen",
    // Files: saved games, options, animations.
    "Nothing Selected",
    "No saved game in this slot",
    "corrupted save file",
    "Save file corrupted.",
    "Error in Saving.  19.1",
    "Could not save the game: no such slot",
    "Could not save the game: no such folder",
    "Could not rename the game: the file is damaged",
    "Could not rename the game: no such folder",
    "Options not saved: no such folder",
    "Defaults not saved: no such folder",
    // The reasons a write can fail, after one of the beginnings above (what
    // the system says of a rarer failure is told as it stands).
    "disk full",
    "not permitted",
    "no such folder",
    "anim\\tarchon.anm is missing",
    "anim\\tarchon.anm is damaged",
    "anim\\qframe.fin is missing or short",
    // The test card.
    "Target group must have remaining mobility",
};

// The width of the widest warning in font 1.
int widestwarning();

finpicture warnboxpicture();

}  // namespace forge

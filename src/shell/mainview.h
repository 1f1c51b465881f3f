// The main screen's frame: one 640 x 480 background with the buttons'
// normal looks, the buttons (their ids are the command codes they raise)
// and four labels: 0 the viewed level, 1 the turn, 2 and 3 the workforce
// percentages. Read once from dlgs\mainv.fdg by a reader of its own; the
// layout file stays open for the program's life.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture.h"
#include "world/gamestate.h"

// The picture set of the layout (the game state keeps a copy).
extern std::vector<finitem> mainviewitems;

// Reads the buttons and labels; a missing file ends the game (fatalopen),
// a layout with records the main screen does not take or fewer images than
// its controls need ends it with a message.
void loadmainview(gamestate& gs, const char* name);
// Puts the background up and binds the buttons and labels to the set.
void drawmainpanel(gamestate& gs);
void freemainimages(gamestate& gs);

button* mainbutton(gamestate& gs, int i);
textlabel* mainlabel(gamestate& gs, int i);
// Writes a main-screen label when it exists.
void writemainlabel(gamestate& gs, int i, const char* text);
// Label 0: the number of the viewed level.
void writelevellabel(gamestate& gs);

// Showing the current player a cell the rules speak about: the view centred
// on it (held to the map) on its level.
#pragma once

struct gamestate;

// The view origin five cells up and left of the cell; a change of level (or
// forcelevel) goes through the screen's level change, else the view is
// redrawn.
void centreon(gamestate& gs, int level, int row, int col, bool forcelevel = false);
// The selected cell becomes this one.
void selectcell(gamestate& gs, int level, int row, int col);

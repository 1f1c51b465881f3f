// The units panel and the order panel as the main screen opens, refreshes
// and closes them for the selected group (the panels themselves are game
// dialogs). Each does nothing for a computer player.
#pragma once

#include <cstdint>

struct gamestate;
struct unitgroup;

void showstackpanel(gamestate& gs, const char* name);  // name unused ("unit.dlg")
void hidestackpanel(gamestate& gs);   // redraws the map window first
void dropstackpanel(gamestate& gs);   // leaves the map as it is
// The slots after the selected group lost or gained members; with others
// set, the cell's other groups are listed after it.
void trimstackpanel(gamestate& gs, uint8_t others);
void refillstackpanel(gamestate& gs);
void showorderpanel(gamestate& gs);
void hideorderpanel(gamestate& gs);
void droporderpanel(gamestate& gs);
// The order panel's labels: 0 moves, 1 mining turns left, 2 digging work
// left, 3 founding work left.
void printorderpanel(gamestate& gs);
// Which of labels 1-3 shows the group's work and the number, or -1.
int orderpanelwork(const gamestate& gs, const unitgroup& g, int& value);

// The game state's panels: the info panel, the units panel (dlgs\lit.fdg),
// the order panel (dlgs\mined.fdg) and the breakthrough notice
// (dlgs\tech.fdg), made and set up as the world's panel seams ask.
void makegamepanels(gamestate& gs);
void initgamepanels(gamestate& gs);

// Fills the map view's and the rules' panel hooks.
void installgrouppanelseams();

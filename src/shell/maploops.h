// The four mouse loops of the main screen: over the map window and the
// three minimaps. Each keeps control while the pointer stays over its
// area, hands some keys back to the main loop, and returns ';' when the
// pointer leaves.
#pragma once

#include <cstdint>

#include "platform/mousestate.h"
#include "world/gamestate.h"

constexpr uint8_t pointerleft = ';';

// Whether a mouse loop hands the key back to the main loop.
bool handsback(const gamestate& gs, uint8_t key);

int32_t mapviewinput(gamestate& gs, mousestate& m);
int32_t minimapinput(gamestate& gs, mousestate& m);
int32_t uppermapinput(gamestate& gs, mousestate& m);
int32_t lowermapinput(gamestate& gs, mousestate& m);

// A click taken on a map cell of the viewed level (pressed and released on
// it); ';' when the loop is to end, 0 when it goes on.
int32_t rightclickcell(gamestate& gs, int col, int row);
int32_t leftclickcell(gamestate& gs, int col, int row);
// The map cell under a window point.
void windowcell(const gamestate& gs, int x, int y, int& col, int& row);
// The origin a minimap point centres the view on (column or row).
int minimaporigin(int pixel, int edge);
// Opens the panel for a newly selected group: the order panel for a digging
// machine's group, the stack panel for any other.
void showgrouppanel(gamestate& gs, const unitgroup& group);
// Ends the group selection, hiding the units and order panels.
void endselection(gamestate& gs);
// The view keys of the map with no group selected.
void viewkey(gamestate& gs, uint8_t key);

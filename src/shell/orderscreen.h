// The screen side of groups walking their orders: the hooks the turn rules
// call to show a walk (rulesseams' screen section: steps, scrolls, levels,
// the view drawn, the minimap patched, the attack question) and the map
// view's hooks into the rules (mapviewseams: paths, orders, map keys, the
// dig test of the working animations). Filled once at start-up.
#pragma once

struct gamestate;

void installorderscreen();
// The viewed level's minimap cells within 2 of the cell, on the screen and
// in the minimap buffer, by the minimap's own colours.
void plotminimapnear(gamestate& gs, int level, int row, int col);

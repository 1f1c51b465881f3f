// The start of a player's turn: his whole economy for one turn (labour,
// shipments, growth, magic, food, mines, production, research notices,
// recovery of units, standing orders) before he gets control. For a computer
// player it is his whole turn: his steps run inside it (rulesseams' computer
// section). The map key 'n' runs it.
#pragma once

struct gamestate;

void startofturn(gamestate& gs);
// The view origin (column and row) back to the current player's saved one
// (not drawn); the start of a turn takes it so.
void takesavedorigin(gamestate& gs);
// The origin and the level back to the current player's saved view (not
// drawn).
void takesavedview(gamestate& gs);

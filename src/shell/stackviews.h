// The two stack views the map asks for with a right click: the own units
// view of one of the player's cells (code 250), where units are disbanded,
// and the enemy units view (code 275).
#pragma once

struct gameframe;

void ownstackview(gameframe& fr);
void enemystackview(gameframe& fr);
// The views' grids and layouts (dlgs\ownview.fdg, dlgs\enview.fdg).
void setupstackviews(gameframe& fr);

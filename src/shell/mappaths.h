// The selected group's planned path: one direction sign per remaining step
// in the cell the step leaves, drawn into the map-view buffer.
#pragma once

#include "world/gamestate.h"

void drawpath(gamestate& gs);
// Applies one order step's movement ('1'-'9', 'u', 'd'); other characters
// do not move.
void stepby(char step, int& level, int& row, int& col);

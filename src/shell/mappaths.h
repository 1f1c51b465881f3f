// The selected group's planned path: one direction sign per remaining step
// in the cell the step leaves, drawn into the map-view buffer.
#pragma once

#include "world/gamestate.h"

void drawpath(gamestate& gs);

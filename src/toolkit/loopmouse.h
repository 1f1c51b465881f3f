// The dialogs' loops read the mouse with trackmouse, then snapmouse.
#pragma once

#include <cstdint>

#include "platform/mousestate.h"

// trackmouse, then snapmouse, until both buttons are up, so that a closing
// click does not reach the screen underneath.
void waitbuttonsup(mousestate& m);

// The edge a pointer position scrolls toward (-1, 0, +1 each): a corner is
// one diagonal step; off the corners each edge that holds.
struct edgestep {
    int dx = 0, dy = 0;
};
edgestep edgescrollat(int32_t x, int32_t y);

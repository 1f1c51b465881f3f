// The order panel under the map (dlgs\mined.fdg) for a group led by a
// digging unit: its figure, moves and work left, and five buttons: 1 mine,
// 2 dig, 3 found a city, 4 clear the orders, 5 deselect.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct orderpanel {
    dialog base;
};

void makeorderpanel(orderpanel& p);
void initorderpanel(orderpanel& p, const char* layout, mousestate* mouse);
void resetorderpanel(orderpanel& p);
// The released button's command 1-5, else 0.
int32_t orderchoice(orderpanel& p);
// 1-5 for a released button; 0 when a key waits (left for the caller) or
// the left button went down off the panel.
int32_t runorderpanel(orderpanel& p);

// The look of the panels under the map (units, orders): a dark slate with a
// bronze rim, recessed slots and fields, and small bronze plates.
#pragma once

#include "style.h"

namespace forge::layouts {

constexpr int panely = 382, panelw = 472, panelh = 98;

// The slate over a whole painting.
void slate(paint& p, uint32_t seed);
// A recessed slot in one of its looks: 0 another group's unit, 1 the
// selected group's, 2 empty (and pressed).
void slot(paint& p, box b, int look);
// A label written 3 pixels into a field, its text centred in height.
fdglabel fieldlabel(const looks& l, box f);
// A caption in font 1 in light bronze.
void slatecaption(paint& p, const char* text, int x, int y);

}  // namespace forge::layouts

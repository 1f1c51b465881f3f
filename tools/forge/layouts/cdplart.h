// The pictures of the CD music panel: the symbols on its buttons (drawn,
// not written, so that nine of them fit in a row), the dull look of a
// button that cannot be used, and the volume knob's slot and cap.
#pragma once

#include "style.h"

namespace forge::layouts {

// The symbol of button id 1-9 (play, previous, back, forward, next, pause,
// stop, tray, mode), centred in b; pressed moves it down and right by one.
void cdsymbol(paint& p, box b, int id, bool pressed);
// A button that cannot be used: a flat, dim plate with a faint symbol.
void cdoffplate(paint& p, box b, int id);
// The knob's recessed column over b with the slot down its middle.
void knobslot(paint& p, box b);
// The cap alone, on the column's colour: a w x h painting.
paint knobcap(int w, int h);

}  // namespace forge::layouts

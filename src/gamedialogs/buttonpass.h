// The button pass the game's dialogs share: a button is drawn pressed while
// the left button is held on it and raises its event when let go over it.
// Which buttons then stay drawn down (the current choice of a group) is the
// dialog's own rule: keep(index, released) answers for a button that was
// just released over (released true) or that the pointer left.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/dialog.h"

struct buttonarms {
    std::vector<uint8_t> armed;  // pressed by the pointer, not yet let go
};

// Returns the index of the button released over, or -1; sets the dialog's
// event kind and command for it.
int buttonpass(dialog& d, buttonarms& arms, const std::function<bool(int, bool)>& keep);
// Draws button i pressed or up, and records it.
void showbutton(dialog& d, int i, bool down);
// The other passes of the pattern (pictures, bars, text buttons, list boxes)
// without the buttons; eventkind/command as pollcontrols sets them.
void otherpass(dialog& d, bool bars = true);

// The shape shared by the toolkit's small dialogs: one text field (label 0)
// and a row of buttons under it or beside it, on the stone panel.
#pragma once

#include <vector>

#include "style.h"

namespace forge::layouts {

struct noticebutton {
    int id = 0;
    const char* text = "";
    box place;  // relative to the origin
};

struct noticespec {
    int x = 0, y = 0, w = 0, h = 0;  // origin and size of the panel
    box textfield;                   // the label's image
    int textx = 0, texty = 0;        // where the game writes (relative)
    std::vector<noticebutton> buttons;
    uint32_t seed = 1;
};

fdglayout noticelayout(const noticespec& s);

// Button plates of this size sit comfortably under a line of font 1.
constexpr int platew = 72, plateh = 24;

}  // namespace forge::layouts

// The places of the main screen's frame that its three layouts share
// (dlgs\mainv.fdg, dlgs\maininf.fdg, dlgs\viewd.fdg).
#pragma once

#include <array>
#include <vector>

#include "style.h"

namespace forge::layouts {

struct mainbuttonplace {
    int id = 0;
    const char* text = "";
    box place;  // screen coordinates
};
const std::vector<mainbuttonplace>& mainbuttonplaces();

// The info panel's place (dlgs\maininf.fdg), in its niche of the frame.
constexpr int infox = 378, infoy = 4, infow = 94, infoh = 76;

// Label 0's plaque beside the eye, and the turn and workforce fields.
constexpr box mainlevelfield{376, 83, 46, 77};
constexpr std::array<box, 3> mainstatfields{{{330, 392, 72, 20}, {330, 418, 72, 20}, {330, 444, 72, 20}}};
constexpr std::array<const char*, 3> mainstatcaptions{{"Turn", "Units' share %", "Mines' share %"}};

// The main screen lies at (0,0): its records and image places are screen
// coordinates, as the main screen's own reader takes them.
fdglayout mainview();

}  // namespace forge::layouts

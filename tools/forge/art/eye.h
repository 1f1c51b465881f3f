// The eye of the main screen (dlgs\meye.fin): ten frames of one size, the
// eye looking along the keypad directions (7 8 9 / 4 0 6 / 1 2 3; frame 0
// looks at the player, frame 5 is a copy of it).
#pragma once

#include <vector>

#include "art/image.h"

namespace art {

constexpr int eyew = 48, eyeh = 36;

// One frame, opaque, eyew x eyeh.
frame eyeframe(int k);
std::vector<frame> eyeframes();

}  // namespace art

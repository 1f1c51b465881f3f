// The path signs of the map window (spr\direct.spr): ten 36 x 36 frames
// without offsets, each drawn at the corner of the cell a step leaves.
// Frame 0 is the sign for a climb to the level above; frames 1-9 point in
// the keypad directions '1'-'9', and frame 5, the keypad's centre, is the
// sign for a descent to the level below. Outlined so that they read over
// any ground, fog included.
#pragma once

#include <vector>

#include "art/image.h"

namespace art {

constexpr int pathsigncount = 10;
constexpr int pathsignup = 0, pathsigndown = 5;

std::vector<frame> pathsignframes();

}  // namespace art

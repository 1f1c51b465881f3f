// Host keys to the set-1 codes of the key at the same place on a PC
// keyboard (SDL scancodes are positions, not characters).
#pragma once

#include <cstdint>

namespace machine {

// The set-1 make code (0xE000 | code for the extended keys) of an SDL
// scancode, or 0 for keys the PC keyboard does not have.
uint16_t set1fromscancode(int scancode);

}  // namespace machine

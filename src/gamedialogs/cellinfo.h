// Cell information: the name of a cell's ground in the warning box, with
// the metal left of a mine site.
#pragma once

#include <cstdint>
#include <string>

// The line for a terrain code and metal amount; empty for a code without
// a name (nothing is shown then).
std::string celltext(int32_t terrain, int32_t metal);
void showcellinfo(int32_t terrain, int32_t metal);

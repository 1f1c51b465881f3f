// The game's random numbers as the battle draws them.
#pragma once

#include "world/random.h"

// The size picture of a city cell: five pictures by population, shown
// changing on the human's own map and recorded for other human watchers.
#pragma once

#include <cstdint>

struct gamestate;
struct city;

// The display word of a city of this population: 14 below 49, 15 below 151,
// 16 below 250, 17 below 501, 18 from 501.
int16_t citysizepicture(float population);
void updatecitysize(gamestate& gs, city& c);

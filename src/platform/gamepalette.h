// The game palette: 256 x (red, green, blue), 6-bit components, the palette
// of the game's pictures. Every sprite set read replaces it with its own.
//   0        black
//   1-16     ramps of the screen effects; the map view cycles 1-12
//   17-247   picture colours, the only entries nearestcolour chooses
//   248-254  the mouse cursor
//   255      white, the colour of message text
#pragma once

#include <cstdint>

extern uint8_t gamepalette[768];

uint8_t* getgamepalette();

// The entry of 17-247 nearest to a colour (0-63 components) by the sum of
// the squared differences; ties keep the lowest entry.
int nearestcolour(int r, int g, int b);

// Writes entries 0-247 to the DAC (after a retrace), then entry 255 as
// white without waiting. The cursor's 248-254 are left alone. Callers
// bracket it with pausemixer/resumemixer.
void setgamepalette();

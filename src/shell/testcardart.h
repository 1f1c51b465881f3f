// The art rows of the program's test card, laid in the bottom four rows of
// the map window (screen y 226-369, x 10-369): every map tile over the
// floor, the floor variants, and the eight races' figures with weapons,
// armour and mounts, with the cell animations running on them (banners on
// the cities, belts on the mines, the pick, the building site, a rotor).
//
// Call after initviewanims(viewbuf) and once the palette is up; keep
// calling idleanims() from the card's loop to run the animations.
#pragma once

#include <cstdint>

// Draws the rows into the 432 x 432 map-view buffer, puts them on the
// screen and starts their animations. Loads the figure sets and weapon
// offsets when they are not loaded yet.
void drawtestcardart(uint8_t* viewbuf);

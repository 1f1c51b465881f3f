// Short animations on a rectangle of the screen, used by the spells and the
// main screen: an explosion, a fire in a map cell, a noisy dissolve, circle
// reveals growing or shrinking, a speckled reveal, and a shape shown behind a
// shrinking black disc.
//
// Each effect returns only when it is finished and draws into buffers of its
// own, put whole with blitrect (the explosion alone plots pixel by pixel);
// every rectangle is clipped to the page. The effects that animate colours
// load their ramp into palette entries 1-16 and leave it there: each caller
// writes back the palette it needs. Frames are paced by retrace waits. The
// reveals leave exactly the image in the area, except rimreveal and
// burncell, whose last frame stays.
#pragma once

#include <cstdint>

// An explosion over the 2r x 2r square centred on (x, y): growing, then
// shrinking, in the colours of a scheme (1 fire, 2 purple, 3 green,
// 4 white); the square is put back at the end.
void explosion(int32_t x, int32_t y, int32_t r, int32_t frames, int32_t scheme);
// Fire inside the 36 x 36 map cell at (x, y), up to 100 frames; a key ends
// it and is taken. The last frame stays.
void burncell(int32_t x, int32_t y);
// Dissolves the image (w x h bytes) into the area from black in 20 passes; a
// key or a left click makes the pass the last one. The image is put whole.
void dissolvein(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image);
// Reveals the image inside a circle growing from the centre; the old picture
// outside flickers in the effect's brown ramp.
void growreveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image);
// Reveals the image outside a circle shrinking to the centre.
void shrinkreveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image);
// Reveals the image in a speckled disc growing from the centre, drawing on
// the generator given (the game's own, so the reveal advances the game's
// random sequence); a key ends it and is taken.
void speckreveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* image,
                 int32_t (*random)(int32_t n));
// Shows the shape (0 transparent) over the screen with a black disc
// shrinking from its rim to its centre; the last frame stays.
void rimreveal(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* shape);

// The radii the circle reveals run through: growing 1, 2, ... below 1.4 m,
// shrinking from 1.4 m down to 1, with m half the larger side (43 for areas
// of at least 86 x 86).
int32_t revealhalfsize(int32_t w, int32_t h);
int32_t revealradii(int32_t w, int32_t h);

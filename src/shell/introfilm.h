// The intro films (scn1.vcf, scn2.vcf on the disc): each frame coded as
// changes to the one before in 8 x 8 blocks (unchanged, moved, or new
// pixels from a run-packed stream), shown at (144,100) while the palette
// fades in over the first 64 frames; three frame numbers cue the intro
// sounds.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedialogs/raceanim.h"

constexpr int filmx = 144, filmy = 100;
constexpr int filmpitch = 352;  // the block decoder's row step: films are 352 wide

extern int32_t cueframe;     // frames shown since start-up, over both films
extern int32_t cueframes[3];

// The literal stream: bytes below 224 stand for themselves, b >= 224 for
// b - 222 copies of the byte before. Returns the bytes written (at most
// outsize).
size_t unpackruns(const uint8_t* packed, size_t size, uint8_t* out, size_t outsize);
// Decodes one frame from prev into out (w x h, w = 352, h a multiple of 8).
// False when the codes run past the data or a block reaches outside.
bool decodevcfframe(bitreader& codes, const uint8_t* literals, size_t literalcount, uint8_t* out,
                    const uint8_t* prev, int w, int h);
// The offset of a move code's 5 bits: 0-15 as they are, 16-31 as 16 - v.
inline int moveoffset(int v) { return v <= 15 ? v : 16 - v; }

// Plays a film, one frame per expiry of the timer; a key ends it and stays
// waiting. Nothing when the file cannot be opened or is damaged.
void playvcf(const char* name, int32_t timer);
// The palette of the film played last (768 bytes).
const uint8_t* filmpalette();

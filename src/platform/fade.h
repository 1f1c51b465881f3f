// Whole-palette fades. Every palette write goes through writedac (after a
// retrace) with the sound mixer paused around it. Colours are 6-bit.
#pragma once

#include <cstdint>
#include <vector>

using palettebytes = std::vector<uint8_t>;  // 768 bytes

// DAC entries 1-247 black at once (0 and 248-255 untouched).
void blackpalette();
// From the palette to black by step per write: 64 / step + 1 writes of all
// 256 entries. The palette is not changed.
void fadeout(const uint8_t* palette, int step);
// From black to the palette, ending on the palette itself.
void fadein(const uint8_t* palette, int step);

// Fades entries 0-247 from the palette's negative to the palette itself:
// the negative, 64 steps of one unit each way, then the palette. The
// cursor's colours above 247 are left as they are.
void fadefromnegative(const uint8_t* palette);
constexpr int negativefadeentries = 248;

// Palette entries written with the sound mixer paused around the write.
void writepalette(int32_t first, int32_t count, const uint8_t* triples);

// The palettes the fades write, in order (what fadeout and fadein send to
// the DAC).
std::vector<palettebytes> fadeoutsteps(const uint8_t* palette, int step);
std::vector<palettebytes> fadeinsteps(const uint8_t* palette, int step);
// The entries 0-247 that fadefromnegative writes, write by write.
std::vector<std::vector<uint8_t>> negativefadesteps(const uint8_t* palette);

// Picture sets ("lastcom"): the .fin files and the picture part of compact
// dialog layouts. A set is a 7-byte magic, a 768-byte palette, an i32 count,
// 24-byte headers (x, y, w, h, data offset, data size; offsets from the
// set's base) and the LZSS data of each picture, read from the open file
// when the picture is shown.
//
// Use: open the file ("rb"), readfinheader once, show pictures with
// putfinitem or unpackfinitem while the file stays open, then close it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

struct finitem {
    int16_t x = 0, y = 0;  // place relative to the set's origin
    int16_t w = 0, h = 0;  // decoded size
    int32_t offset = 0;    // data offset from the set's base
    int32_t size = 0;      // data size in bytes
};

constexpr int finheadsize = 779;         // magic, palette, count
constexpr int32_t finmaxpixels = 640 * 480;

enum class finstatus { ok, wrongformat, damaged };

// Reads a set's head at the file's current position (the set's base): the
// magic, the palette when wanted (entry 0 forced black, entry 255 forced to
// (255,255,255): white as the DAC keeps it), the count and the headers.
// Every header is checked against the file: a count whose headers do not
// fit, a picture outside the file, a size of 0 or over 640 x 480, a place
// outside 16 bits. Leaves the file after the headers.
finstatus readfinset(FILE* f, std::vector<finitem>& items, uint8_t* palette, bool readpalette);

// The game's reader: as readfinset, but a bad magic ends the game with
// fatalopen("wrong format") and a damaged set with fatalopen(name).
std::vector<finitem> readfinheader(FILE* f, uint8_t* palette, bool readpalette, const char* name);

// Reads a picture's data (at base + its offset) and decodes it into picbuf:
// w x h bytes row by row at its start. A short read decodes as zeros.
void unpackfinitem(FILE* f, const finitem& item, long base);
// As unpackfinitem, then puts picbuf on the active page at
// (x + item x, y + item y).
void putfinitem(FILE* f, const finitem& item, long base, int x, int y);

// The closing texts of the victory and defeat screens appear line by line:
// each line first shakes, its letters scattered up to 8 pixels left and
// right, and settles from left to right in groups of eight pixel columns.
// The reveal draws on its own copy of the effects' generator, so that the
// effects' sequence (fastrandom) is not disturbed.
#pragma once

#include <cstdint>

constexpr int revealbandwidth = 570;  // the band a line is shown in
constexpr int revealrowheight = 25;   // one row per line
constexpr int revealpagelines = 15;   // a page of lines before a key is asked for
constexpr int reveallinechars = 80;   // a longer line is cut there

extern int32_t textseed;  // 0x1234 at load
// 0 to n - 1, as fastrandom, from textseed.
int32_t textrandom(int32_t n);

// Reveals a text of '\n'-separated lines with its top-left corner at (x, y)
// in the current font and colour 255, over the picture on the screen; lines
// of fewer than two characters take no row. When a page is full it waits
// for a key and blanks the page. Returns when the last line has settled.
void revealtext(int32_t x, int32_t y, const char* text);

// The lines a page holds below y: 15, or fewer where the page would run
// past the bottom of the screen (at least 1).
int32_t revealpage(int32_t y);

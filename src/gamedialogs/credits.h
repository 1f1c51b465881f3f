// The credits that scroll in a 300 x 220 window of the options screen,
// bright at the bottom and dark at the top, one pixel every 4 ticks.
#pragma once

#include <cstdint>

constexpr int creditcount = 65;
constexpr int creditslots = 20;
constexpr int creditx = 190, credity = 230, creditw = 300, credith = 220;

extern const char* const creditlines[creditcount];

struct creditscroll {
    int32_t top = 0;     // first line in slot 0 (before the blanks)
    int32_t blank = 17;  // blank lines still to pass
    int32_t offset = 0;  // pixel offset of slot 0
    uint8_t grey[creditslots] = {};
    int32_t timer = -1;  // taken once, kept
};
extern creditscroll credits;

// The entry of 1-239 nearest to (r, g, b) below a squared distance of
// 12,288; the first of the smallest wins; 0 when none is near enough.
uint8_t nearestcreditcolour(int r, int g, int b, const uint8_t* palette);
void initcredits(const uint8_t* palette);
// One step when the timer has run out.
void scrollcredits();
// The step itself, drawing into a 300 x 220 buffer (tests).
void creditstep(uint8_t* area);

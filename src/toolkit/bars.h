// Bars: horizontal gauges filled from the left. All bars of a dialog form
// one group of shares: dragging one spreads the change in equal parts over
// the others that are not locked, so the total stays the same.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/setlink.h"

struct bar {
    int16_t width = 0;
    uint8_t locked = 0;
    uint8_t imageflag = 0;  // above 1: an image in the set, kept for the dialog
    int16_t image = 0;
    setlink set;
    float length = 0;
    uint8_t colour = 0;
    float maximum = 0;
    float value = 0;
    float end = 0;  // x0 + length
    uint8_t movable = 0;
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

void sizebar(bar& b);
void setbarvalue(bar& b, float value);
void readbar(bar& b);
void updatebar(bar& b);
void drawbar(const bar& b);
int32_t hitbar(const bar& b, int32_t x, int32_t y);
// The group arithmetic of a drag of bar n to pointer x, without drawing:
// true when something moved (every end and value is then up to date).
bool spreadbars(std::vector<bar>& bars, int n, int32_t pointerx);

/*
 * Keeps three linked figures for each bar: value, length in pixels, and end, the pixel column
 * where the fill stops. setbarvalue goes from value to length and readbar goes back. spreadbars
 * works on lengths alone and derives end and value for the whole group at the close, so a caller
 * only has to redraw.
 */
#include "toolkit/bars.h"

#include <cmath>

#include "platform/drawing.h"
#include "platform/screen.h"

// Run this before setbarvalue, which scales by width. A maximum of 0 gives length 0 instead of a
// division by zero.
void sizebar(bar& b) {
    b.width = int16_t(b.x1 - b.x0);
    b.length = b.maximum != 0 ? b.value / b.maximum * float(b.width) : 0;
}

void setbarvalue(bar& b, float value) {
    b.value = value;
    b.length = b.maximum != 0 ? value / b.maximum * float(b.width) : 0;
    b.end = float(b.x0) + b.length;
}

void readbar(bar& b) { b.value = b.width != 0 ? b.length / float(b.width) * b.maximum : 0; }

void updatebar(bar& b) {
    readbar(b);
    drawbar(b);
}

void drawbar(const bar& b) {
    fillarea(0, b.x0, b.y0, b.x1, b.y1);
    int32_t l = int32_t(b.length);  // toward zero
    if (l <= 0) return;
    if (l > b.width) l = b.width;
    // With l = 7, six columns are filled from x0 and the seventh, x0 + 6, is plotted pixel by
    // pixel.
    if (l % 2 == 0) {
        fillarea(b.colour, b.x0, b.y0, b.x0 + l, b.y1);
        return;
    }
    // The block transfer moves even widths only: the odd column by pixels.
    if (l > 1) fillarea(b.colour, b.x0, b.y0, b.x0 + l - 1, b.y1);
    for (int32_t y = b.y0; y < b.y1; ++y) plotproc(b.x0 + l - 1, y, b.colour);
}

int32_t hitbar(const bar& b, int32_t x, int32_t y) {
    return (b.x0 <= x && x <= b.x1 && b.y0 <= y && y <= b.y1) ? 1 : 0;
}

bool spreadbars(std::vector<bar>& bars, int n, int32_t pointerx) {
    if (n < 0 || size_t(n) >= bars.size()) return false;
    bar& dragged = bars[size_t(n)];
    if (dragged.locked) return false;
    bool anylocked = false;
    float s = 0;
    int m = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        bar& b = bars[i];
        anylocked = anylocked || b.locked;
        b.movable = (!b.locked && int(i) != n) ? 1 : 0;
        if (b.movable) s += b.length, ++m;
    }
    // d is positive when the bar shrinks and negative when it grows: end 80 and pointer 95 give d
    // = -15.
    float d = dragged.end - float(pointerx);
    if (d == 0) return false;
    if (anylocked) {
        // With a lock in the group, growth stops at what the movable bars hold together: if s =
        // 30, a drag of -45 becomes -30.
        if (d < 0 && std::abs(std::trunc(d)) > std::abs(std::trunc(s))) d = -s;
        if (s == 0 && std::abs(std::trunc(d)) >= 1) d = 0;
        if (d == 0) return false;  // nothing can give way
    }
    dragged.end -= d;
    dragged.length = dragged.end - float(dragged.x0);
    dragged.movable = 0;
    if (m > 0 && d < 0) {
        for (bar& b : bars)
            if (b.movable) b.length -= -d / float(m);
        // Bars pushed below 0 stay at 0; their shortfall goes to the rest.
        for (;;) {
            // For example, lengths 10 and 50 with d = -40 become -10 and 30; the first is set to 0
            // and the second takes the -10, ending at 20. Each further pass needs a newly emptied
            // bar, which then stops being movable, so the loop ends.
            float under = 0;
            int found = 0, left = 0;
            for (bar& b : bars) {
                if (!b.movable) continue;
                if (b.length < 0) {
                    under += b.length, b.length = 0, b.movable = 0, ++found;
                } else {
                    ++left;
                }
            }
            if (!found) break;
            if (left)
                for (bar& b : bars)
                    if (b.movable) b.length += under / float(left);
        }
    } else if (m > 0 && d > 0) {
        for (bar& b : bars)
            if (b.movable) b.length += d / float(m);
        // Bars pushed past their width (with a lock this can happen) stay
        // full; their excess goes to the rest, and what nobody takes back to
        // the dragged bar.
        for (;;) {
            float over = 0;
            int found = 0, left = 0;
            for (bar& b : bars) {
                if (!b.movable) continue;
                if (b.length > float(b.width)) {
                    over += b.length - float(b.width), b.length = float(b.width), b.movable = 0, ++found;
                } else {
                    ++left;
                }
            }
            if (!found) break;
            if (left) {
                for (bar& b : bars)
                    if (b.movable) b.length += over / float(left);
            } else {
                // All movable bars are full, so the dragged bar keeps what they could not take and
                // the total holds.
                dragged.length += over;
                dragged.end = float(dragged.x0) + dragged.length;
                break;
            }
        }
    }
    for (bar& b : bars) {
        b.end = float(b.x0) + b.length;
        readbar(b);
    }
    return true;
}

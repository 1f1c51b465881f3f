/*
 * Waits for the mouse buttons to come up, and turns a pointer position into a scroll step.
 */
#include "toolkit/loopmouse.h"

#include "platform/machine/machine.h"
#include "platform/mouse.h"

void waitbuttonsup(mousestate& m) {
    trackmouse();
    snapmouse(m);
    while (m.left || m.right) {
        machine::idle();
        trackmouse();
        snapmouse(m);
    }
}

edgestep edgescrollat(int32_t x, int32_t y) {
    // Corners reach 75 pixels along the edges and win over them: (638, 50) gives {1, -1}, (638,
    // 200) gives {1, 0}.
    if ((x > 635 && y < 75) || (x > 565 && y < 5)) return {1, -1};
    if ((x > 635 && y > 405) || (x > 565 && y > 475)) return {1, 1};
    if ((x < 5 && y < 75) || (x < 75 && y < 5)) return {-1, -1};
    if ((x < 5 && y > 405) || (x < 75 && y > 475)) return {-1, 1};
    edgestep s;
    if (x > 635) s.dx = 1;
    if (x < 5) s.dx = -1;
    if (y < 5) s.dy = -1;
    if (y > 475) s.dy = 1;
    return s;
}

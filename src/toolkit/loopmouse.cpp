#include "toolkit/loopmouse.h"

#include "platform/machine/machine.h"
#include "platform/mouse.h"

void loopsnap(mousestate& m) { snapmouse(m); }

void waitbuttonsup(mousestate& m) {
    trackmouse();
    loopsnap(m);
    while (m.left || m.right) {
        machine::idle();
        trackmouse();
        loopsnap(m);
    }
}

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

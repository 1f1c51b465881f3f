// The mouse driver of interrupt 33h: an absolute pointer in 1/8 pixel, range
// limits, and an event handler called for every host event.
#include <algorithm>
#include <utility>

#include "platform/machine/state.h"

namespace machine {

namespace {

constexpr uint16_t evmove = 1, evleftdown = 2, evleftup = 4, evrightdown = 8, evrightup = 16;

// Both limits are inclusive, and std::clamp needs min <= max, which int33 ensures by swapping.
void clamp(mousestate& m) {
    m.x = std::clamp(m.x, m.xmin, m.xmax);
    m.y = std::clamp(m.y, m.ymin, m.ymax);
}

// The buttons are kept, so one held across a reset does not count as a new press.
void driverreset(mousestate& m) {
    m.handler = nullptr;
    m.mask = 0;
    m.xmin = 0;
    m.xmax = 639 * 8;
    m.ymin = 0;
    m.ymax = 479 * 8;
    m.x = 320 * 8;
    m.y = 240 * 8;
}

}  // namespace

void int33(mouseregs& r, mousehandler h) {
    mousestate& m = ms().mouse;
    if (!m.present) return;  // no driver: the registers come back as they went
    switch (r.ax) {
    case 0x00:
        driverreset(m);
        r.ax = 0xFFFF;
        r.bx = 2;  // buttons
        break;
    case 0x03:
        r.bx = uint16_t(m.buttons);
        r.cx = uint16_t(m.x);
        r.dx = uint16_t(m.y);
        break;
    case 0x04:
        // Read as signed, 0xFFF8 is -8 and clamps to the low limit; unsigned it would land on the
        // high one.
        m.x = int16_t(r.cx);
        m.y = int16_t(r.dx);
        clamp(m);
        // The host pointer follows, or the next host event would bring back the old position.
        host().warppointer(m.x / 8, m.y / 8);
        break;
    case 0x07:
    case 0x08: {
        int lo = int16_t(r.cx), hi = int16_t(r.dx);
        if (lo > hi) std::swap(lo, hi);
        if (r.ax == 0x07) {
            m.xmin = lo;
            m.xmax = hi;
        } else {
            m.ymin = lo;
            m.ymax = hi;
        }
        // A pointer outside the new range moves in at once, without a call to the handler.
        clamp(m);
        break;
    }
    case 0x0C:
        m.handler = h;
        m.mask = r.cx;
        break;
    case 0x0F:
        break;  // the mapping is absolute: no mickeys to scale
    default:
        break;
    }
}

void setmousepresent(bool present) {
    mousestate& m = ms().mouse;
    m.present = present;
    // The handler must be installed again once the driver is back.
    if (!present) m.handler = nullptr;
}

bool mousepresent() { return ms().mouse.present; }

// This only queues; the driver's state changes when deliverinput hands the event to mousedeliver.
void mouseevent(int x, int y, unsigned buttons) {
    inputevent e;
    e.mouse = true;
    e.x = std::clamp(x, 0, screenw - 1);
    e.y = std::clamp(y, 0, screenh - 1);
    e.buttons = buttons & 3;
    queueinput(e);
}

void mousedeliver(const inputevent& e) {
    machinestate& s = ms();
    mousestate& m = s.mouse;
    int ox = m.x, oy = m.y;
    unsigned ob = m.buttons;
    // State is updated before the handler test, so function 3 sees it even with no handler.
    m.x = e.x * 8;
    m.y = e.y * 8;
    clamp(m);
    m.buttons = e.buttons;
    uint16_t events = 0;
    // Compared after clamping: pushing against a limit is no move.
    if (m.x != ox || m.y != oy) events |= evmove;
    // From left held (1) to right held (2), down is 2 and up is 1, so events gains 8 | 4.
    unsigned down = m.buttons & ~ob, up = ob & ~m.buttons;
    if (down & 1) events |= evleftdown;
    if (up & 1) events |= evleftup;
    if (down & 2) events |= evrightdown;
    if (up & 2) events |= evrightup;
    if (!m.present || !m.handler || !(events & m.mask)) return;
    // While this is set, poll returns at once, so a handler that polls cannot start a nested
    // delivery.
    s.delivering = true;
    m.handler(events, uint16_t(m.buttons), uint16_t(m.x), uint16_t(m.y));
    s.delivering = false;
}

}  // namespace machine

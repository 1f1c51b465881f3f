// The VGA ports the game touches: the DAC and its pixel mask, the input
// status register with the retrace bit, the CRTC start address, the
// interrupt controller and timer channel 0.
#include "platform/machine/state.h"
#include "platform/machine/timing.h"

namespace machine {

namespace {

// In a window, a loop that spins on the status register waits for an edge
// of the retrace or a tick: let the host sleep towards it instead of
// burning a core. (Virtual time needs no such help.)
void restwhilespinning() {
    static uint64_t lastread = 0;
    backend& b = host();
    uint64_t now = b.now();
    if (!b.headless() && now - lastread < 200) b.sleepuntil(nextdeviceevent(now));
    lastread = b.now();
}

}  // namespace

void outport(uint16_t port, uint8_t value) {
    machinestate& s = ms();
    videostate& v = s.video;
    switch (port) {
    case 0x20:
        break;  // end of interrupt: delivery does not wait for it
    case 0x43:
        // Channel 0 only: a new count, low byte then high byte, or a latch
        // of the running count for reading back.
        s.clock.pitbyte = (value & 0xF0) == 0x30 ? 0 : -1;
        if ((value & 0xF0) == 0x00) {
            s.clock.latched = uint16_t(pitcount());
            s.clock.latchbyte = 0;
        }
        break;
    case 0x40:
        if (s.clock.pitbyte == 0) {
            s.clock.pitlow = value;
            s.clock.pitbyte = 1;
        } else if (s.clock.pitbyte == 1) {
            programpit(uint32_t(s.clock.pitlow) | uint32_t(value) << 8);
            s.clock.pitbyte = 0;
        }
        break;
    case 0x3C6:
        v.mask = value;
        break;
    case 0x3C7:
        v.dacread = value;
        v.readcomp = 0;
        break;
    case 0x3C8:
        v.dacwrite = value;
        v.writecomp = 0;
        break;
    case 0x3C9: {
        rgb6& e = v.dac[v.dacwrite];
        uint8_t c = value & 0x3F;  // a 6-bit DAC drops the high bits
        if (v.writecomp == 0) e.r = c;
        else if (v.writecomp == 1) e.g = c;
        else e.b = c;
        if (++v.writecomp == 3) {
            v.writecomp = 0;
            ++v.dacwrite;
        }
        break;
    }
    case 0x3D4:
        v.crtcindex = value;
        break;
    case 0x3D5:
        if (v.crtcindex == 0x0C) v.start = (v.start & 0xFFFF00FF) | uint32_t(value) << 8;
        if (v.crtcindex == 0x0D) v.start = (v.start & 0xFFFFFF00) | value;
        break;
    default:
        break;
    }
}

uint8_t inport(uint16_t port) {
    machinestate& s = ms();
    videostate& v = s.video;
    switch (port) {
    case 0x60:
        return s.keys.port;
    case 0x40: {
        uint16_t count = s.clock.latchbyte >= 0 ? s.clock.latched : uint16_t(pitcount());
        if (s.clock.latchbyte == 0) {
            s.clock.latchbyte = 1;
            return uint8_t(count);
        }
        s.clock.latchbyte = -1;
        return uint8_t(count >> 8);
    }
    case 0x3C6:
        return v.mask;
    case 0x3C9: {
        const rgb6& e = v.dac[v.dacread];
        uint8_t c = v.readcomp == 0 ? e.r : v.readcomp == 1 ? e.g : e.b;
        if (++v.readcomp == 3) {
            v.readcomp = 0;
            ++v.dacread;
        }
        return c;
    }
    case 0x3DA: {
        poll();
        restwhilespinning();
        // Bit 3 vertical retrace; bit 0 display disabled (during the retrace).
        return inretrace(host().now()) ? 0x09 : 0x00;
    }
    default:
        return 0xFF;
    }
}

rgb6 dacentry(int index) { return ms().video.dac[uint8_t(index)]; }
uint8_t pixelmask() { return ms().video.mask; }

}  // namespace machine

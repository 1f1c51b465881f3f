// Interrupt 8 and timer channel 0: the clock that calls the installed vector
// once per tick, at the rate channel 0 is programmed to.
#include "platform/machine/audio.h"
#include "platform/machine/state.h"
#include "platform/machine/timing.h"

namespace machine {

void disableinterrupts() { ++ms().disabled; }
void enableinterrupts() {
    if (ms().disabled > 0) --ms().disabled;
}
bool interruptsenabled() { return ms().disabled == 0; }

// The BIOS's own clock handler keeps the time of day; here it only counts.
void biosclockhandler() { ++ms().clock.bioscalls; }

handler setclockvector(handler h) {
    handler old = ms().clock.vector;
    ms().clock.vector = h;
    return old;
}
handler getclockvector() { return ms().clock.vector; }
uint64_t biosclockcalls() { return ms().clock.bioscalls; }
uint64_t tickcount() { return ms().clock.ticks; }

void programpit(uint32_t divisor) {
    clockstate& c = ms().clock;
    c.divisor = divisor == 0 || divisor > 65536 ? 65536 : divisor;
    // A new count starts a new period at once.
    c.baseus = host().now();
    c.done = 0;
}

uint32_t pitcount() {
    const clockstate& c = ms().clock;
    uint64_t now = host().now();
    uint64_t cycles = now > c.baseus ? (now - c.baseus) * pitclock / 1000000 : 0;
    return c.divisor - uint32_t(cycles % c.divisor);
}

void runticks(uint32_t maxcatchup) {
    machinestate& s = ms();
    clockstate& c = s.clock;
    if (s.disabled || s.delivering) return;
    uint64_t now = host().now();
    uint64_t due = ticksdue(now, c.baseus, c.divisor);
    if (maxcatchup && due > c.done + maxcatchup) c.done = due - maxcatchup;  // drop the rest
    while (!s.disabled && c.done < ticksdue(now, c.baseus, c.divisor)) {
        ++c.done;
        ++c.ticks;
        s.delivering = true;
        if (c.vector) c.vector();
        audioaftertick();
        s.delivering = false;
    }
}

uint64_t nextdeviceevent(uint64_t now) {
    const clockstate& c = ms().clock;
    uint64_t tick = tickat(ticksdue(now, c.baseus, c.divisor) + 1, c.baseus, c.divisor);
    uint64_t edge = nextretraceedge(now);
    return tick < edge ? tick : edge;
}

}  // namespace machine

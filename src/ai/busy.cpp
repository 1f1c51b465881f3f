#include "ai/busy.h"

#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/timer.h"

int32_t busytimer = -1;

namespace {
uint64_t lastpoll = 0;
constexpr uint64_t fourticksus = 4 * 1000000 / 60;
}  // namespace

void takebusytimer() {
    if (busytimer < 0) busytimer = newtimer(4);
}

void freebusytimer() {
    if (busytimer >= 0) freetimer(busytimer);
    busytimer = -1;
}

void aibusy() {
    if (busytimer < 0) return;
    // Polling a timer is a machine poll: only when four ticks can have passed.
    const uint64_t now = machine::nowus();
    if (now - lastpoll < fourticksus) return;
    lastpoll = now;
    if (!timerdone(busytimer)) return;
    resettimer(busytimer);
    animatebusy();
}

// Poll points: where interrupts are delivered and time passes.
#include <algorithm>

#include "platform/machine/state.h"
#include "platform/machine/timing.h"

namespace machine {

namespace {

// Steps 2 to 4 of every poll.
void deliver() {
    deliverinput();
    runticks(host().maxcatchup());
    passretraces();
}

}  // namespace

void poll(pollkind kind) {
    // A handler that waits would wait for ever on a real PC too; here it
    // must not re-enter the delivery that called it.
    if (ms().delivering) return;
    backend& b = host();
    b.step();
    b.events(kind);
    deliver();
}

void idle() {
    if (ms().delivering) return;
    backend& b = host();
    b.sleepuntil(nextdeviceevent(b.now()));
    b.events(pollkind::other);
    deliver();
}

void delayms(uint32_t ms_) {
    if (ms().delivering) return;
    backend& b = host();
    uint64_t end = b.now() + uint64_t(ms_) * 1000;
    poll();
    while (b.now() < end) {
        b.sleepuntil(std::min(nextdeviceevent(b.now()), end));
        b.events(pollkind::other);
        deliver();
    }
}

uint64_t nowus() { return host().now(); }
int64_t clockseconds() { return host().clockseconds(); }

void passretraces() {
    videostate& v = ms().video;
    uint64_t n = retraceendsby(host().now());
    if (n > v.retraces) {
        v.retraces = n;
        host().present();  // once, however many passed
    }
}

uint64_t retracecount() { return ms().video.retraces; }

}  // namespace machine

#include "platform/machine/timing.h"

namespace machine {

uint64_t ticksdue(uint64_t t, uint64_t base, uint32_t divisor) {
    if (t <= base || divisor == 0) return 0;
    return (t - base) * pitclock / 1000000 / divisor;
}

uint64_t tickat(uint64_t n, uint64_t base, uint32_t divisor) {
    // The first whole microsecond at which n * divisor input cycles have run.
    uint64_t cycles = n * divisor;
    return base + (cycles * 1000000 + pitclock - 1) / pitclock;
}

// Times are kept in thirds of a microsecond here: retrace k ends exactly at
// (2k + 1) * 25000 / 3 us.
namespace {
uint64_t endthirds(uint64_t k) { return (2 * k + 1) * 25000; }
}  // namespace

uint64_t retraceendsby(uint64_t t) { return (3 * t / 25000 + 1) / 2; }

bool inretrace(uint64_t t) {
    uint64_t end = endthirds(retraceendsby(t));  // the next end after t
    return 3 * t + 3 * retracepulseus >= end;
}

uint64_t nextretraceedge(uint64_t t) {
    uint64_t end = endthirds(retraceendsby(t));
    uint64_t start = end - 3 * retracepulseus;
    uint64_t edge = 3 * t < start ? start : end;
    return (edge + 2) / 3;
}

}  // namespace machine

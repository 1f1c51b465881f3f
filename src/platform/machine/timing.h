// When the machine's periodic events fall, as pure functions of machine time
// in microseconds: the ticks of timer channel 0 and the 60 Hz retrace.
#pragma once

#include <cstdint>

namespace machine {

constexpr uint32_t pitclock = 1193181;  // input cycles of the timer a second
// Length of the vertical retrace pulse (port 0x3DA bit 3). Longer than the
// real one so that a loop polling the port a few times per millisecond of
// virtual time cannot step over it.
constexpr uint64_t retracepulseus = 3000;

// Ticks of channel 0 due by time t when it was programmed at base.
uint64_t ticksdue(uint64_t t, uint64_t base, uint32_t divisor);
// When tick n (counted from base, n >= 1) falls due.
uint64_t tickat(uint64_t n, uint64_t base, uint32_t divisor);

// Retrace k (from 0) ends at (k + 1/2) / 60 s.
uint64_t retraceendsby(uint64_t t);  // retrace ends at or before t
bool inretrace(uint64_t t);
// The next moment after t at which the retrace signal changes.
uint64_t nextretraceedge(uint64_t t);

}  // namespace machine

// The 60 Hz clock and the 32 countdown timers it counts down.
//
// Everything that moves on the screen is paced by these timers. The clock is
// the machine's interrupt 8, reprogrammed to 60 ticks a second; the BIOS clock
// handler keeps being chained at its old average rate. A timer is named by
// its index 0-31.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ticktimer {
    uint32_t period;  // ticks from a reset to expiry
    int32_t counter;  // ticks counted since the last reset
    uint8_t expired;  // 1 once run out, until reset
    uint8_t inuse;    // 1 while taken
};
#pragma pack(pop)

constexpr int timercount = 32;

// The table the tick counts down (read it, do not write it, outside this file).
extern ticktimer timers[timercount];
// Called on every tick after the timers are counted; null when none.
extern void (*tickhook)();
// 1 while the clock handler is installed.
extern int32_t timerinstalled;
// Divisor programmed into channel 0 (19886 at 60 Hz); 0 before hooktimer.
extern uint32_t pitdivisor;
// Decides when the BIOS clock is chained; 65536 at load.
extern int32_t clockaccum;

// Takes the first free timer of 0-30 (31 when they are all taken, shared).
// A period of 0 is taken as 1.
int32_t newtimer(int32_t period);
// Starts the timer's period again (counter 0, not expired).
void resettimer(int32_t timer);
// New period and restart; a period of 0 never expires.
void setperiod(int32_t timer, int32_t period);
void freetimer(int32_t timer);
// 1 once the timer has run out; 0 without the clock or for a bad index.
int32_t timerdone(int32_t timer);
// Waits for the timer to run out, then restarts it. Returns at once without
// the clock, for a bad index, or for a timer nobody has taken.
void waittimer(int32_t timer);

// For the waits that can only end on an expiry (film frames, the CD's
// settling time, the retrace pacing): with the clock, waittimer; without it
// ("debug"), the timer's period passes in machine time instead. Either way
// the timer restarts.
void waitexpiry(int32_t timer);

// Installs the clock at the given rate (ticks a second). Frees every timer.
void hooktimer(int32_t rate);
// Removes the clock after a two-second wait; the program exits next.
void unhooktimer();

// Locks a region in physical memory; 1 on success.
int32_t pinmemory(const void* address, size_t length);
int32_t unpinmemory(const void* address, size_t length);

// Not used by the game: reprogram channel 0 without touching the handler, and
// read its count.
void setpitrate(uint32_t divisor);
int32_t readpit();

// How often newtimer had to hand out timer 31 while 0-30 were all taken; a
// game that runs out of timers is broken, so tests check that this stays 0.
int32_t timeroverflows();

// Back to the state at load (clock not installed, table free): for tests,
// after machine::resetfortest().
void resettimersfortest();

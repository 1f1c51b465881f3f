/*
 * Counts down a shared table of timers from the clock interrupt and lets callers poll or wait for
 * them. hooktimer must run first: it frees the table, installs timerisr and sets the tick rate.
 * From then on timerisr sets the expired flags, which timerdone reads and waittimer waits for
 * before restarting the timer. Callers take an index with newtimer and give it back with
 * freetimer. unhooktimer puts the former handler back at the end.
 */
#include "platform/timer.h"

#include <cassert>
#include <cstdio>

#include "platform/machine/machine.h"

ticktimer timers[timercount];
void (*tickhook)() = nullptr;
int32_t timerinstalled = 0;
uint32_t pitdivisor = 0;
int32_t clockaccum = 65536;

namespace {

machine::handler oldclockvector = nullptr;
int32_t shutdowntimer = 0;
int32_t overflows = 0;

constexpr uint32_t pitclock = 1193181;

bool validtimer(int32_t timer) { return timer >= 0 && timer < timercount; }

// Channel 0 as a rate generator; divisor 0 is the BIOS rate.
void programchannel0(uint32_t divisor) { machine::programpit(divisor); }

void timerisr() {
    // Spreads the BIOS clock's calls over the faster ticks: at divisor 19886 the first call comes
    // on the fourth tick (65536 - 4 * 19886 = -14008), and adding 65536 back keeps the remainder,
    // so the next comes after three.
    clockaccum -= static_cast<int32_t>(pitdivisor);

    machine::disableinterrupts();
    for (ticktimer& t : timers) {
        if (!t.inuse) continue;
        // Unsigned arithmetic so that a period-0 timer counts on by wrapping.
        uint32_t next = static_cast<uint32_t>(t.counter) + 1u;
        // On expiry the counter stays one below the period, so each later tick meets the same case
        // and the flag holds until a reset. Period 3 counts 0, 1, 2 and expires on the third tick.
        if (next == t.period)
            t.expired = 1;
        else
            t.counter = static_cast<int32_t>(next);
    }
    machine::enableinterrupts();

    if (tickhook) tickhook();

    if (clockaccum <= 0) {
        clockaccum += 65536;
        if (oldclockvector) oldclockvector();
    }
    machine::outport(0x20, 0x20);
}

}  // namespace

int32_t newtimer(int32_t period) {
    // Timer 31 is the fallback left standing when the loop finds nothing free; only a hand-out
    // while it too is taken counts as an overflow.
    int32_t index = timercount - 1;
    for (int32_t i = 0; i < timercount - 1; ++i) {
        if (timers[i].inuse != 1) {
            index = i;
            break;
        }
    }
    if (index == timercount - 1 && timers[index].inuse == 1) {
        // Timer 31 is handed out again, shared with its owner: the game
        // never needs this many, so say so once.
        if (overflows++ == 0) std::fprintf(stderr, "warning: all countdown timers taken; timer 31 is shared\n");
    }
    ticktimer& t = timers[index];
    t.inuse = 1;
    t.period = period == 0 ? 1u : static_cast<uint32_t>(period);
    t.counter = 0;
    t.expired = 0;
    return index;
}

void resettimer(int32_t timer) {
    if (!validtimer(timer)) return;
    timers[timer].counter = 0;
    timers[timer].expired = 0;
}

void setperiod(int32_t timer, int32_t period) {
    if (!validtimer(timer)) return;
    timers[timer].counter = 0;
    timers[timer].period = static_cast<uint32_t>(period);
    timers[timer].expired = 0;
}

void freetimer(int32_t timer) {
    if (!validtimer(timer)) return;
    timers[timer].inuse = 0;
}

int32_t timerdone(int32_t timer) {
    machine::poll();
    if (!timerinstalled || !validtimer(timer)) return 0;
    return timers[timer].expired ? 1 : 0;
}

void waittimer(int32_t timer) {
    if (!timerinstalled || !validtimer(timer)) return;
    // Nothing counts a timer nobody has taken: waiting for it would never end.
    assert(timers[timer].inuse && "waittimer on a free timer");
    if (!timers[timer].inuse) return;
    for (;;) {
        machine::poll();
        if (timers[timer].expired) break;
        machine::idle();
    }
    resettimer(timer);
}

void waitexpiry(int32_t timer) {
    if (!validtimer(timer)) return;
    if (timerinstalled) {
        waittimer(timer);
        return;
    }
    // No clock: let the period pass in machine time (60 ticks a second).
    uint64_t ms = static_cast<uint64_t>(timers[timer].period) * 1000u / 60u;
    // Period 120 gives 2000 ms and period 1 gives 16, rounded down; the product is made in 64 bits
    // and cut to what fits the 32-bit argument.
    machine::delayms(static_cast<uint32_t>(ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : ms));
    resettimer(timer);
}

void hooktimer(int32_t rate) {
    if (timerinstalled) return;
    if (rate <= 0) return;
    if (!pinmemory(&clockaccum, sizeof clockaccum) || !pinmemory(&pitdivisor, sizeof pitdivisor) ||
        !pinmemory(timers, sizeof timers) || !pinmemory(&tickhook, sizeof tickhook) ||
        !pinmemory(&oldclockvector, sizeof oldclockvector) ||
        !pinmemory(reinterpret_cast<const void*>(&timerisr), 1))
        return;

    // Installation frees the whole table: timers taken before it are lost.
    for (const ticktimer& t : timers) {
        assert(!t.inuse && "hooktimer with timers in use");
        (void)t;
    }
    for (ticktimer& t : timers) t.inuse = 0;

    oldclockvector = machine::setclockvector(&timerisr);
    pitdivisor = pitclock / static_cast<uint32_t>(rate);

    machine::disableinterrupts();
    tickhook = nullptr;
    programchannel0(pitdivisor);
    machine::enableinterrupts();

    timerinstalled = 1;
    // The table was just emptied, so this is timer 0; 120 ticks are two seconds at a rate of 60.
    shutdowntimer = newtimer(120);
}

void unhooktimer() {
    if (!timerinstalled) return;
    // The wait must come while timerisr is still installed, as it is what sets the flag; the reset
    // makes it a full period.
    resettimer(shutdowntimer);
    waittimer(shutdowntimer);

    machine::disableinterrupts();
    // Divisor 0 brings back the BIOS rate, with interrupts off so that no tick falls between this
    // and the change of handler.
    programchannel0(0);
    machine::setclockvector(oldclockvector);
    machine::enableinterrupts();
    // timerinstalled stays set: the program exits next.
}

int32_t pinmemory(const void*, size_t) { return 1; }
int32_t unpinmemory(const void*, size_t) { return 1; }

void setpitrate(uint32_t divisor) {
    machine::disableinterrupts();
    tickhook = nullptr;
    programchannel0(divisor);
    machine::enableinterrupts();
}

int32_t readpit() {
    machine::outport(0x43, 0x00);  // latch channel 0
    uint32_t lo = machine::inport(0x40);
    uint32_t hi = machine::inport(0x40);
    // The channel counts down, so the difference grows with time: a latched 65535 gives 1, and 0
    // gives 65536.
    return 65536 - static_cast<int32_t>(lo | (hi << 8));
}

int32_t timeroverflows() { return overflows; }

void resettimersfortest() {
    for (ticktimer& t : timers) t = ticktimer{};
    tickhook = nullptr;
    timerinstalled = 0;
    pitdivisor = 0;
    clockaccum = 65536;
    oldclockvector = nullptr;
    shutdowntimer = 0;
    overflows = 0;
}

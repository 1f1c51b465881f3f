/*
 * Checks the tick timers and the clock hook that drives them, on the simulated machine. Tests that
 * need exact ticks install the handler, turn interrupts off and call the handler by hand; tests of
 * waiting leave interrupts on and measure machine time instead. The timer table and the machine
 * are global state, so both are reset before and after each test. Timers are made after the clock
 * is hooked, because hooking takes an entry of the table for itself.
 */
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/machine/machine.h"

namespace {

// The table is packed: read its fields by value.
uint32_t period(int i) { return timers[i].period; }
int32_t counter(int i) { return timers[i].counter; }
int expired(int i) { return timers[i].expired; }
int inuse(int i) { return timers[i].inuse; }

// The clock is driven by hand: interrupts stay off so that no poll delivers
// a tick of its own, and each tick() runs the installed handler once.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine::resetfortest();
        resettimersfortest();
    }
    void TearDown() override {
        while (!machine::interruptsenabled()) machine::enableinterrupts();
        // hook() leaves interrupts off, so they are turned on again before the machine and the
        // table are reset for the next test.
        machine::resetfortest();
        resettimersfortest();
    }
    void hook() {
        hooktimer(60);
        // A failed ASSERT leaves only this helper; the calling test would still go on.
        ASSERT_EQ(timerinstalled, 1);
        machine::disableinterrupts();
    }
    static void tick(int n = 1) {
        // The vector is fetched anew for each tick, so whichever handler is installed at that
        // moment runs.
        for (int i = 0; i < n; ++i) machine::getclockvector()();
    }
};

TEST_F(TimerTest, PeriodZeroExpiresOnTheFirstTick) {
    hook();
    int32_t t = newtimer(0);
    // newtimer turns a period of 0 into 1, unlike setperiod, where 0 means that the timer never
    // expires.
    EXPECT_EQ(period(t), 1u);
    EXPECT_EQ(timerdone(t), 0);
    tick();
    EXPECT_EQ(timerdone(t), 1);
}

TEST_F(TimerTest, ExpiresOnThePeriodthTickAndStaysExpired) {
    hook();
    int32_t t = newtimer(5);
    tick(3);
    // Three ticks have been counted already; the reset must drop them, or the timer would expire
    // at T+2 instead of T+5.
    resettimer(t);  // T
    for (int i = 1; i <= 4; ++i) {
        tick();
        EXPECT_EQ(timerdone(t), 0) << "tick T+" << i;
    }
    for (int i = 5; i <= 12; ++i) {
        tick();
        EXPECT_EQ(timerdone(t), 1) << "tick T+" << i;
        EXPECT_EQ(counter(t), 4) << "the counter stands at period - 1";
    }
    resettimer(t);
    EXPECT_EQ(timerdone(t), 0);
    EXPECT_EQ(counter(t), 0);
}

TEST_F(TimerTest, SetPeriodRestartsAndZeroNeverExpires) {
    hook();
    int32_t t = newtimer(2);
    tick(2);
    ASSERT_EQ(timerdone(t), 1);
    setperiod(t, 5);
    EXPECT_EQ(timerdone(t), 0);
    tick(5);
    EXPECT_EQ(timerdone(t), 1);
    setperiod(t, 0);
    tick(1000);
    EXPECT_EQ(timerdone(t), 0);
}

TEST_F(TimerTest, PeriodZeroCounterWrapsWithoutOverflowing) {
    hook();
    int32_t t = newtimer(1);
    setperiod(t, 0);
    // Two ticks from 0x7FFFFFFF give 0x80000001, which is compared as unsigned because the field
    // itself is signed.
    timers[t].counter = 0x7FFFFFFF;  // the next tick passes the signed limit
    tick(2);
    EXPECT_EQ(static_cast<uint32_t>(counter(t)), 0x80000001u);
    EXPECT_EQ(timerdone(t), 0);
}

TEST_F(TimerTest, FreeTimersAreNotCounted) {
    hook();
    int32_t t = newtimer(3);
    freetimer(t);
    tick(10);
    EXPECT_EQ(counter(t), 0);
    EXPECT_EQ(expired(t), 0);
}

TEST_F(TimerTest, TimerThirtyOneIsSharedWhenAllAreTaken) {
    // The clock is not hooked here, so all 32 entries are free. Once they are taken, newtimer
    // hands out 31 again with the new period and counts each such call.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(newtimer(10), i);
    EXPECT_EQ(timeroverflows(), 0);
    EXPECT_EQ(newtimer(10), 31);  // the last free one
    EXPECT_EQ(timeroverflows(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(newtimer(7), 31);
    EXPECT_EQ(timeroverflows(), 3);
    EXPECT_EQ(period(31), 7u);
}

TEST_F(TimerTest, AFreedTimerIsTakenAgain) {
    for (int i = 0; i < 5; ++i) newtimer(10);
    freetimer(2);
    EXPECT_EQ(newtimer(4), 2);
}

class TimerBadIndex : public TimerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(TimerBadIndex, IsAnsweredZeroAndIgnored) {
    hook();
    int32_t t = newtimer(1);
    tick();
    ticktimer before[timercount];
    // The copy is taken after t has expired, so a bad index that reset or freed some entry would
    // show in the comparison.
    std::copy(std::begin(timers), std::end(timers), before);
    int32_t bad = GetParam();
    EXPECT_EQ(timerdone(bad), 0);
    resettimer(bad);
    setperiod(bad, 3);
    freetimer(bad);
    waittimer(bad);  // returns at once
    waitexpiry(bad);
    for (int i = 0; i < timercount; ++i) {
        ticktimer was = before[i];
        EXPECT_EQ(counter(i), int32_t{was.counter});
        EXPECT_EQ(expired(i), int{was.expired});
        EXPECT_EQ(inuse(i), int{was.inuse});
        EXPECT_EQ(period(i), uint32_t{was.period});
    }
    EXPECT_EQ(timerdone(t), 1);
}
INSTANTIATE_TEST_SUITE_P(Indices, TimerBadIndex, ::testing::Values(-1, 32, 1000, INT32_MIN));

TEST_F(TimerTest, WithoutTheClockNothingExpiresAndWaitsReturn) {
    int32_t t = newtimer(1);
    uint64_t before = machine::nowus();
    waittimer(t);
    // One tick at 60 a second lasts about 16667 microseconds, so less than 16000 means that not
    // even one was waited for.
    EXPECT_EQ(machine::nowus() - before < 16000, true) << "waittimer waited without a clock";
    machine::delayms(100);
    EXPECT_EQ(timerdone(t), 0);
}

TEST_F(TimerTest, WaitExpiryWithoutTheClockLetsThePeriodPass) {
    int32_t t = newtimer(30);  // half a second
    uint64_t before = machine::nowus();
    waitexpiry(t);
    EXPECT_GE(machine::nowus() - before, 500000u);
}

TEST_F(TimerTest, WaitTimerWaitsForExpiryThenRestarts) {
    hooktimer(60);
    int32_t t = newtimer(6);
    waittimer(t);
    EXPECT_EQ(expired(t), 0);
    EXPECT_LT(counter(t), 6);
    uint64_t before = machine::nowus();
    waittimer(t);
    uint64_t took = machine::nowus() - before;
    // The wait may begin partway through a tick, so six ticks can take little more than five whole
    // ones; the upper limit leaves two ticks of slack.
    EXPECT_GE(took, 5 * 16666u);  // one period of 6 ticks
    EXPECT_LE(took, 8 * 16667u);
}

TEST_F(TimerTest, WaitTimerOnAFreeTimerReturnsAtOnce) {
    hooktimer(60);
    int32_t t = newtimer(6);
    freetimer(t);
    // In a debug build the call must stop with this message; with NDEBUG the statement simply runs
    // and has to return.
    EXPECT_DEBUG_DEATH(waittimer(t), "free timer");
}

TEST_F(TimerTest, TheBiosClockIsChainedAtItsOwnRate) {
    hook();
    EXPECT_EQ(pitdivisor, 19886u);
    uint64_t base = machine::biosclockcalls();
    std::vector<int> chained;
    for (int i = 1; i <= 24; ++i) {
        uint64_t was = machine::biosclockcalls();
        tick();
        if (machine::biosclockcalls() != was) chained.push_back(i);
    }
    // The BIOS expects a call every 65536 counts, and each tick adds 19886. Three ticks make
    // 59658, too few; the fourth makes 79544, and the 14008 left over are carried on, which is why
    // the gaps vary between 3 and 4.
    EXPECT_EQ(chained, (std::vector<int>{4, 7, 10, 14, 17, 20, 24}));
    EXPECT_EQ(machine::biosclockcalls() - base, 7u);
}

TEST_F(TimerTest, TheTickHookRunsOnEveryTick) {
    // The counter is static so that the lambda can reach it without a capture, and it is set to 0
    // by hand in case the test is repeated.
    static int calls;
    calls = 0;
    hook();
    tickhook = [] { ++calls; };
    tick(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(TimerTest, HookingFreesTheTableAndTakesTheShutdownTimer) {
    hooktimer(60);
    int used = 0;
    for (const ticktimer& t : timers) used += t.inuse;
    EXPECT_EQ(used, 1);
    hooktimer(60);  // a second call does nothing
    used = 0;
    for (const ticktimer& t : timers) used += t.inuse;
    EXPECT_EQ(used, 1);
}

TEST_F(TimerTest, UnhookingTakesTwoSecondsAndRestoresTheVector) {
    machine::handler bios = machine::getclockvector();
    hooktimer(60);
    EXPECT_NE(machine::getclockvector(), bios);
    uint64_t before = machine::nowus();
    unhooktimer();
    // Two seconds are 120 ticks; one is allowed for, since the first may arrive early.
    EXPECT_GE(machine::nowus() - before, 119 * 16666u);
    EXPECT_EQ(machine::getclockvector(), bios);
}

}  // namespace

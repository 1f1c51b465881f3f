/*
 * Checks the emulated timer in virtual time: tick rate, port programming, interrupt masking,
 * handler chaining and the clock. A case installs a handler, sets the divisor, lets time pass
 * through runfor, poll, idle or delayms, and counts the calls. The counters are globals, so cases
 * reset them first.
 */
#include <vector>

#include "machinetest.h"

using namespace machine;

class machineclock : public machinetest {};

namespace {

int calls = 0;
void counttick() { ++calls; }

// A 60 Hz handler that chains to the BIOS at its old average rate.
handler biosvector = nullptr;
int32_t accum = 65536;
std::vector<uint64_t> chainedon;
// Each tick takes 19886 from accum, and the BIOS handler runs when it reaches 0 or less. From
// 65536 four ticks give -14008, so tick 4 chains; adding 65536 leaves 51528, which lasts three
// more, to tick 7. Keeping the remainder holds the average rate.
void chainingtick() {
    accum -= 19886;
    if (accum <= 0) {
        accum += 65536;
        chainedon.push_back(tickcount());
        biosvector();
    }
    outport(0x20, 0x20);
}

// deepest stays at 1 as long as no tick is delivered inside another.
int depth = 0, deepest = 0;
void pollingtick() {
    ++depth;
    deepest = std::max(deepest, depth);
    poll();  // must not deliver the next tick inside this one
    idle();
    --depth;
}

}  // namespace

TEST_F(machineclock, biosrateuntilprogrammed) {
    runfor(1000000);
    EXPECT_EQ(biosclockcalls(), 18u);  // 1193181 / 65536 = 18.2 a second
    EXPECT_EQ(tickcount(), 18u);
}

TEST_F(machineclock, sixtyticksavirtualsecond) {
    calls = 0;
    setclockvector(counttick);
    programpit(19886);
    runfor(1000000);
    EXPECT_EQ(calls, 60);
    runfor(1000000);
    EXPECT_EQ(calls, 120);
    EXPECT_EQ(biosclockcalls(), 0u);  // the BIOS handler was not chained
}

TEST_F(machineclock, portprogrammingmatchesprogrampit) {
    calls = 0;
    setclockvector(counttick);
    // 0x34 selects channel 0 with the low byte first, then the high byte.
    outport(0x43, 0x34);
    outport(0x40, uint8_t(19886 & 0xFF));
    outport(0x40, uint8_t(19886 >> 8));
    runfor(1000000);
    EXPECT_EQ(calls, 60);
    outport(0x43, 0x34);  // divisor 0: the BIOS rate again
    outport(0x40, 0);
    outport(0x40, 0);
    runfor(1000000);
    // 18 more ticks at the BIOS rate on top of the 60.
    EXPECT_EQ(calls, 78);
}

TEST_F(machineclock, noneWhileinterruptsaredisabled) {
    calls = 0;
    setclockvector(counttick);
    programpit(19886);
    disableinterrupts();
    disableinterrupts();  // nests
    runfor(100000);
    idle();
    delayms(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(interruptsenabled());
    enableinterrupts();
    // One disable is still outstanding, so ticks stay held back.
    runfor(1000);
    EXPECT_EQ(calls, 0);
    enableinterrupts();
    EXPECT_TRUE(interruptsenabled());
    poll();
    // The ticks that fell due meanwhile are not lost.
    EXPECT_EQ(uint64_t(calls), nowus() * 1193181 / 1000000 / 19886);
    EXPECT_GE(calls, 6);
}

TEST_F(machineclock, biosischainedonticks4_7_10_14_17_20_24) {
    chainedon.clear();
    accum = 65536;
    // setclockvector returns the handler it replaces, which chainingtick needs for its calls.
    biosvector = setclockvector(chainingtick);
    EXPECT_EQ(getclockvector(), chainingtick);
    programpit(19886);
    while (tickcount() < 24) poll();
    EXPECT_EQ(chainedon, (std::vector<uint64_t>{4, 7, 10, 14, 17, 20, 24}));
    EXPECT_EQ(biosclockcalls(), 7u);
}

TEST_F(machineclock, idlejumpstothenexttick) {
    calls = 0;
    setclockvector(counttick);
    programpit(19886);
    while (calls == 0) idle();
    EXPECT_EQ(nowus(), 16667u);  // 19886 cycles of 1193181 Hz, rounded up
    while (calls < 60) idle();
    // 60 periods are 1193160 cycles, just under the 1193181 in a second.
    EXPECT_LE(nowus(), 1000000u);
}

TEST_F(machineclock, delaylets_timepass) {
    uint64_t t0 = nowus();
    delayms(100);
    EXPECT_EQ(nowus() - t0, 100000u);
    t0 = nowus();
    delayms(0);
    EXPECT_EQ(nowus() - t0, 1000u);  // still one poll
}

TEST_F(machineclock, handlersarenotreentered) {
    depth = deepest = 0;
    setclockvector(pollingtick);
    programpit(19886);
    runfor(200000);
    EXPECT_EQ(deepest, 1);
    // 200 ms is 238636 cycles and 12 periods take 238632, so the twelfth tick just fits.
    EXPECT_EQ(tickcount(), 12u);
}

TEST_F(machineclock, clockstartsat2000andfollowsvirtualtime) {
    EXPECT_TRUE(isheadless());
    EXPECT_EQ(clockseconds(), 946684800);
    delayms(2500);
    // Whole seconds only: 2.5 s adds 2.
    EXPECT_EQ(clockseconds(), 946684802);
}

TEST_F(machineclock, nullvectorletsticksgoby) {
    setclockvector(nullptr);
    programpit(19886);
    runfor(100000);
    EXPECT_EQ(tickcount(), 6u);
}

TEST_F(machineclock, latchedcountreadsback) {
    programpit(19886);
    delayms(5);  // 5 ms = 5965 input cycles into the period
    // Command 0 latches channel 0, so both bytes read next belong to one moment. The counter runs
    // down: 19886 - 5965 = 13921, read as 0x61, then 0x36.
    outport(0x43, 0x00);
    uint32_t lo = inport(0x40);
    uint32_t hi = inport(0x40);
    EXPECT_EQ(lo | hi << 8, 19886u - 5965u);
}

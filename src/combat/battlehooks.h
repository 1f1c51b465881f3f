// What a fought battle needs of the machine around it: the clock for a fresh
// seed, the waiting keys it takes (and a silent battle drops), and the
// background music it keeps going. Empty hooks are skipped, so the battle
// runs alone in tests; installbattleplatform() wires the real ones.
#pragma once

#include <cstdint>

struct battlehooks {
    int64_t (*clockseconds)() = nullptr;  // empty: the C library's clock
    uint8_t (*keywaiting)() = nullptr;
    uint8_t (*getkey)() = nullptr;
    void (*musictick)() = nullptr;
};

extern battlehooks battleseams;

// The keyboard and the machine's clock.
void installbattleplatform();
// The battle's places in the game state's hooks (making the battle, its
// start-up, the number of players), and the platform hooks above.
void installcombatseams();

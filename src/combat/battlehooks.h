// What a fought battle needs of the machine around it: the clock for a fresh
// seed, the waiting keys it takes (and a silent battle drops), the
// background music it keeps going, and, for a shown battle, the screen and
// its show. Empty hooks are skipped, so the battle runs alone in tests (a
// shown battle then draws nothing); installbattleplatform() wires the
// machine's, installcombatseams() also the show's.
#pragma once

#include <cstdint>

struct battle;

// The shown battle's screen and show, called at the battle's fixed points.
// The show draws only: it never touches the game's random numbers or the
// rows, so a shown battle ends as the same battle fought silently.
struct battleshowhooks {
    void (*open)(battle&) = nullptr;       // cursor off, the click that began the battle let go
    void (*screen)(battle&) = nullptr;     // the battle screen with every card
    void (*formation)(battle&) = nullptr;  // the figures placed and settled
    // A shot of a side's row at a row of the other side: an artillery shot
    // before its damage, any other after it.
    void (*shot)(battle&, bool attacker, int shooter, int target) = nullptr;
    void (*lunge)(battle&, bool attacker, int striker, int target) = nullptr;
    void (*health)(battle&, int slot) = nullptr;     // a card after a hit
    void (*figureoff)(battle&, int slot) = nullptr;  // a fallen row taken off
    // After both sides have advanced: the distances before the advance.
    void (*advance)(battle&, const int16_t* attackerbefore, const int16_t* defenderbefore) = nullptr;
    void (*final)(battle&) = nullptr;  // the last formation, when the show was not animated
    void (*wait)(battle&) = nullptr;   // until a key or a click
    void (*close)(battle&) = nullptr;  // game palette, the main screen's page, cursor on
    bool (*clicked)() = nullptr;       // reads the mouse: the click latch is set
};

struct battlehooks {
    int64_t (*clockseconds)() = nullptr;  // empty: the C library's clock
    uint8_t (*keywaiting)() = nullptr;
    uint8_t (*getkey)() = nullptr;
    void (*musictick)() = nullptr;
    battleshowhooks show;
};

extern battlehooks battleseams;

// The keyboard and the machine's clock.
void installbattleplatform();
// The battle's places in the game state's hooks (making the battle, its
// start-up, the number of players), the platform hooks above and the show.
void installcombatseams();

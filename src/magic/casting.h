// Casting a spell: the books (or, for a repeat, the last spell), the cost,
// the prompt under the map, the pick, the effect and the payment. The main
// loop calls castspell for 'S', the spell button and 's' (repeat).
#pragma once

#include <cstdint>

#include "magic/pickers.h"

struct gamestate;
struct mousestate;
struct targetpicker;
struct spellbookset;
struct spelleffects;

// What a cast works with, all kept by the shell for the program's run.
struct spellcaster {
    gamestate* gs = nullptr;
    mousestate* mouse = nullptr;
    targetpicker* picker = nullptr;
    spellbookset* books = nullptr;
    spelleffects* effects = nullptr;
};

// One spell of the earth, transport or vision school as cast by a human:
// its price, its pick with the prompt, its sound, and whether the three
// minimaps are redrawn after it.
struct spellrow {
    int32_t cost = 0;
    pickrule pick;
    const char* prompt[3] = {};
    int sound = 0;
    bool nopick = false;  // paid first, cast at (0, 0, 0)
    bool maps = false;
    bool view = false;    // the map and units redrawn after it
};
const spellrow& earthspell(int spell);
const spellrow& visionspell(int spell);
// Transport: the first pick's row, and the second pick's (cost 0 when
// there is none).
const spellrow& transportspell(int spell);
const spellrow& transportdestination(int spell);
// Summoning's pick (its price is the creature's).
const spellrow& summoningspell();

// The whole cast for the current player; repeat casts the last spell.
// False only for a repeat without a last spell ("no previous spell"): the
// key then goes on to the other keys of the main screen.
bool castspell(spellcaster& sc, int repeat);
// The cast of a chosen spell (after the books, or as a repeat).
void castchosen(spellcaster& sc, int school, int spell);
// The level check of raising (1) or sinking (2) a group: the refusal, or
// nullptr when the cell above or below is open and empty.
const char* levelrefusal(gamestate& gs, int spell, int level, int row, int col);

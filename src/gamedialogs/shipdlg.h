// The ship dialog (dlgs\ship.fdg): how many people a city sends to another
// of the player's cities, chosen on a slider; the number shows beside it.
// The button with command 1 ships, any other control closes without.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct gamestate;

struct shipdlg {
    dialog base;
    char text[20] = {};
    gamestate* gs = nullptr;
    int16_t people = 0;
};

void makeshipdlg(shipdlg& s);
void initshipdlg(shipdlg& s, const char* layout, mousestate* mouse, gamestate* gs);
void freeshipdlg(shipdlg& s);
void resetshipdlg(shipdlg& s);
// The people chosen when the ship button was let go (sound 19), else 0.
int32_t shipchoice(shipdlg& s);
// The people of a population for a slider value: below 0.5 none, above
// 99.9 all but one.
int16_t peopleforslider(float population, float value);
// Runs the dialog for the selected city: the people to ship, 0 for none.
int32_t runshipdlg(shipdlg& s);

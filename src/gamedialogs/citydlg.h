// The city dialog (dlgs\city.fdg): the small window beside a city on the
// map with its name (editable), population, level and the turns its unit
// still needs, its four allocation bars with their locks, indicators of
// shipments under way, and buttons for the units in the city, the unit
// designer, shipping units or people and torching the city.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"
#include "toolkit/questions.h"

struct gamestate;
struct city;

struct citydlg {
    dialog base;
    char number[23] = {};
    yesnodlg confirm;  // dlgs\conf.fdg, the torching question
    gamestate* gs = nullptr;
};

// The answers of runcitydlg.
enum : int32_t {
    cityviewunits = 1, citydesign = 2, cityshipunits = 3, cityshippeople = 4, citytorch = 5, cityclosed = 11,
    cityclickedoff = 12
};

void makecitydlg(citydlg& c);
void initcitydlg(citydlg& c, const char* layout, mousestate* mouse, gamestate* gs);
void freecitydlg(citydlg& c);
void resetcitydlg(citydlg& c);
// Draws the loaded dialog for the selected city at its place.
void drawcitydlg(citydlg& c);
int32_t runcitydlg(citydlg& c);
int32_t handlecitydlg(citydlg& c, uint8_t key);

// The turns text: with the growth of the city's size at opening, without
// it while a bar is dragged (share = the production bar's).
void cityturnstext(char* out, size_t size, const gamestate& gs, const city& c, float share, bool growth);
// Which indicators are lit: 1-6 as the pictures.
struct cityindicators {
    bool lit[7] = {};
};
cityindicators cityindicatorsfor(const gamestate& gs, const city& c);
// Toggles the lock of bar k (0-3) and of the city, where allowed: not the
// research lock once research is complete, not the level lock at level 100.
// True when it toggled.
bool togglecitylock(citydlg& c, int k);

// The control panel at the right of the main screen ('p'): three pages of
// a human player's realm chosen by tabs: what each city builds and the
// turns it needs, the units on their way between cities, and the people on
// theirs. Up to seven rows show at a time, with scroll buttons for more; a
// city's name on a row centres the map on that city.
//
// The panel is a frame dialog (dlgs\control.fdg: tabs 0-2, close 3, scroll
// up 4 and down 5, label 0 marking the list's corner) and three page
// dialogs that each describe one row (dlgs\prod.fdg, dlgs\uship.fdg,
// dlgs\pship.fdg), stamped once per row.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/dialog.h"

struct gamestate;
struct city;

// What the panel needs of the main screen while it covers the minimaps.
struct controlhooks {
    // The view moved to a cell: the level changed when it differs (floor
    // pattern, level label), minimaps, terrain and units redrawn.
    void (*jump)(gamestate& gs, int level) = nullptr;
    // One level's minimap into a 150 x 150 buffer (black for no level).
    void (*renderlevel)(gamestate& gs, int level, uint8_t* buffer) = nullptr;
    void (*mainlabel)(gamestate& gs, const char* text) = nullptr;
    void (*viewframe)(gamestate& gs) = nullptr;
};
extern controlhooks controlhook;

constexpr int controlrows = 7;

struct controlpanel {
    uint8_t firstopening = 0;
    uint8_t scrollup = 0, scrolldown = 0;
    int32_t columns = 1, rowstamps = 0, columnwidth = 196, rowheight = 56;
    int32_t listw = 0, listh = 0, listx = 0, listy = 0;
    int32_t stampcol = 0, stamprow = 0;
    int32_t x = 406, y = 2;
    std::vector<uint8_t> listback;  // the screen under the list area
    mousestate* mouse = nullptr;
    gamestate* gs = nullptr;
    dialog frame;
    dialog* page = nullptr;
    int32_t current = 0;
    int32_t entries = 0, first = 0, shown = controlrows, entries2 = 0;
    dialog pages[3];
    std::vector<uint8_t> strip;  // 24 x 120 under the scroll buttons
    char texts[14][50] = {};
};

void makecontrolpanel(controlpanel& c);
void freecontrolpanel(controlpanel& c);
void initcontrolpanel(controlpanel& c, int32_t x, int32_t y, mousestate* mouse, gamestate* gs);
void controlpanelnoop();
void runcontrolpanel(controlpanel& c, int32_t page);

// The rows without the screen.
// Entries of a page: cities that build, unit shipments, people shipments.
int32_t countcontrolentries(const gamestate& gs, int32_t page);
// The production row's turns: "%d" or "---".
void productionturns(char* out, size_t size, const gamestate& gs, const city& c);
// A shipment end's city name, or "Dead" when no city of the player is there.
const char* controlcityname(const gamestate& gs, int level, int row, int col);
// The city a click on entry button k (row buttons counted over the shown
// entries) names: nullptr when it no longer exists.
city* controlentrycity(const gamestate& gs, int32_t page, int32_t k);
// The first shown entry after a scroll: kept within 0 and entries - 7.
int32_t scrolledfirst(int32_t first, int32_t by, int32_t entries);

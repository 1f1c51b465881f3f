// The city command: the city dialog beside the selected city, then what it
// answers (the units in the city, the unit designer, where its units go,
// shipping people, torching it), and the allocation sliders brought in
// line with the changed shares.
#pragma once

#include <cstdint>

#include "shell/gameframe.h"

// Where the commands of other parts of the game meet the city command
// (tests fill them). Empty hooks use the game's own: the target picker,
// the own units view, the fire over the cell.
struct cityhooks {
    // Lets the player pick one of his cities with the prompt's three lines;
    // false when cancelled.
    bool (*pickcity)(gameframe& fr, const char* line1, const char* line2, const char* line3, int& level, int& row,
                     int& col) = nullptr;
    // The own units view on the stack-view cell.
    void (*ownview)(gameframe& fr) = nullptr;
    // The fire over a map cell at screen place (x, y).
    void (*burn)(int32_t x, int32_t y) = nullptr;
};
extern cityhooks cityhook;

// Where a dialog of width x height opens: one cell right of the city, at
// its row (a click) or one row lower (the next-city key, or back from the
// designer); kept wholly on the screen.
void citydialogplace(const gamestate& gs, const city& c, bool lower, int32_t width, int32_t height, int32_t& x,
                     int32_t& y);
// The whole command for gs.selcity: lower as citydialogplace.
void citycommand(gameframe& fr, bool lower);
// The answers after the dialog, one each (the dialog closed).
void shipunitscommand(gameframe& fr, city& c);
void shippeoplecommand(gameframe& fr, city& c);
// People leaving a city for the cell's city: they travel three turns.
void sendpeople(gamestate& gs, city& c, int level, int row, int col, int32_t n);
// Torching: false when it was the player's last city (the turn or the
// game then ends).
bool torchcity(gameframe& fr, city& c);
// After every answer: the player's shares averaged, the sliders set, the
// workforce and the info panel for a human.
void aftercitydialog(gameframe& fr);
// The shipping refusal for a city, or nullptr when it may ship.
const char* shiprefusal(const city& c);

// The control panel ('p') on its production page.
void controlpanelcommand(gameframe& fr);
// What the control panel needs of the main screen.
void installcontrolhooks();

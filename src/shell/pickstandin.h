// Interim map picker for the dig and cell-information commands, until the
// target picker of the spells takes its place: the player clicks a cell in
// the map window or, when digging, gives a direction ('1'-'9', 'u', 'd');
// Esc, 'c' or the prompt's Cancel give up. The prompt panel
// (dlgs\cancel.fdg) shows the three lines meanwhile.
#pragma once

#include <cstdint>

#include "toolkit/questions.h"

struct gamestate;
struct mousestate;

struct standinpick {
    int16_t level = 10;  // 10: cancelled, or ended by the dig key in key
    int16_t row = 0, col = 0;
    uint8_t key = 'c';
};

// A dig destination on the level of the selected group, or a dig key.
standinpick standinpickdigtarget(gamestate& gs, mousestate& m, promptpanel& prompt, int level);
// A cell the current player has mapped.
standinpick standinpickmappedcell(gamestate& gs, mousestate& m, promptpanel& prompt);

// The prompt panel shown with three lines, hidden and closed again.
void showprompt(promptpanel& prompt, const char* l1, const char* l2, const char* l3);
void hideprompt(promptpanel& prompt);

struct unitgroup;
// Interim straight dig order from the group's cell to the target on its
// level (pairs 'x' + direction, diagonally first, 'e' one past the counted
// length), until the digging rules provide it. 0 when the first square is
// open already or the target is off the map.
int standinplotdigorder(gamestate& gs, unitgroup& g, int targetrow, int targetcol);

// The main screen's input zones: the command code of a screen point, edge
// scrolling, and the main-screen buttons, which act on release.
#pragma once

#include <cstdint>

#include "platform/mousestate.h"
#include "toolkit/loopmouse.h"
#include "world/gamestate.h"

// Command codes.
enum : int32_t {
    codenone = 0,        // 1-15: the id of the button under the pointer
    codemapwindow = 100,
    codepanel = 200,     // the stack or order panel's area while one is open
    codeownstack = 250,  // a stack view of an own stack is asked for
    codeenemystack = 275,
    codemiddlemap = 300,
    codeuppermap = 400,
    codelowermap = 500,
    codecity = 600,      // a city is selected
    codesliders = 700,
};

int32_t hitzone(gamestate& gs, int32_t x, int32_t y);
int32_t viewinput(gamestate& gs, mousestate& m);

// Index of the first main-screen button with the id, -1 when none.
int findbarbutton(gamestate& gs, int32_t code);
void pressbarbutton(gamestate& gs, int32_t code);
void releasebarbutton(gamestate& gs, int32_t code);
void releasebarbuttons(gamestate& gs);

void requeststackview(gamestate& gs, int level, int row, int col);
void clearstackview(gamestate& gs);

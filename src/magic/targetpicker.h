// The target picker: the player points at one map cell while the main
// screen stays live. He clicks a cell in the map window, scrolls the view
// with the level views, the keys or the screen's edges, changes the viewed
// level, or cancels. The validating pickers (pickers.h) run it until a cell
// passes their tests.
//
// In dig mode (the game state's orderpanelclosed 0) the digits and 'u'/'d'
// end a pick as a dig step; in the other mode (1: spells, cell
// information) they scroll and change the level.
#pragma once

#include <cstdint>

#include "platform/mousestate.h"
#include "toolkit/questions.h"

struct gamestate;

// Result levels besides 0-4.
constexpr int16_t pickcancelled = 10;
constexpr int16_t pickrunning = 11;

struct pickcell {
    int16_t level = pickcancelled, row = 0, col = 0;
};

struct targetpicker {
    uint8_t key = 'c';  // the key that ended a pick by keyboard
    gamestate* gs = nullptr;
    mousestate* mouse = nullptr;
    promptpanel prompt;  // dlgs\cancel.fdg, loaded around each pick by the caller
    pickcell result;

    targetpicker() = default;
    targetpicker(const targetpicker&) = delete;
    targetpicker& operator=(const targetpicker&) = delete;
};

void inittargetpicker(targetpicker& p, gamestate* gs, mousestate* mouse);

// Runs until a cell is picked in the map window, the pick is cancelled or a
// dig key ends it. The caller sets result.level to pickrunning first.
void runpick(targetpicker& p);
void pickinview(targetpicker& p);
void scrollbylevelview(targetpicker& p);
void scrollbyupperview(targetpicker& p);
void scrollbylowerview(targetpicker& p);
// An ordinary key: dig keys in dig mode, level changes and scrolling.
void pickerkey(targetpicker& p, uint8_t key);
// 1 when the selected group can dig one step in the key's direction; 0
// after a refusal (sound 2 and a warning).
int checkdigkey(targetpicker& p, uint8_t key);
// The refusal of a dig step, or nullptr when it may go.
const char* digkeyrefusal(gamestate& gs, int level, int row, int col, uint8_t key);

// A prompt on the picker's panel around one pick: loaded, shown and filled,
// then hidden and closed when the pick ends.
struct promptscope {
    targetpicker& p;
    promptscope(targetpicker& picker, const char* l1, const char* l2, const char* l3);
    ~promptscope();
};

// The race dialog (dlgs\race.fdg): each human player in turn chooses one of
// the eight races (those earlier humans took are unavailable) and may type a
// name. Clicking a race plays its animation at (400,82).
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct gamestate;

constexpr int raceanimx = 400, raceanimy = 82;
extern const char* const raceanims[8];  // by race

struct racedlg {
    dialog base;
    int16_t playerindex = 0;
    int16_t chosenrace = 3;
    char name[20] = {};
    gamestate* gs = nullptr;
    uint8_t raceclicked = 0;
    int32_t animshown = 0;
    uint8_t available[8] = {};  // by button
    int32_t current = -1;       // the button last chosen
};

// Button of a race and race of a button (the layout's order).
int racebutton(int race);
int buttonrace(int button);
// The first free button in layout order (all taken: 0).
int preselectbutton(const uint8_t available[8]);
// The default name of a player: "Player %d", counted from the first human.
void defaultname(char out[20], int playerindex, int firsthuman);

void makeracedlg(racedlg& r);
void initracedlg(racedlg& r, const char* layout, mousestate* mouse, gamestate* gs);
void resetracedlg(racedlg& r);
// 0 close, 1 stay, 5 not handled.
int32_t handleracedlg(racedlg& r);
// The race chosen, 0-7.
int32_t runracedlg(racedlg& r, int playerindex, int firsthuman);
// Whether animations play (tests switch them off).
extern bool raceanimson;

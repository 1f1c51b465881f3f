// The new-game options dialog (dlgs\go.fdg): the world (generated or one of
// two uses of the fixed world), human players 1-5, computer players 0-4
// (2-5 in all), the computers' skill, the difficulty, and three generator
// sliders. Starting writes saver\godlg.sav.
#pragma once

#include <cstdint>

#include "gamedialogs/optionfiles.h"
#include "toolkit/dialog.h"

extern const char* const difficultynames[7];
extern const char* const skillnames[7];  // [1] is empty: never chosen

struct godlg {
    dialog base;
    char number[2] = {};
    uint8_t slidersactive = 1;
    uint8_t skill = 3;
    uint8_t difficulty = 3;
    uint8_t variant = 0;      // fixed world: 0 whole, 1 without start sites and passages
    uint8_t extracities = 1;
    uint8_t toggles[19] = {};
    int16_t humans = 1, computers = 4;
    int16_t generated = 1;
    int16_t panelactive = -1, panelinactive = -1;  // the slider panel's two images
};

void makegodlg(godlg& g);
void initgodlg(godlg& g, const char* layout, mousestate* mouse);
void resetgodlg(godlg& g);
// 0 start, 1 cancel, 2 or 5 go on.
int32_t handlegodlg(godlg& g, uint8_t key);
// 0 start a game, 1 back to the start menu.
int32_t rungodlg(godlg& g);
void draggodlgslider(godlg& g, int n);
// The first three slider values (0-100).
float goslider(const godlg& g, int n);

// The player-count rule without drawing: after choosing `computers` (or
// humans), the other count moves so the total stays 2-5.
void choosecomputers(int16_t& humans, int16_t& computers, int chosen);
void choosehumans(int16_t& humans, int16_t& computers, int chosen);
// Skill steps: 0, 2, 3, 4, 5, 6.
uint8_t skillup(uint8_t s);
uint8_t skilldown(uint8_t s);

// Two dialogs that nothing opens yet: a whole level at 6 x 6 pixels a cell
// in one of four colourings (overviewdlg), and a dialog that only shows its
// layout and closes on the first event or a click outside (plaindlg).
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/dialog.h"

struct gamestate;

constexpr int overviewside = 450;

struct overviewdlg {
    dialog base;
    uint8_t mode = 0;   // 0 terrain, 1 owners, 2 groups seen, 3 seen now
    uint8_t level = 0;
    std::vector<uint8_t> image;  // 450 x 450 while open
    gamestate* gs = nullptr;
};

struct plaindlg {
    dialog base;
};

void makeoverviewdlg(overviewdlg& o);
void initoverviewdlg(overviewdlg& o, const char* layout, mousestate* mouse, gamestate* gs);
void resetoverviewdlg(overviewdlg& o);
int32_t handleoverviewdlg(overviewdlg& o);
void runoverviewdlg(overviewdlg& o);
// Draws the level into the image (and puts it at (10,10) when show).
void drawoverview(overviewdlg& o, int mode, bool show = true);
// The colour of one cell: solid or, for modes 1 and 3, checkered with the
// minimap colour; black for a cell never seen.
uint8_t overviewcolour(gamestate& gs, int level, int row, int col, int mode, int px, int py);

void makeplaindlg(plaindlg& p);
void initplaindlg(plaindlg& p, const char* layout, mousestate* mouse);
void resetplaindlg(plaindlg& p);
int32_t handleplaindlg(plaindlg& p);
int32_t runplaindlg(plaindlg& p);

// Tile panels: one small card dialog shown many times as the tiles of a
// grid. Drawing moves the card to each tile and stamps it; making a tile
// current moves the card onto it, so its controls answer for that tile.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/dialog.h"

struct tilepanel : dialog {
    int32_t columns = 0, rows = 0;
    int32_t columnpitch = 0, rowpitch = 0;
    int32_t columnoffset = 0, rowoffset = 0;
    int32_t panelwidth = 0, panelheight = 0;
    int32_t panelx = 0, panely = 0;
    int32_t currentcolumn = 0, currentrow = 0;
    std::vector<uint8_t> panelsave;
    mousestate* panelmouse = nullptr;
};

void maketilepanel(tilepanel& t);
void freetilepanel(tilepanel& t);
void inittilepanel(tilepanel& t, const char* layoutname, int32_t w, int32_t h, int32_t x, int32_t y,
                   mousestate* mouse);
void settilerows(tilepanel& t, int32_t offset, int32_t pitch, int32_t count);
void settilecolumns(tilepanel& t, int32_t offset, int32_t pitch, int32_t count);
void loadtilepanel(tilepanel& t);
// The card's origin on a tile.
int32_t tilex(const tilepanel& t, int32_t column);
int32_t tiley(const tilepanel& t, int32_t row);
void drawtiles(tilepanel& t, int32_t grab);
void movetotile(tilepanel& t, int32_t column, int32_t row);
void closetilepanel(tilepanel& t);
void restoretileback(tilepanel& t);

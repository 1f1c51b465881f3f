// The four allocation sliders under the map (dlgs\mainsl.fdg): production,
// research, city level and magic, the averages of the current player's
// cities, each with a lock button. Dragging one moves every city's share
// of that kind; applymainsliders then works the change into every city so
// that each keeps its locks and its shares still add up to 1.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct gamestate;

struct mainsliders {
    dialog base;
    gamestate* gs = nullptr;
    float upper[4] = {100, 100, 100, 100};  // per cent
    float lower[4] = {};
};

void makemainsliders(mainsliders& s);
void initmainsliders(mainsliders& s, const char* layout, mousestate* mouse, gamestate* gs);
void resetmainsliders(mainsliders& s);
// Reads the layout and colours the four bars.
void loadmainsliders(mainsliders& s);
void drawmainsliders(mainsliders& s);
void redrawmainslocks(mainsliders& s);
int32_t sliderminpixels(const mainsliders& s, int k);
int32_t slidermaxpixels(const mainsliders& s, int k);
int32_t scalemainslider(const mainsliders& s, float value);
// The arithmetic of a drag of slider a to pointer x, without drawing:
// true when the sliders moved.
bool movesliders(mainsliders& s, int a, int32_t pointerx);
// Drags slider a to the pointer and redraws: 1 when the sliders moved.
int32_t rebalancesliders(mainsliders& s, int a);
int32_t togglemainslock(mainsliders& s);
void runmainsliders(mainsliders& s);

// The slider bounds (per cent) from the current player's cities and locks.
void sliderbounds(const gamestate& gs, float lower[4], float upper[4]);
// Spreads the change from the displayed averages to the targets (per cent
// x 0.01) over the current player's cities, then makes every city add up
// to 1; the new averages go into shares and the player's record.
void spreadshares(gamestate& gs, const float targets[4], float shares[4]);
// The whole press on the sliders: bounds, the drag, the spreading, the
// bars set from the new averages.
void applymainsliders(gamestate& gs, mainsliders& s, float shares[4]);

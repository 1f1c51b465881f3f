// The info panel: a small dialog (dlgs\maininf.fdg) whose labels 0-4 show
// the current player's bronze, iron, mithril, magic points and food; with
// it the main screen's turn and workforce labels are filled.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"
#include "world/gamestate.h"

struct infopanel {
    dialog base;
    char* text = nullptr;  // 20 bytes, owned
    gamestate* gs = nullptr;

    infopanel() = default;
    infopanel(const infopanel&) = delete;
    infopanel& operator=(const infopanel&) = delete;
    ~infopanel() { delete[] text; }
};

constexpr uint8_t infotextcolour = 235;

void makeinfopanel(infopanel& p);
void initinfopanel(infopanel& p, const char* layout, mousestate* mouse, gamestate* gs);
void freeinfopanel(infopanel& p);
void showinfopanel(infopanel& p);
void drawinfopanel(infopanel& p);
// The bound-workforce percentage a free fraction shows: (1 - free) x 100,
// truncated.
int boundpercent(float freefraction);

// The game state's own panel, made and set up as the world's panel seams
// ask (gs.info).
void makegameinfopanel(gamestate& gs);
void initgameinfopanel(gamestate& gs);

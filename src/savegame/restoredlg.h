// The restore dialog (dlgs\restore.fdg) of the start menu: one of the ten
// slots picked by its description and restored, or back to the menu. The
// autosave is not listed (the menu's Continue loads it).
#pragma once

#include <cstdint>

#include "savegame/slotlist.h"
#include "toolkit/dialog.h"

struct gamestate;

enum : int32_t { restorego = 1, restoreback = 2 };

struct restoredlg {
    dialog base;
    gamestate* gs = nullptr;  // not owned
    uint8_t result = 0;       // 'r' restore, 'c' back
    int16_t slot = -1;
    char description[savedescriptionsize + 1] = {};
    slotrows rows;
};

void makerestoredlg(restoredlg& r);
void initrestoredlg(restoredlg& r, const char* layout, mousestate* mouse, gamestate* gs);
int32_t restorekey(uint8_t key);
// 0 closes, 1 handled, 5 nothing to do.
int32_t handlerestoredlg(restoredlg& r);
void runrestoredlg(restoredlg& r);

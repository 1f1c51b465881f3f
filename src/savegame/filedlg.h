// The file dialog (dlgs\file.fdg), opened in a game with 'f': the ten slots
// by their descriptions, naming and renaming a slot, save, restore, cancel
// and quit, and two switches that act at once (other players' moves shown,
// battle animation). It only chooses; the shell saves or loads.
#pragma once

#include <cstdint>

#include "savegame/slotlist.h"
#include "toolkit/dialog.h"

struct gamestate;

// Commands: the buttons' ids and the keys' meanings.
enum : int32_t {
    filesave = 1,
    filerestore = 2,
    filecancel = 3,
    filequit = 4,
    filemoveson = 5,
    filemovesoff = 6,
    fileanimon = 7,
    fileanimoff = 8,
};

struct filedlg {
    dialog base;
    gamestate* gs = nullptr;          // not owned
    uint8_t toggles[4] = {};          // moves on, off, animation on, off: 1 shows the choice
    uint8_t result = 0;               // 's', 'r', 'c', 'q'
    int16_t slot = -1;                // 0-9, -1 none
    char description[savedescriptionsize + 1] = {};
    slotrows rows;
};

void makefiledlg(filedlg& f);
void initfiledlg(filedlg& f, const char* layout, mousestate* mouse, gamestate* gs);
// The command of a key, 0 for keys the dialog drops.
int32_t filekey(uint8_t key);
// 0 closes, 1 handled, 5 nothing to do.
int32_t handlefiledlg(filedlg& f);
// Runs until the handler closes it; the result, slot and description stay.
void runfiledlg(filedlg& f);

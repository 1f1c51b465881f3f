// The levels dialog (dlgs\levels.fdg): how many of the five levels a
// generated world fills, 1 to 5, five by default.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct levelsdlg {
    dialog base;
    int32_t levels = 5;
};

void makelevelsdlg(levelsdlg& l);
void initlevelsdlg(levelsdlg& l, const char* layout, mousestate* mouse);
// Takes a button's command as the number and ends the dialog (0).
int32_t handlelevelsdlg(levelsdlg& l);
// Runs until a choice; the number is then in levels.
void runlevelsdlg(levelsdlg& l);
// A key's effect: the number it sets (1-5), 0 to end keeping it (Enter,
// Esc), -1 for a key that does nothing.
int32_t levelskey(uint8_t key);

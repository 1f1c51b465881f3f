// The view-choice dialog (dlgs\viewd.fdg): how the minimaps colour the
// cells. 0 terrain, 1 owners, 2 cells with groups, 3 cells seen now; 5
// cancels.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct viewdlg {
    dialog base;
};

void makeviewdlg(viewdlg& v);
void initviewdlg(viewdlg& v, const char* layout, mousestate* mouse);
void resetviewdlg(viewdlg& v);
// The pending event or key as a result: 1-4 or 5, 0 for nothing.
int16_t viewchoice(viewdlg& v, uint8_t key);
// 0, 1, 2, 3 or 5.
int32_t runviewdlg(viewdlg& v);
// Whether a point lies strictly inside the dialog (its border is outside).
bool insideview(const dialog& d, int32_t x, int32_t y);

// The research dialog (dlgs\res.fdg): one row per research area with the
// name of the level reached (label r), its share of the effort (bar r, 0 to
// 100, the seven adding up to 100) and a lock button (button r, command
// r + 1); button 8 ('o', 'c', Esc) closes it. An area at level 5 stays
// locked.
#pragma once

#include <cstdint>

#include "toolkit/dialog.h"

struct gamestate;
struct research;

struct researchdlg {
    dialog base;
    gamestate* gs = nullptr;
};

void makeresearchdlg(researchdlg& r);
void initresearchdlg(researchdlg& r, const char* layout, mousestate* mouse, gamestate* gs);
void freeresearchdlg(researchdlg& r);
void resetresearchdlg(researchdlg& r);
// 0 to close, 1 to go on; a lock button toggles its row's lock.
int32_t handleresearchdlg(researchdlg& r, uint8_t key);
void runresearchdlg(researchdlg& r);
// Where the level mark goes after a row's name: 125 pixels on, or further
// when the widest name of the current font needs it.
int32_t researchmarkoffset();

// The research record the dialog shows and changes: the current player's.
research* dialogresearch(researchdlg& r);
// Bars from the record's fractions and locks, and back.
void fillresearchbars(researchdlg& r);
void readresearchbars(researchdlg& r);

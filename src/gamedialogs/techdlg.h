// The breakthrough notice (dlgs\tech.fdg): three lines in label 0 telling
// of the current player's fresh breakthrough, and a close button (1; Esc,
// 'c', 'C').
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/dialog.h"

struct gamestate;
struct research;

struct techdlg {
    dialog base;
    gamestate* gs = nullptr;
};

void maketechdlg(techdlg& t);
void inittechdlg(techdlg& t, const char* layout, mousestate* mouse, gamestate* gs);
void resettechdlg(techdlg& t);
// 0 to close, 5 to go on.
int32_t handletechdlg(techdlg& t, uint8_t key);
// The three lines for a fresh breakthrough 1-7; empty outside it.
std::string techlines(const research& r);
void runtechdlg(techdlg& t);
// What the start of a human's turn shows after sound 21 (the start of turn
// then clears fresh): the notice opened, run and closed. Nothing without a
// fresh breakthrough or with one outside 1-7.
void breakthroughnotice(gamestate& gs);

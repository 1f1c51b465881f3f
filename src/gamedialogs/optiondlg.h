// The options dialog (dlgs\option.fdg), choice 4 of the start menu: show
// other players' moves, start knowledge, battle animation, music and sound
// effects, with the credits scrolling beside them. Every close writes
// saver\optn.sav.
#pragma once

#include <cstdint>

#include "gamedialogs/optionfiles.h"
#include "toolkit/dialog.h"

struct gamestate;

// The sound-effects option while the game runs (the music option is the
// CD music's musicon).
extern uint8_t soundfxon;

struct optiondlg {
    dialog base;
    uint8_t toggles[12] = {};
    gamestate* gs = nullptr;  // set once the game state exists
    uint8_t unsaved = 0;      // the last close could not write the file
};

void makeoptiondlg(optiondlg& o);
// Sets the dialog up and reads the options: the three game bytes (show
// moves, start knowledge, battle display) and the two of this module.
void initoptiondlg(optiondlg& o, const char* layout, mousestate* mouse, uint8_t& showmoves,
                   uint8_t& knowledge, uint8_t& battle);
void resetoptiondlg(optiondlg& o);
// Carries out the command of a button event: 0 close, 1 handled, 5 other.
int32_t handleoptiondlg(optiondlg& o);
// The loop; writes the file when it ends ("Error in saving options" when
// it cannot).
void runoptiondlg(optiondlg& o);
// Puts the toggles to the current choices (no drawing).
void setoptiontoggles(optiondlg& o);
// The options as they stand now, as the file holds them.
optionbytes currentoptions(const optiondlg& o);

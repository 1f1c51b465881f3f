// The ways into and out of saved games from the shell: the start menu's
// Continue (the autosave) and Restore (a slot from the restore dialog),
// the main screen's file command, and the autosave.
#pragma once

#include "savegame/savegame.h"

struct gameframe;

// Writes the autosave (slot 10, "tam"); a failure is told in the warning
// box when warn is set. True when the slot holds the game now.
bool writeautosave(gameframe& fr, bool warn);
// Leaving a game, by the file dialog's quit or by closing the window: the
// game is autosaved first; when that fails the player is asked whether to
// leave anyway. True when the game is to be left.
bool autosaveandleave(gameframe& fr);
// Start menu, choice 2: the autosaved game, played on. A missing or
// refused file is told and the menu returns.
void continuegame(gameframe& fr);
// Start menu, choice 3: the restore dialog, then the chosen slot.
void restoregame(gameframe& fr);
// The main screen's 'f': the file dialog and what it chose.
void filecommand(gameframe& fr);
// After a load: the loaded current player acts; his known paths, his
// shares for the allocation bars, the workforce.
void takeloadedgame(gameframe& fr);

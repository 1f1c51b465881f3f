// The shell's side of magic's hook table: the redraws, scrolling and level
// changes the pickers and spells ask of the main screen.
#pragma once

void installmagichooks();

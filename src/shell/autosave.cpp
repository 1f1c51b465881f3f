#include "shell/autosave.h"

#include "shell/gameframe.h"
#include "shell/savecommands.h"

// A failed autosave says so; the game goes on and the last autosave stays.
void autosavegame(gameframe& fr) { writeautosave(fr, true); }

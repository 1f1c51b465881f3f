#include "shell/autosave.h"

#include "shell/gameframe.h"

void autosavegame(gameframe&) {
    // Saved games write slot 10 here with fr.autosavename.
}

// The autosave at the end of each round: the game written to slot 10
// (saver\autosave.000) with the description "tam", when the highest-numbered
// living player ends his turn.
#pragma once

struct gameframe;

// Writes the autosave; a failure is told in the warning box and the game
// goes on with the last autosave kept.
void autosavegame(gameframe& fr);

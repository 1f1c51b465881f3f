// The main loop's commands: what a key or a command code starts.
#pragma once

#include <cstdint>

#include "shell/gameframe.h"

// The key a command code stands for (0 for the codes that are not keys).
uint8_t keyforcode(int32_t code);
// Handles a key read in the main loop; false when it goes on to the map
// keys. fromloop: a key handed back by a mouse loop (no Tab, nothing passes on).
bool handlekey(gameframe& fr, uint8_t key, bool fromloop);
// Dispatches a command code.
void dispatchcode(gameframe& fr, int32_t code);
// The map keys of a key no command takes.
void mapkey(gameframe& fr, uint8_t key);

// Deselect: the selection cleared, the units or order panel hidden.
void deselect(gamestate& gs);
// Centres the view on a cell with margin k.
void centreview(gamestate& gs, int level, int row, int col, int k);

// Next group ('g'), next group that needs orders ('c' with needsorders).
void nextgroup(gameframe& fr, bool needsorders);
// Next opened mine of the current player; false after two sweeps without one.
bool findnextmine(gamestate& gs, int32_t pos[3]);
void nextmine(gameframe& fr);
// Next city ('t'); false when the player has none.
bool nextcity(gameframe& fr);
// The minimap mode choice ('v').
void viewchoicecommand(gameframe& fr);

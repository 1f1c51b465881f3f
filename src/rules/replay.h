// The replay at the start of a human's turn of what he saw the others do,
// and the fog refresh that opens and closes every turn.
#pragma once

struct gamestate;

// The current player's knowledge: seen cells become remembered (all seen
// with full knowledge), then what his groups and cities see now. A
// computer player sees everything.
void refreshfog(gamestate& gs);
// The current player's (a human's) replay, then his records are freed.
void replayturn(gamestate& gs);
void replaybattle(gamestate& gs);
void rollbackmapevents(gamestate& gs);
void replaymapevents(gamestate& gs);
// P's ghost sightings within the view, drawn into the unit drawing target
// at view-buffer coordinates.
void drawsightings(gamestate& gs);
// The same for the cells of a range, cell (origincol, originrow) at the
// target's corner.
void drawsightingsat(gamestate& gs, int col0, int col1, int row0, int row1, int origincol, int originrow);
// During a replay: the start cell of the step being shown, when it lies on
// the viewed level.
bool replaycell(const gamestate& gs, int& col, int& row);
// Frees a watcher's records of every kind (moves, battles with their
// copies, sightings, map events) and resets the cursors.
void freereplayrecords(gamestate& gs, int w);

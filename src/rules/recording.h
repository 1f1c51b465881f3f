// Hot seat: what the other human players see of the current player's turn
// is recorded for each of them (the watchers) and replayed at the start of
// their next turn (replay.h). Nothing is recorded with a single human.
#pragma once

#include <cstdint>

struct gamestate;
struct unitgroup;
struct groupmember;
struct mapevent;
struct battleevent;

// Does watcher w take records of the current player's turn (a living human
// other than the current player in a game of several humans)?
bool iswatcher(const gamestate& gs, int w);
// One step of the current player's group: its cell is the start, the step
// note (gs.fromlevel, fromrow, fromcol, fromowner) the end.
void recordmove(gamestate& gs, const unitgroup& group, char step);
// A battle about to be fought on the cell by the group. Gives the
// defender's own event of this battle (the one he will see fought again),
// or none when he takes no record of it.
battleevent* recordbattle(gamestate& gs, const unitgroup& group, int level, int row, int col,
                          float defencefactor);
// After the battle: its seed and retreat flag into the defender's event of
// this battle; nothing when none was recorded for him.
void recordbattleoutcome(battleevent* defenders, int32_t seed, uint8_t retreat);
// A battle that emptied the cell: where the defender was last seen.
void recordsighting(gamestate& gs, int level, int row, int col, const groupmember& unit, int owner,
                    char visibility);
// Any sighting of a group: the unit's look, its group id and kind, for
// every watcher who sees the cell now ('c').
void recordsightingof(gamestate& gs, int level, int row, int col, const uint8_t unit[4], int owner,
                      char visibility, int32_t groupid, char kind);
// Appends a map event (its stamp taken from the watcher's count).
mapevent& recordmapevent(gamestate& gs, int watcher, const mapevent& e);
// Watchers of a cell change: humans other than P, alive or not yet told,
// who know the cell ('c' or 'm'), in a game of several humans showing moves,
// outside a replay.
bool watchescellchange(const gamestate& gs, int w, int level, int row, int col);

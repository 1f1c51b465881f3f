// Order strings and their execution. Every movement in the game goes
// through runorders: it carries out the selected group's order string for
// as long as the group has moves. The letters:
//   '1'-'9'  one step in the keypad direction (steps.h)
//   'u' 'd'  one level up or down, written only for a group on a hole
//   'x' + direction  dig the cell there, then step into it (dig.h)
//   'b'      found a city on the group's cell after five calls (founding.h)
//   'm'      the group works the mine on its cell: stands alone with a
//            counted length of 0 and is never executed
//   's'      a step that is done; 'e' ends a straight dig order one past
//            its counted length and is never executed.
// Before executing anything runorders plans the move once and refuses one
// that cannot be made. While it executes it keeps sight, the other humans'
// replays (recording.h), the view and the panels in step, and asks the
// computer player at its decision points (rulesseams). Steps done stay in
// the string as 's', so the next call (the next turn's start) goes on there.
#pragma once

#include <cstdint>

struct gamestate;
struct unitgroup;

// Carries out the selected group's orders. On return the group may have
// moved, its orders may be shortened or cleared, and the selection may be
// cleared (then the stack and order panels are hidden).
void runorders(gamestate& gs);
// May a group of `count` units step from the cell in the direction? The
// target must be open and, unless count is 99, hold room for them.
int canmovethere(gamestate& gs, int level, int row, int col, char direction, int count);
// The selection ends: no group selected, the units and order panels
// hidden.
void deselectgroup(gamestate& gs);
// The view scroll a step to (col, row) takes so that it keeps two cells of
// the window on each side.
void stepscroll(const gamestate& gs, int col, int row, int& dx, int& dy);

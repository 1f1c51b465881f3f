// Worked mines. A mine cell's claim is 1 while its owner's city workers work
// it and 2 while a group of engineers standing on it does; each player
// counts his worked mines in minesworked.
#pragma once

struct gamestate;
struct mapcell;

// The claim on the cell goes to 0: its owner's count falls once, and a mine
// worked by a group is given back (owner none). Nothing when unclaimed.
void releaseclaim(gamestate& gs, mapcell& cell);
// The player a cell's owner byte names (its farming flag taken off), or -1
// for none.
int ownerslot(const gamestate& gs, int owner);

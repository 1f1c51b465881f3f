// Regrouping and relief: the computer player's groups on a cell (or around
// a city) rebuilt into stacks of up to 10 units, one per role, and crowded
// cells relieved.
#pragma once

struct aiplayer;
struct city;
struct gamestate;

// Rebuilds the groups of the cell (c may be none) and leaves the player's
// group list in regroupedfirst and regroupedlast; the caller takes it back
// with aitakegrouplist.
void airegroup(aiplayer& ai, gamestate& gs, city* c, int level, int row, int col);
// The player's group list as the last regrouping left it.
void aitakegrouplist(aiplayer& ai, gamestate& gs);
// Moves a group off a cell with more than 9 units onto a free neighbour.
void airelievecell(aiplayer& ai, gamestate& gs, int level, int row, int col);

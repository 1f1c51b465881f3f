// Interim straight dig order from the group's cell to the target on its
// level (pairs 'x' + direction, diagonally first, 'e' one past the counted
// length), until the digging rules provide it. 0 when the first square is
// open already or the target is off the map.
#pragma once

struct gamestate;
struct unitgroup;

int standinplotdigorder(gamestate& gs, unitgroup& g, int targetrow, int targetcol);

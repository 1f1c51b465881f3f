// Sight and stealth. Each player knows each cell by a letter (knowledge.h).
// A player sees from every cell where he has a group or a city: the cell
// itself, its neighbours, the cells two away behind open neighbours, and the
// cell across a hole. Groups led by a stealthy unit are seen only by chance;
// every such chance draws the game's random generator, which battles share,
// so cells are always sighted in the same order.
#pragma once

#include <cstdint>

struct gamestate;

// The player slot nobody plays: stealth alone decides what it sees.
constexpr int nobodyslot = 6;

// Are the groups on the cell visible to the player? Draws one random
// number only for a stealthy group.
int isgroupvisible(gamestate& gs, int level, int row, int col, int player);
// Sets the player's letters for what he sees from the cell.
void revealaround(gamestate& gs, int level, int row, int col, int player);
// A human who lost units or a city on the cell: what he saw around it is
// remembered only, then his groups and cities nearby look again.
void losesight(gamestate& gs, int level, int row, int col, int player);

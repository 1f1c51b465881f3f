// The computer spell planner: the turn's spells at the computer player's
// own costs, creature orders for its cities.
#pragma once

struct aiplayer;
struct gamestate;
struct unitgroup;

void aicastspells(aiplayer& ai, gamestate& gs);
// An enemy city the group would take, kept as the teleport target
// (lastspelllevel, row, col): 1 when one was found.
int aiteleporttarget(aiplayer& ai, gamestate& gs, unitgroup& group);

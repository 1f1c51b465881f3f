// The computer spell planner: the turn's spells at the computer player's
// own costs, creature orders for its cities.
#pragma once

struct aiplayer;
struct gamestate;

void aicastspells(aiplayer& ai, gamestate& gs);

// Strikes, raids and exploration: a group's attacks on enemy groups and
// cities within reach, raids on valuable zones and the search of unknown
// ground.
#pragma once

struct aiplayer;
struct gamestate;
struct unitgroup;

void aistrikegroups(aiplayer& ai, gamestate& gs, unitgroup& group);
void aistrikecities(aiplayer& ai, gamestate& gs, unitgroup& group);
void aiexplore(aiplayer& ai, gamestate& gs, unitgroup& group);
// Idle field armies toward the most valuable zone of the preferred enemy.
void airaidzones(aiplayer& ai, gamestate& gs);
// A strike together with a second own group closing in from a free cell
// beside the target: 1 when both were given orders.
int aijointstrike(aiplayer& ai, gamestate& gs, unitgroup& group, int level, int row, int col);

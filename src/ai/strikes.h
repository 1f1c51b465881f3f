// Strikes, raids and exploration: a group's attacks on enemy groups and
// cities within reach, raids on valuable zones and the search of unknown
// ground.
#pragma once

#include <initializer_list>
#include <vector>

struct aiplayer;
struct gamestate;
struct mapcell;
struct unitgroup;

void aistrikegroups(aiplayer& ai, gamestate& gs, unitgroup& group);
void aistrikecities(aiplayer& ai, gamestate& gs, unitgroup& group);
void aiexplore(aiplayer& ai, gamestate& gs, unitgroup& group);
// Idle field armies toward the most valuable zone of the preferred enemy.
void airaidzones(aiplayer& ai, gamestate& gs);
// A strike together with a second own group closing in from a free cell
// beside the target: 1 when both were given orders.
int aijointstrike(aiplayer& ai, gamestate& gs, unitgroup& group, int level, int row, int col);
// The estimate of the units of the given groups together (at most 11, in
// the scratch group, on the side's cell and of its owner) against the cell.
float aiunitsestimate(aiplayer& ai, const std::vector<const unitgroup*>& from, const unitgroup& side,
                      mapcell& target);
float aiunitsestimate(aiplayer& ai, std::initializer_list<const unitgroup*> from, const unitgroup& side,
                      mapcell& target);

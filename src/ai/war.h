// War planning: the enemy, the muster of an army at a rally cell and its
// march on the enemy's cities.
#pragma once

struct aiplayer;
struct gamestate;
struct city;
template <class T>
struct listnode;
struct unitgroup;

// The player with the highest share of the threat scores (never itself).
int aichooseenemy(aiplayer& ai);
// Where the enemy's people are, each city weighted by its people: his
// first city when that cell is no open ground.
void aienemycentre(aiplayer& ai, const listnode<city>* first, int& level, int& row, int& col);
// Rally city, target list, muster flag, cities switched to muster builds.
void aiplanattack(aiplayer& ai, gamestate& gs, int enemy);
// At the rally cell: moves waiting mustered groups aside or ends the muster.
void aigatherarmy(aiplayer& ai, gamestate& gs, int level, int row, int col);
// Ends a muster: cities in muster production choose again.
void aiendmuster(aiplayer& ai, gamestate& gs);
// Clears muster, march, phase counter and targets.
void aiclearmission(aiplayer& ai);
// Sends a marching group toward the nearest remaining target city.
void aimarchon(aiplayer& ai, gamestate& gs, unitgroup& group);

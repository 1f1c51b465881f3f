// The computer player's decisions during its groups' moves: the answers
// runorders asks for at its fixed points (tunnelling, contact, fleeing,
// holding a city, a city taken or founded, a stopped move, the end of the
// orders), and the bookkeeping of battles and captures. Installed into the
// computer section of rulesseams.
#pragma once

#include <cstdint>

struct aiplayer;
struct city;
struct gamestate;
struct unitgroup;

bool aitunnelstep(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col);
int aicontact(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col, bool last, int spare);
bool aiflee(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col);
bool aiholdcitystep(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col, int plevel,
                    int prow, int pcol);
bool aitookcity(gamestate& gs, aiplayer& ai, unitgroup& g, city& taken);
bool aifoundedcity(gamestate& gs, aiplayer& ai, unitgroup& g, city& made);
bool aistopped(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col, bool once);
void aiordersdone(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col);
void aiattacklost(gamestate& gs, aiplayer& ai, int level, int row, int col);

// A refused dig goes on as a plain step; a hole seen; an invisible enemy
// met in a zone; a hole dug into a zone of another level.
bool aidigrefusedstep(gamestate& gs, aiplayer& ai, unitgroup& g, char direction);
void ainoteholeseen(gamestate& gs, aiplayer& ai, int level, int16_t terrain);
void aimetinvisible(gamestate& gs, aiplayer& ai, int level, int row, int col);
void aiholedug(gamestate& gs, aiplayer& ai, int level, int row, int col);

void aiattacked(gamestate& gs, aiplayer& ai, int attacker);
void aigrouplost(gamestate& gs, aiplayer& ai, const unitgroup& g);
void aicitylost(gamestate& gs, aiplayer& ai, int winner, const city& c);
void aicitywon(gamestate& gs, aiplayer& ai);

// The settlers a new city gets: the first city above 70 people that has
// not shipped this turn sends 30, else the first above 25 half its people.
void aisendsettlers(gamestate& gs, int p, city& made);

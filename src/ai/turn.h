// The computer player's turn: its steps inside the turn rules' start of
// turn, in the order they run there (installed into rulesseams by
// aiseams.cpp). Each step is one function, named for what it does; the
// rules call them only for a computer player, except the two records every
// computer keeps of every player (aiwatchpopulation, aiwatchresearch).
#pragma once

#include <cstdint>

struct aiplayer;
struct city;
struct gamestate;
struct unitgroup;

// 1. Opening: mines worked, single-human flag, try counters, released mines,
// the turn's scratch values.
void aiturnopening(gamestate& gs, int p, aiplayer& ai);
// 2. Metal copies for the build choices, no front city yet.
void aibeforecitypass(gamestate& gs, int p, aiplayer& ai);
// 3. A city without a build chooses one, and may ship to a front city.
void aifirstcitypass(gamestate& gs, int p, aiplayer& ai, city& c);
// 4. Every computer's record of player p: population and food.
void aiwatchpopulation(gamestate& gs, int p, int32_t total);
// 5. The labour pool, the mines worked, the workforce again.
void aiassignworkers(gamestate& gs, int p, aiplayer& ai);
// 6.1 A fresh breakthrough: a new research plan.
void aibreakthrough(gamestate& gs, int p, aiplayer& ai);
// 6.2-6.5 After a city's finished unit: gathering, regrouping, relief.
void aisecondcitypass(gamestate& gs, int p, aiplayer& ai, city& c);
// 7. Army shares, assessment, spells, phase counters, the attack plan,
// city shares and creatures.
void aiafterbuilds(gamestate& gs, int p, aiplayer& ai);
// 8. Stacks in the field.
void aibeforegroups(gamestate& gs, int p, aiplayer& ai);
// 9. One group's decisions before its standing orders run.
void aigroupturn(gamestate& gs, int p, aiplayer& ai, unitgroup& g, int32_t average);
// 10. After the group pass: orders again, joint strikes, raids, seizing.
void aiaftergroups(gamestate& gs, int p, aiplayer& ai);
// 11. Every computer's record of player p: research levels and metal.
void aiwatchresearch(gamestate& gs, int p);
// 12. One-turn tasks end.
void aiturnclosing(gamestate& gs, int p, aiplayer& ai);

// Army shares of every player (units outside cities / all their units).
void aiarmyshares(aiplayer& ai, gamestate& gs);
// Whether step 3 asks for a build this turn.
bool aichoosesbuildnow(const aiplayer& ai, const gamestate& gs);

// Upper bounds of the turn's restarting walks (a run past them is a fault).
constexpr int aiwalklimit = 100000;

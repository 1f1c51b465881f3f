// Cities: seizing empty or beatable cities, grabbing resources, the danger
// to a city, holding a city just left, and the front city that receives
// new units.
#pragma once

struct aiplayer;
struct city;
struct gamestate;
struct unitgroup;

void aiseizecities(aiplayer& ai, gamestate& gs, unitgroup& group);
void aigrabresources(aiplayer& ai, gamestate& gs);
// Non-zero when enemies near would beat the city's garrison.
int aicityindanger(aiplayer& ai, gamestate& gs, city& c);
// 1 when the group was taken over for the city it just left.
int aiholdcity(aiplayer& ai, gamestate& gs, int level, int row, int col, unitgroup& group, int plevel,
               int prow, int pcol);
// The own city that receives the given city's new units, or none.
city* aichoosefrontcity(aiplayer& ai, gamestate& gs, city& c);
// Forgets the counts the front-city search took this turn.
void aiforgetfrontcounts(const aiplayer& ai);

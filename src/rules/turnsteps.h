// The steps of the start of turn that live in their own files, called in
// order by startofturn (startofturn.cpp). P is always the current player.
#pragma once

#include <cstdint>

struct gamestate;
struct groupmember;
struct unitgroup;
struct aiplayer;

// Shipments (arrivals.cpp).
void deliverpopshipments(gamestate& gs);
void deliverunitshipments(gamestate& gs);
// Places a new unit of P's on the cell or, when it is full, on the first
// cell of the 3 x 3 block around it that takes it; none when no cell
// does. The computer's rally-cell test applies when ai is given.
unitgroup* placeunit(gamestate& gs, int level, int row, int col, const groupmember& unit, aiplayer* ai);

// City passes (citypasses.cpp). The first returns P's running population
// total and counts his cities into n.
int32_t firstcitypass(gamestate& gs, int32_t& n);
// Food eaten by P's people (cities x average); a shortfall empties the
// stock and gives the factor that starves every city, else 1.
float eatfood(gamestate& gs, int32_t cities, int32_t average);
void secondcitypass(gamestate& gs, float starvation);

// Groups (grouppass.cpp).
void magicupkeep(gamestate& gs);
void recovergroups(gamestate& gs, int32_t average);
// A member's greatest hit points from its items.
int16_t maxhitpoints(const gamestate& gs, const groupmember& m);
// A member's moves from its items.
uint8_t itemmoves(const gamestate& gs, const groupmember& m);

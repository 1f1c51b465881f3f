// Founding a city by order: the letter 'b' takes five calls of runorders
// (one a turn), the checks run on every call, and on the last the city is
// founded on the group's cell for the current player.
#pragma once

struct gamestate;
struct unitgroup;
struct city;

constexpr int foundingcalls = 5;
constexpr int cityspacing = 3;  // no other city within 3 rows and columns

// May the group go on founding a city on its cell? A city within 3 cells,
// a cell that is not floor or farmland or lies in a city's area, and for a
// computer player another group about to found nearby (off its row and
// column) refuse.
bool canfoundcity(gamestate& gs, const unitgroup& g);
// The city on the group's cell for the current player, its size picture
// and its area; the group's orders are freed.
city* foundcityhere(gamestate& gs, unitgroup& g);

// The allocation shares of a player's realm: each city's four shares
// (production, research, city level, magic) averaged by population. The
// main screen's sliders show them; they are stored as the player's own
// shares after every change and at the start of each turn.
#pragma once

struct gamestate;
struct city;
struct mainsliders;
struct dialog;

// The population-weighted averages of player p's city shares. False, with
// out untouched, when p has no city (or no people in them).
bool cityshareaverages(const gamestate& gs, int p, float out[4]);
// The averages of the current player into shares and his player record;
// without a city both keep the player's stored shares.
void averageshares(gamestate& gs, float shares[4]);
// Averages the current player's shares, stores them, and sets the four
// sliders from them (value x 100, a negative average as 0) with his slider
// locks; a human player's sliders are drawn. The sliders may be null (not
// loaded): then only the shares change.
void averagesliders(gamestate& gs, mainsliders* sliders, float shares[4]);
// A city's four shares and locks, in slider order.
float* citysharefield(city& c, int k);
unsigned char* citylockfield(city& c, int k);
// The four share bars of a dialog in their colours: production red,
// research blue, city level green, magic rose.
void coloursharebars(dialog& d);

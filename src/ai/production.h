// The production choice: what a computer player's idle city is for (its
// build mode: garrison, attack army, field army, explorer, worker, muster)
// and the unit it builds, designed from the player's metal, research and
// its race's liking for melee or ranged arms. The city is set to build
// through setcitybuild, as the unit designer does for a human.
#pragma once

struct aiplayer;
struct city;
struct gamestate;

// Sets the city's build (or leaves it empty), maybe its build mode, shares
// and ships flag; lowers the metal copies of the turn by what it spends.
void aichoosebuild(aiplayer& ai, gamestate& gs, city& c);

// The presets: build mode (not the muster's) and the first seven weights.
void aipresetgarrison(aiplayer& ai, city& c);
void aipresetarmy(aiplayer& ai, city& c);
void aipresetfield(aiplayer& ai, city& c);
void aipresetmuster(aiplayer& ai, city& c);

// The cost factor of the player's difficulty (dwarves pay three quarters).
float aicostfactor(const aiplayer& ai);
// How many digging units the player wants at most.
int aiworkercap(const aiplayer& ai);

// The unit designed for the city with the current weights: slots and the
// scores of the best of each kind (0 when none scored above 0).
struct aidesign {
    int weapon = 0, armour = 0, mount = 0, crew = 0;
    float weaponscore = 0, armourscore = 0, mountscore = 0, crewscore = 0;
};
aidesign aiscoreitems(aiplayer& ai, const city& c);

// Attacks and their outcome. When a step of runorders enters a cell held by
// another player's groups, applybattle has combat fight the battle (shown on
// the battle screen or silent) and applies the outcome to the world: the
// fallen groups are removed, a surviving attacker pays moves, the metal of
// the fallen goes to the winner. When the attacker then moves onto another
// player's city, capturecity hands it over with a share of the loser's
// stocks and a smaller population.
#pragma once

struct gamestate;
struct unitgroup;
struct battle;
struct city;

enum battleresult : int {
    attackergone = 0,  // the attacking group fell (and is freed)
    cellwon = 1,       // the attacker lives and the cell is empty
    cellheld = 3,      // the attacker lives and the cell still holds groups
};

// The defence factor of a cell: 1.0, and 0.01 more per city level when it
// is a city of the defender.
float defencefactor(gamestate& gs, int level, int row, int col, int defender);
// The battle of the current player's group on the origin against the groups
// on the target.
battleresult applybattle(gamestate& gs, unitgroup& g, int tlevel, int trow, int tcol, int olevel, int orow,
                         int ocol, float factor);
// The selected group has just moved onto the selected cell, another
// player's city: the city becomes the current player's. Returns the new
// city.
city* capturecity(gamestate& gs);
// A city's cell about to change, noted for a watcher's replay as he knew
// it (the cell's picture and code, the owner).
void recordcitychange(gamestate& gs, int watcher, int level, int row, int col, int owner);
// Salvage and shares of the loser's stocks, as the capture gives them: the
// capturer gets 3/4 of the loser's share P / T of each stock, the loser
// keeps the rest (nothing moves when his cities hold nobody).
struct stockshare {
    int capturer, loser;
};
stockshare sharestock(int capturer, int loser, float p, float t);

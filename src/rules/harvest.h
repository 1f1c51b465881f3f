// The turn's food and metal: farmed cells and cities feed the player, worked
// mines pay their metal, and exhausted mines turn to floor.
#pragma once

struct gamestate;

// Mine output a turn by grade (0 poor, 1 medium, 2 rich).
int mineoutput(int grade);
// Food of a city cell and of a farmed cell (terrain 1, 11-13) for a cave
// living level.
int cityfood(int cavelevel);
int farmfood(int terrain, int cavelevel);
// The harvest of the current player over the whole map.
void gatherfoodandmetal(gamestate& gs);

// The mine command's rule: a player starts or stops working an opened mine
// inside his city area with his cities' workers. Each worked mine takes 35
// of them; a mine worked by engineers (claim 2) can only be stopped here.
// The pick of the cell is the screen's (the shell's mine command).
#pragma once

#include <cstdint>

struct gamestate;

enum class minechoice {
    notyours,  // "Mine must be under your control": pick again
    notamine,  // "Target must be mined metal": pick again
    toomany,   // "Too many mines working": the command ends
    started,   // claim 1, one more mine worked
    stopped,   // the claim given up
};

// Starts or stops the mine on the cell for the current player with so many
// free workers; fewer than 35 start no mine at all.
minechoice choosemine(gamestate& gs, int level, int row, int col, int32_t freeworkers);
// The warning of a refusal, none for the others.
const char* minerefusal(minechoice c);

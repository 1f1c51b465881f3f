// Whose knowledge the map is drawn with, and when nothing may be drawn.
#pragma once

#include <cstdint>

#include "world/gamestate.h"

// Several humans watch a computer turn only as a replay: nothing of it is
// drawn live.
bool hiddencomputerturn(const gamestate& gs);
// The player whose knowledge the map shows: the current player, or while a
// computer turn is shown live, the human who sees the moving group.
int viewingplayer(const gamestate& gs);
bool ishumanplayer(const gamestate& gs, int p);
int raceof(const gamestate& gs, int p);
// The knowledge letter of a cell for a player ('n' for a slot out of range).
uint8_t knownby(const mapcell& cell, int p);
inline bool showsground(uint8_t letter) { return letter == 'c' || letter == 'm' || letter == 'g'; }
inline bool showsunits(uint8_t letter) { return letter == 'c' || letter == 'g' || letter == 'h'; }

// Swaps the current player for the viewing one while it lives.
class viewerswap {
public:
    explicit viewerswap(gamestate& gs) : gs_(gs), saved_(gs.curplayer) {
        gs.curplayer = int16_t(viewingplayer(gs));
    }
    ~viewerswap() { gs_.curplayer = saved_; }
    viewerswap(const viewerswap&) = delete;
    viewerswap& operator=(const viewerswap&) = delete;

private:
    gamestate& gs_;
    int16_t saved_;
};

// Hides the cursor while it lives.
class cursorhidden {
public:
    cursorhidden();
    ~cursorhidden();
    cursorhidden(const cursorhidden&) = delete;
    cursorhidden& operator=(const cursorhidden&) = delete;
};

/*
 * Sets up a ready-made siege by rewriting the game state for each human player in turn. For one
 * human, rivalof picks the opponent, keeponlyfirstcity cuts him down to one city, guard garrisons
 * it and besiege puts the human's group next to it. The units are placed with curplayer set to
 * their owner, so givetestsiege saves that field first and puts it back at the end.
 */
#include "shell/testsiege.h"

#include "shell/testarmy.h"
#include "world/city.h"
#include "world/gamestate.h"

namespace {

int rivalof(const gamestate& gs, int p) {
    for (int q = 0; q < gs.nplayers; ++q)
        if (q != p && gs.players[q].alive && gs.cityhead[q]) return q;
    return -1;
}

// The rival keeps his first city alone, so that its fall ends him.
void keeponlyfirstcity(gamestate& gs, int rival) {
    while (gs.cityhead[rival]->next) destroycity(gs, gs.cityhead[rival]->next->object.get(), rival);
}

void guard(gamestate& gs, const city& c, int rival) {
    // A group already standing in the city stays as its garrison, whatever its size.
    if (gs.map[c.level][c.row][c.col].grouplist) return;
    gs.curplayer = int16_t(rival);
    placespeargroup(gs, c.level, c.row, c.col, gs.players[rival].race, testsiegeguards);
}

// The first open, empty neighbour of the city, row by row.
bool besiege(gamestate& gs, const city& c, int p) {
    for (int r = c.row - 1; r <= c.row + 1; ++r)
        for (int col = c.col - 1; col <= c.col + 1; ++col) {
            if (!onmap(c.level, r, col)) continue;
            const mapcell& cell = gs.map[c.level][r][col];
            // The terrain test also skips the centre cell, which is the city itself.
            if (cell.terrain == terraincity || !cellisopen(cell.terrain) || cell.grouplist) continue;
            gs.curplayer = int16_t(p);
            placespeargroup(gs, c.level, r, col, gs.players[p].race, testsiegeunits);
            return true;
        }
    return false;
}

}  // namespace

void givetestsiege(gamestate& gs) {
    const int keep = gs.curplayer;
    for (int p = 0; p < gs.nplayers; ++p) {
        if (!gs.players[p].human) continue;
        const int rival = rivalof(gs, p);
        if (rival < 0) continue;
        keeponlyfirstcity(gs, rival);
        const city& c = *gs.cityhead[rival]->object;
        guard(gs, c, rival);
        besiege(gs, c, p);
    }
    gs.curplayer = int16_t(keep);
}

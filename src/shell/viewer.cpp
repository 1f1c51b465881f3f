/*
 * Answers whose knowledge and turn the map drawing follows, from the current player, the viewer
 * and the singlehuman and showmoves settings.
 */
#include "shell/viewer.h"

#include "platform/mouse.h"

bool hiddencomputerturn(const gamestate& gs) {
    return !gs.singlehuman && gs.showmoves && iscomputer(gs, gs.curplayer);
}

int viewingplayer(const gamestate& gs) {
    if (iscomputer(gs, gs.curplayer) && (gs.singlehuman || !gs.showmoves)) return gs.viewer;
    return gs.curplayer;
}

bool ishumanplayer(const gamestate& gs, int p) {
    // Mended: the extra side (numbered nplayers) is flagged human but is
    // nobody at the screen.
    return gs.players && p >= 0 && p < gs.nplayers && gs.players[p].human != 0;
}

int raceof(const gamestate& gs, int p) {
    // Unlike ishumanplayer, this lets p == nplayers through, because the extra side has a player
    // record too.
    if (!gs.players || p < 0 || p > gs.nplayers) return 8;
    return gs.players[p].race;
}

uint8_t knownby(const mapcell& cell, int p) {
    if (p < 0 || p >= 5) return 'n';
    return cell.known[p];
}

cursorhidden::cursorhidden() { cursoroff(); }
cursorhidden::~cursorhidden() { cursoron(); }

#include "shell/commandseams.h"

#include <algorithm>
#include <cstdio>

#include "platform/sound.h"
#include "platform/warnbox.h"
#include "shell/infopanel.h"
#include "toolkit/music.h"
#include "shell/maploops.h"
#include "shell/minimap.h"
#include "shell/mapview.h"
#include "rules/startofturn.h"
#include "world/gamestate.h"

void notavailable() {
    playsfx(2);
    warnbox("Not available yet");  // temporary, until the command is built
}

void gamemusictick() { musictick(cdplayer); }

int nextplayerafter(const gamestate& gs, int p, int& wraps) {
    wraps = 0;
    if (!gs.players || gs.nplayers <= 0) return -1;
    int q = p;
    for (int step = 0; step < gs.nplayers; ++step) {
        ++q;
        if (q >= gs.nplayers) q = 0, ++wraps;
        const player& pl = gs.players[q];
        if (pl.alive && pl.human) return q;
    }
    return -1;
}


void interimendturn(gamestate& gs, mousestate&) {
    int wraps = 0;
    int next = nextplayerafter(gs, gs.curplayer, wraps);
    if (next < 0) return;  // no living human: the end of the game is not built yet
    const bool humanbefore = gs.curplayer >= 0 && gs.curplayer < playerslots && gs.players[gs.curplayer].human;
    if (humanbefore) {
        gs.savedviewlevel[gs.curplayer] = gs.viewlevel;
        gs.savedviewrow[gs.curplayer] = gs.viewrow;
        gs.savedviewcol[gs.curplayer] = gs.viewcol;
    }
    gs.turn += wraps;
    gs.curplayer = int16_t(next);
    endselection(gs);
    gs.selgroup = nullptr;
    gs.cityselected = 0;
    takesavedview(gs);
    setviewlevel(gs, gs.viewlevel);
    drawviewframe(gs, gs.viewcol, gs.viewrow);
    // A game that opened on a computer's turn has not shown the panel yet.
    if (gs.info && !humanbefore) {
        showdialog(gs.info->base);
        showinfopanel(*gs.info);
    } else if (gs.info) {
        drawinfopanel(*gs.info);
    }
    int humans = 0;
    for (int p = 0; p < gs.nplayers; ++p) humans += gs.players[p].human;
    if (humans > 1) {
        char line[64];
        std::snprintf(line, sizeof line, "%s, your turn", gs.players[next].name);
        warnbox(line);
    }
}

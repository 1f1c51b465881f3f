#include "shell/endturn.h"

#include <algorithm>
#include <cstdio>

#include "gamedialogs/shareaverages.h"
#include "platform/endpicture.h"
#include "platform/unitfigure.h"
#include "platform/warnbox.h"
#include "rules/endturnchecks.h"
#include "rules/mapkeys.h"
#include "rules/replay.h"
#include "rules/rulesseams.h"
#include "rules/startofturn.h"
#include "rules/workforce.h"
#include "shell/autosave.h"
#include "shell/floorgrid.h"
#include "shell/gameframe.h"
#include "shell/infopanel.h"
#include "shell/mainview.h"
#include "shell/rulesscreen.h"
#include "toolkit/cdpanel.h"
#include "toolkit/music.h"


int livingcount(const gamestate& gs) {
    int n = 0;
    for (int p = 0; p < gs.nplayers; ++p) n += gs.players[p].alive != 0;
    return n;
}

bool anyhumanalive(const gamestate& gs) {
    for (int p = 0; p < gs.nplayers; ++p)
        if (gs.players[p].human && gs.players[p].alive) return true;
    return false;
}

int highestliving(const gamestate& gs) {
    for (int p = gs.nplayers - 1; p >= 0; --p)
        if (gs.players[p].alive) return p;
    return -1;
}

namespace {

void drawinfo(gamestate& gs) {
    if (gs.info) drawinfopanel(*gs.info);
}

// 1-3.
void closeturn(gameframe& fr) {
    gamestate& gs = fr.gs;
    if (gs.curplayer == highestliving(gs)) autosavegame(fr);
    endturnchecks(gs, 1);
    if (!gs.singlehuman) drawmainpanel(gs);
}

// 4.
void passtonext(gamestate& gs) {
    if (++gs.curplayer >= gs.nplayers) {
        gs.curplayer = 0;
        ++gs.turn;
    }
}

// 5, 6.
void announce(gamestate& gs) {
    const player& pl = gs.players[gs.curplayer];
    if (pl.human && (pl.alive || pl.toldeliminated)) {
        // Several humans as the game began: a computer player that lost its
        // last city is flagged human, which must not start naming players.
        if (!gs.singlehuman) warnbox(pl.name);
        // Not on turn 1 alone: with several humans the main panel was drawn
        // again at the end of the turn, which took the panel's own picture.
        if ((gs.turn == 1 || !gs.singlehuman) && gs.info) {
            showdialog(gs.info->base);
            showinfopanel(*gs.info);
        }
    }
    if (pl.race >= 0 && pl.race < figureraces) magictier[pl.race] = uint8_t(highestmagiclevel(gs, gs.curplayer));
}

// 7, 8 and the accepted surrender: the end screens.
bool gameover(gamestate& gs) {
    if (!anyhumanalive(gs)) {
        playmusic(cdplayer, 6);
        showdefeat();
        return true;
    }
    if (livingcount(gs) == 1) {
        playmusic(cdplayer, 5);
        for (int p = 0; p < gs.nplayers; ++p)
            if (gs.players[p].alive) showvictory(gs.players[p].race);
        return true;
    }
    return false;
}

// 9: an eliminated human is told once and sees what ended him.
void tellwarisover(gamestate& gs) {
    player& pl = gs.players[gs.curplayer];
    if (!pl.toldeliminated) return;
    warnbox("For you, the war is over");
    takesavedview(gs);
    makefloorgrid(gs.floorseed[gs.viewlevel]);
    char label[8];
    std::snprintf(label, sizeof label, "%d", gs.viewlevel + 1);
    writemainlabel(gs, 0, label);
    replayturn(gs);
    pl.toldeliminated = 0;
}

// 11: the player's shares are his cities' shares weighted by their people
// (a player without people keeps his own); the sliders show them with his
// locks.
void averageshares(gameframe& fr) { averagesliders(fr.gs, &fr.sliders, fr.loop.shares); }

// 10-12.
void beginturn(gameframe& fr) {
    gamestate& gs = fr.gs;
    fr.loop.acting = gs.curplayer;
    fr.loop.groupcycle = fr.loop.citycycle = 0;
    averageshares(fr);
    if (gs.players[gs.curplayer].human) {
        computeworkforce(gs);
        drawinfo(gs);
    }
    mapcommand(gs, 'n');
}

// 13: after a computer's turn, with a single human, the computers may give
// up; a refusal is final.
bool surrenderaccepted(gameframe& fr) {
    gamestate& gs = fr.gs;
    if (!gs.singlehuman || gs.surrender || !rulesseams.testsurrender || !rulesseams.testsurrender(gs))
        return false;
    if (!askgamequestion(gs, 2)) {
        gs.surrender = 1;
        return false;
    }
    playmusic(cdplayer, 5);
    for (int p = 0; p < gs.nplayers; ++p)
        if (gs.players[p].human && gs.players[p].alive) showvictory(gs.players[p].race);
    return true;
}

}  // namespace

bool endturn(gameframe& fr) {
    gamestate& gs = fr.gs;
    if (!gs.players || gs.nplayers <= 0) return false;
    for (;;) {
        closeturn(fr);
        for (;;) {
            passtonext(gs);
            announce(gs);
            if (gameover(gs)) return false;
            if (gs.players[gs.curplayer].alive) break;
            tellwarisover(gs);
        }
        beginturn(fr);
        if (gs.players[fr.loop.acting].human) return true;
        if (surrenderaccepted(fr)) return false;
    }
}

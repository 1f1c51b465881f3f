#include "shell/mainloop.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "shell/cellanim.h"
#include "rules/mapkeys.h"
#include "shell/commandseams.h"
#include "shell/dispatch.h"
#include "shell/endturn.h"
#include "shell/floorgrid.h"
#include "shell/infopanel.h"
#include "shell/inputzones.h"
#include "shell/mainview.h"
#include "shell/mapunits.h"
#include "shell/mapview.h"
#include "shell/minimap.h"
#include "shell/newgame.h"
#include "shell/savecommands.h"
#include "shell/shutdown.h"
#include "shell/startmenu.h"
#include "shell/viewer.h"
#include "toolkit/fdgload.h"

namespace {

bool humanalive(const gamestate& gs) {
    const player& p = gs.players[gs.curplayer];
    return p.human && p.alive;
}

// A new game's first start of turn. When player 0 is a computer that was
// his whole turn: the screen is put up and the turns go on to the first
// human's. false when the game ended on the way.
bool firstturn(gameframe& fr) {
    gamestate& gs = fr.gs;
    cursoroff();
    mapcommand(gs, 'n');
    cursoron();
    if (gs.players[0].human) {
        player& p = gs.players[0];
        p.shareproduction = p.shareresearch = p.sharelevel = p.sharemagic = 0.25f;
        return true;
    }
    trackmouse();
    snapmouse(fr.mouse);
    fr.loop.command = viewinput(gs, fr.mouse);
    if (hiddendraw) endhiddendraw();
    fr.loop.shownpage = shownpage;
    if (gs.singlehuman) gs.showmoves = 0;
    return endturn(fr);
}

}  // namespace

// The sliders at the start of the game: the shares set, the player's
// locks, drawn for a human.
void startsliders(gameframe& fr) {
    gamestate& gs = fr.gs;
    mainsliders& s = fr.sliders;
    for (int k = 0; k < 4 && size_t(k) < s.base.bars.size(); ++k) {
        bar& b = s.base.bars[size_t(k)];
        setbarvalue(b, fr.loop.shares[k] * 100.0f);
        readbar(b);
        b.locked = gs.sliderlock[k][std::clamp<int>(gs.curplayer, 0, 4)];
    }
    if (gs.players[gs.curplayer].human) drawmainsliders(s);
}

void preparemainloop(gameframe& fr) {
    gamestate& gs = fr.gs;
    if (humanalive(gs)) {
        makefloorgrid(gs.floorseed[gs.viewlevel]);
        writelevellabel(gs);
        drawterrain(gs);
        drawlevelmaps(gs);
        drawminimap(gs);
        drawviewframe(gs, gs.viewcol, gs.viewrow);
        drawunits(gs);
    }
    if (hiddendraw) endhiddendraw();
    fr.loop.shownpage = shownpage;
    if (gs.singlehuman) gs.showmoves = 0;
}

void playgame(gameframe& fr, bool newone) {
    gamestate& gs = fr.gs;
    loopvalues& lv = fr.loop;
    clearselection(gs);
    playsfx(0);
    beginhiddendraw();
    writegamepalette();
    drawmainpanel(gs);
    lv.groupcycle = lv.citycycle = 0;
    for (auto& p : lv.metalpos) p[0] = p[1] = p[2] = 0;
    if (gs.info) {
        loadfdg(gs.info->base);
        const player& first = gs.players[gs.curplayer];
        if (first.human && (first.alive || first.toldeliminated)) {
            showdialog(gs.info->base);
            showinfopanel(*gs.info);
        }
    }
    // A new game starts with even shares; a loaded one has its player's
    // (takeloadedgame).
    if (newone)
        for (int i = 0; i < 4; ++i) lv.shares[i] = 0.25f;
    loadmainsliders(fr.sliders);
    bool goeson = true;
    if (newone) goeson = firstturn(fr);
    if (gs.info) drawinfopanel(*gs.info);
    startsliders(fr);
    preparemainloop(fr);
    lv.running = goeson;
    machine::holdclose(true);  // closing the window saves the game first
    while (lv.running) mainpass(fr);
    machine::holdclose(false);
    if (gs.info) {
        hidedialog(gs.info->base);
        closedialog(gs.info->base);
    }
    closedialog(fr.sliders.base);
    resetgamestate(gs);
    clearselection(gs);
}

void mainpass(gameframe& fr) {
    gamestate& gs = fr.gs;
    loopvalues& lv = fr.loop;
    machine::idle();
    // The window was closed during the game: it leaves as the file dialog's
    // quit does, the game autosaved first, and the program ends. Between
    // two passes nothing of a turn is half done.
    if (machine::closerequested()) {
        if (autosaveandleave(fr)) quitgame();
        machine::holdclose(false);  // the player stays: the close is forgotten
        machine::holdclose(true);
    }
    if (shownpage != lv.shownpage) {
        beginhiddendraw();
        writegamepalette();
        endhiddendraw();
    }
    trackmouse();
    snapmouse(fr.mouse);
    lv.command = viewinput(gs, fr.mouse);
    const mousestate& m = fr.mouse;
    bool inwindow = m.x >= 10 && m.x <= 370 && m.y >= 10 && m.y <= 370;
    if (!inwindow) showpointer();
    else if (gs.selgroup && gs.players[gs.curplayer].human) showwaitcursor(1);
    idleanims();
    gamemusictick();
    if (ambienttimer >= 0 && timerdone(ambienttimer)) playambient();
    if (keywaiting()) {
        lv.acting = gs.curplayer;
        uint8_t key = getkey();
        if (!handlekey(fr, key, false)) {
            mapkey(fr, key);
            dispatchcode(fr, lv.command);
        }
        return;
    }
    dispatchcode(fr, lv.command);
}

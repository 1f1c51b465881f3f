/*
 * Moves the game between its running state and the save slots. A load goes through loadgamefile
 * and, if that succeeds, through takeloadedgame, which brings the loop's values and the selection
 * in line with the new state. Loads from the start menu then enter playgame, while a load during
 * play rebuilds the screen and carries on in the running loop.
 */
#include "shell/savecommands.h"

#include "platform/fastrandom.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/warnbox.h"
#include "rules/pathgrid.h"
#include "rules/workforce.h"
#include "shell/dispatch.h"
#include "shell/gameframe.h"
#include "shell/infopanel.h"
#include "shell/mainloop.h"
#include "shell/mapviewseams.h"
#include "shell/newgame.h"
#include "shell/startmenu.h"
#include "toolkit/loopmouse.h"
#include "toolkit/questions.h"

namespace {

// Slot into the empty game state of the start menu; told when refused.
bool loadfrommenu(gameframe& fr, int slot) {
    saveresult r = loadgamefile(fr.gs, slot, fr.loader.effects);
    if (!r.ok) {
        warnbox(r.message.c_str());
        return false;
    }
    takeloadedgame(fr);
    return true;
}

// The file dialog's restore: the running game is replaced only when the
// slot is sound; otherwise it goes on as it was.
void loadintogame(gameframe& fr, int slot) {
    gamestate& gs = fr.gs;
    saveresult r = loadgamefile(gs, slot, fr.loader.effects);
    if (!r.ok) {
        warnbox(r.message.c_str());
        return;
    }
    takeloadedgame(fr);
    loopvalues& lv = fr.loop;
    // These positions were counted in the game just replaced, so they start over.
    lv.groupcycle = lv.citycycle = 0;
    for (auto& p : lv.metalpos) p[0] = p[1] = p[2] = 0;
    // takeloadedgame does not work out the workforce, so it is done here before the panel is
    // drawn.
    computeworkforce(gs);
    beginhiddendraw();
    startsliders(fr);
    if (gs.info) {
        const player& pl = gs.players[gs.curplayer];
        // The panel is hidden for a computer player, and for a human who is out of the game but
        // has not been told yet.
        if (pl.human && (pl.alive || pl.toldeliminated)) {
            showdialog(gs.info->base);
            showinfopanel(*gs.info);
        } else {
            hidedialog(gs.info->base);
        }
    }
    preparemainloop(fr);
}

// Quit to the start menu.
void quitgame(gameframe& fr) {
    // Only the flag is cleared, so filecommand still returns in the normal way.
    if (autosaveandleave(fr)) fr.loop.running = false;
}

}  // namespace

void takeloadedgame(gameframe& fr) {
    gamestate& gs = fr.gs;
    loopvalues& lv = fr.loop;
    lv.acting = gs.curplayer;
    // The path grid holds one player's knowledge, so it is marked for whoever is current in the
    // loaded game.
    if (gs.paths) markknownpaths(*gs.paths, gs.map, gs.curplayer);
    const player& p = gs.players[gs.curplayer];
    lv.shares[0] = p.shareproduction;
    lv.shares[1] = p.shareresearch;
    lv.shares[2] = p.sharelevel;
    lv.shares[3] = p.sharemagic;
    // The game's options come with it; music and sound stay as set.
    if (mapviewseams.hidestackpanel) mapviewseams.hidestackpanel(gs);
    gs.selgroup = nullptr;
}

bool autosaveandleave(gameframe& fr) {
    // The question comes up only when the save fails. Passing false keeps writeautosave's own
    // warning from appearing before it.
    return writeautosave(fr, false) || askyesno(fr.mouse, "The game could not be saved.", "Leave anyway?");
}

bool writeautosave(gameframe& fr, bool warn) {
    saveresult r = savegamefile(fr.gs, fr.autosavename, autosaveslot);
    if (!r.ok && warn) warnbox(r.message.c_str());
    return r.ok;
}

void continuegame(gameframe& fr) {
    if (loadfrommenu(fr, autosaveslot)) playgame(fr, false);
}

void restoregame(gameframe& fr) {
    cursoroff();
    openfullscreen(fr.restore.base);
    cursoron();
    runrestoredlg(fr.restore);
    waitbuttonsup(fr.mouse);
    closedialog(fr.restore.base);
    writegamepalette();
    // The dialog is closed and the palette written before the load, so a warning or the game
    // itself meets a restored screen. Any result but 'r' goes back to the menu.
    if (fr.restore.result == 'r' && loadfrommenu(fr, fr.restore.slot)) playgame(fr, false);
}

void filecommand(gameframe& fr) {
    gamestate& gs = fr.gs;
    deselect(gs);
    openfullscreen(fr.files.base);
    runfiledlg(fr.files);
    waitbuttonsup(fr.mouse);
    closedialog(fr.files.base);
    writegamepalette();
    if (ambienttimer >= 0) setperiod(ambienttimer, 480 + fastrandom(5000));
    // The file dialog is closed by now, which matters for a load, as that redraws the main screen.
    // Other results change nothing.
    switch (fr.files.result) {
    case 'r': loadintogame(fr, fr.files.slot); break;
    case 'q': quitgame(fr); break;
    case 's': {
        saveresult r = savegamefile(gs, fr.files.description, fr.files.slot);
        if (!r.ok) warnbox(r.message.c_str());
        break;
    }
    default: break;
    }
}

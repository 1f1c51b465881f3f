/*
 * Shows a fresh research breakthrough to the current player and waits for it to be dismissed.
 * breakthroughnotice looks up the player's research, opens the dialog, hands it to runtechdlg and
 * takes it down again. runtechdlg writes the text from techlines once, then polls keys and mouse
 * until the notice is closed. The dialog has to be loaded before runtechdlg runs, since that
 * writes into its first label.
 */
#include "gamedialogs/techdlg.h"

#include "gamedialogs/buttonpass.h"
#include "gamedialogs/researchnames.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/sound.h"
#include "toolkit/fdgload.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"
#include "world/research.h"

namespace {

// A player without a research record gives null too, so callers test the pointer.
research* currentresearch(gamestate* gs) {
    // Mended: the extra side (numbered nplayers) has no turn and no notice.
    if (!gs || !gs->players || gs->curplayer < 0 || gs->curplayer >= gs->nplayers) return nullptr;
    return gs->players[gs->curplayer].researchrecord.get();
}

}  // namespace

void maketechdlg(techdlg& t) { makedialog(t.base); }

void inittechdlg(techdlg& t, const char* layout, mousestate* mouse, gamestate* gs) {
    initdialog(t.base, layout, mouse);
    t.gs = gs;
}

void resettechdlg(techdlg& t) { t.base.eventkind = eventnone; }

int32_t handletechdlg(techdlg& t, uint8_t key) {
    dialog& d = t.base;
    if (key) {
        d.eventkind = eventbutton;
        if (key == 27 || key == 'c' || key == 'C') d.command = 1;
    }
    return d.eventkind == eventbutton && d.command == 1 ? 0 : 5;
}

std::string techlines(const research& r) {
    if (r.fresh < 1 || r.fresh > 7) return {};
    // fresh counts from 1 while the line table and the levels count from 0: a fresh value of 3
    // reads entry 2 of both.
    const int area = r.fresh - 1;
    std::string text = "A maniacal scientist screams in triumph\n";
    text += researchbreakthroughlines[area];
    text += "\nMastery: " + paddedlevelname(area, r.levels[area]);
    return text;
}

void runtechdlg(techdlg& t) {
    dialog& d = t.base;
    playsfx(21);
    research* r = currentresearch(t.gs);
    if (r && !d.labels.empty()) {
        pickfont(1);
        writelabellines(d.labels[0], techlines(*r).c_str(), 14);
    }
    d.eventkind = eventnone;
    buttonarms arms;
    for (;;) {
        // Only the music: the notice opens as the start of turn moves the
        // view, and the map's cell animations would draw over it.
        if (dialogidle.music) dialogidle.music();
        if (keywaiting()) {
            uint8_t k = getkey();
            machine::journal("notice took a key");
            if (k == 27 || k == 'c' || k == 'C') {
                handletechdlg(t, k);
                return;
            }
        }
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        // Cleared on each turn of the loop, so an event found below comes from this pass of the
        // buttons.
        d.eventkind = eventnone;
        buttonpass(d, arms, [](int, bool) { return false; });
        if (d.eventkind != eventnone && handletechdlg(t, 0) == 0) return;
        machine::idle();
    }
}

void breakthroughnotice(gamestate& gs) {
    research* r = currentresearch(&gs);
    // A fresh value outside the seven areas has no text: no notice.
    if (!gs.tech || !r || r->fresh < 1 || r->fresh > 7) return;
    techdlg& t = *gs.tech;
    loadfdg(t.base);
    showdialog(t.base);
    runtechdlg(t);
    // A key can close the notice while a mouse button is down, so its release is waited for before
    // the dialog goes.
    if (t.base.mouse) waitbuttonsup(*t.base.mouse);
    hidedialog(t.base);
    closedialog(t.base);
}

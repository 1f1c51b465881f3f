/*
 * The settings live outside the dialog, three bytes in the game state and two in the globals
 * musicon and soundfxon; the toggles only mirror them for drawing. runoptiondlg loads the file
 * into those places, derives the toggles and loops: buttonpass turns the mouse into a command, and
 * handleoptiondlg changes the setting at once and presses the matching button of its group. When
 * the loop ends, currentoptions collects the settings again for the file. Toggle i belongs to
 * command i + 1, and command 1 is close.
 */
#include "gamedialogs/optiondlg.h"

#include "gamedialogs/buttonpass.h"
#include "gamedialogs/credits.h"
#include "platform/gamepalette.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/warnbox.h"
#include "toolkit/loopmouse.h"
#include "toolkit/music.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

uint8_t soundfxon = 1;

void makeoptiondlg(optiondlg& o) { makedialog(o.base); }

void initoptiondlg(optiondlg& o, const char* layout, mousestate* mouse, uint8_t& showmoves,
                   uint8_t& knowledge, uint8_t& battle) {
    initdialog(o.base, layout, mouse);
    // The game state need not exist yet, so its three bytes go out through the references.
    optionbytes b = readoptionfile();
    showmoves = b.showmoves;
    knowledge = b.knowledge;
    battle = b.battle;
    musicon = b.music;
    soundfxon = b.effects;
    if (soundfxon == 0 && soundready) soundon = 0;
}

void resetoptiondlg(optiondlg& o) { o.base.eventkind = 0; }

// Without a game state its three bytes keep the optionbytes defaults 1, 'b' and 2.
optionbytes currentoptions(const optiondlg& o) {
    optionbytes b;
    if (o.gs) {
        b.showmoves = o.gs->showmoves;
        b.knowledge = o.gs->knowledgemode;
        b.battle = o.gs->battledisplay;
    }
    b.music = musicon;
    b.effects = soundfxon;
    return b;
}

// The groups are 1-3, 4-5, 6-7, 8-9 and 10-11, with one toggle set in each. Knowledge 'c', no
// moves shown and battle display 1 set toggles 3, 5 and 7.
void setoptiontoggles(optiondlg& o) {
    for (uint8_t& t : o.toggles) t = 0;
    if (!o.gs) return;
    gamestate& gs = *o.gs;
    o.toggles[gs.knowledgemode == 'm' ? 2 : gs.knowledgemode == 'c' ? 3 : 1] = 1;
    o.toggles[gs.showmoves ? 4 : 5] = 1;
    o.toggles[gs.battledisplay == 2 ? 6 : 7] = 1;
    o.toggles[musicon ? 8 : 9] = 1;
    // Both flags must be on, so the off button shows while soundon is 0 even if the option itself
    // is 1.
    o.toggles[soundon && soundfxon == 1 ? 10 : 11] = 1;
}

namespace {

// Makes button `chosen` the one pressed of the group first..last.
void choose(optiondlg& o, int first, int last, int chosen) {
    for (int i = first; i <= last; ++i) {
        o.toggles[i] = uint8_t(i == chosen);
        if (i != chosen) showbutton(o.base, i, false);
    }
    showbutton(o.base, chosen, true);
}

}  // namespace

int32_t handleoptiondlg(optiondlg& o) {
    // The caller's loop ends only on 0, so 5 just lets it go on.
    if (o.base.eventkind != eventbutton) return 5;
    int32_t c = o.base.command;
    if (c == 1) return 0;
    // Until the game state is set only close is obeyed, and this holds for the music and effects
    // commands too.
    if (c < 2 || c > 12 || !o.gs) return 5;
    gamestate& gs = *o.gs;
    switch (c) {
    case 2: case 3: case 4:
        gs.knowledgemode = uint8_t(c == 2 ? 'b' : c == 3 ? 'm' : 'c');
        choose(o, 1, 3, c - 1);
        if (c == 4) {
            // Everything seen: nothing to replay. The show-moves buttons keep
            // their look until the dialog opens again.
            gs.showmoves = 0;
            gs.showmovescopy = 0;
        }
        break;
    case 5: gs.showmoves = 1; choose(o, 4, 5, 4); break;
    case 6: gs.showmoves = 0; gs.showmovescopy = 0; choose(o, 4, 5, 5); break;
    case 7: gs.battledisplay = 2; choose(o, 6, 7, 6); break;
    case 8: gs.battledisplay = 1; choose(o, 6, 7, 7); break;
    case 9:
        musicon = 1;
        playmusic(cdplayer, 0);
        choose(o, 8, 9, 8);
        break;
    case 10:
        musicon = 0;
        if (cdplayer.cdpresent && cdmusicok) stopmusic(cdplayer);
        choose(o, 8, 9, 9);
        break;
    case 11:
        if (soundready) {
            soundon = 1;
            soundfxon = 1;
            choose(o, 10, 11, 10);
        } else {
            choose(o, 10, 11, 11);  // no sound device: stays off
        }
        break;
    case 12:
        // Without a sound device neither flag changes, so a saved effects choice of 1 is still 1
        // when the file is written, although the off button is shown.
        if (soundready) soundon = 0, soundfxon = 0;
        choose(o, 10, 11, 11);
        break;
    }
    return 1;
}

void runoptiondlg(optiondlg& o) {
    dialog& d = o.base;
    d.eventkind = 0;
    // After a close that could not write the file, the file no longer holds
    // the options in force: they stay as they are.
    if (o.gs && !o.unsaved) {
        gamestate& gs = *o.gs;
        // showmovescopy is not in the file and is reset here; the other three take the file's
        // values below, or these same defaults when it cannot be read.
        gs.knowledgemode = 'b';
        gs.showmoves = 1;
        gs.showmovescopy = 0;
        gs.battledisplay = 2;
        optionbytes b = readoptionfile();
        gs.showmoves = b.showmoves;
        gs.knowledgemode = b.knowledge;
        gs.battledisplay = b.battle;
        musicon = b.music;
        soundfxon = b.effects;
    }
    setoptiontoggles(o);
    for (int i = 0; i < 12; ++i)
        if (o.toggles[i] && size_t(i) < d.buttons.size()) pressbutton(d.buttons[size_t(i)]);
    // 768 bytes are 256 colours of three bytes; a dialog without such a palette uses the game's.
    initcredits(d.palette.size() == 768 ? d.palette.data() : getgamepalette());
    endhiddenifopen();
    buttonarms arms;
    int32_t result = 1;
    while (result != 0) {
        // Escape leaves by the same path as close, so the options are written then too. Other keys
        // are taken and dropped.
        if (keywaiting() && getkey() == 27) break;
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        scrollcredits();
        if (dialogidle.music) dialogidle.music();
        d.eventkind = eventnone;
        // The answer for buttons 1-7 follows their toggles while nothing is released; 8-11 get
        // false there and are pressed again by the loop below.
        buttonpass(d, arms, [&](int i, bool released) {
            if (released) return i != 0;
            return i < 8 ? o.toggles[i] != 0 : false;
        });
        // The music and effects pairs: the chosen one of each is drawn down again.
        for (int i = 8; i < 12 && size_t(i) < d.buttons.size(); ++i)
            if (o.toggles[i] && !d.buttons[size_t(i)].pressed && !arms.armed[size_t(i)]) pressbutton(d.buttons[size_t(i)]);
        if (d.eventkind != eventnone) result = handleoptiondlg(o);
        machine::idle();
    }
    // A file that cannot be written is told; the options stay in force.
    std::string why;
    // The flag outlives this run, so the next opening does not read an outdated file over the
    // settings in force.
    o.unsaved = !writeoptionfile(currentoptions(o), optionfilename, &why);
    if (o.unsaved) warnbox(("Options not saved: " + why).c_str());
}

/*
 * Shows the current player's research levels and lets him lock rows until a closing button or key
 * ends the loop. runresearchdlg writes the names and levels, then passes keys and button events to
 * handleresearchdlg, which changes the bar's lock and the record's finished flag together. It
 * calls neither fillresearchbars nor readresearchbars: the bars must be filled before the run, and
 * their values reach the record only when they are read back.
 */
#include "gamedialogs/researchdlg.h"

#include <algorithm>
#include <cstdio>

#include "gamedialogs/buttonpass.h"
#include "gamedialogs/researchnames.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"
#include "world/research.h"

void makeresearchdlg(researchdlg& r) { makedialog(r.base); }

void initresearchdlg(researchdlg& r, const char* layout, mousestate* mouse, gamestate* gs) {
    initdialog(r.base, layout, mouse);
    r.gs = gs;
}

void freeresearchdlg(researchdlg& r) { freedialog(r.base); }

void resetresearchdlg(researchdlg& r) { r.base.eventkind = eventnone; }

// Null when no player is at turn or he has no record; the callers then skip the rows.
research* dialogresearch(researchdlg& r) {
    gamestate* gs = r.gs;
    // Mended: the extra side (numbered nplayers) has no turn and no research to show.
    if (!gs || !gs->players || gs->curplayer < 0 || gs->curplayer >= gs->nplayers) return nullptr;
    return gs->players[gs->curplayer].researchrecord.get();
}

int32_t handleresearchdlg(researchdlg& r, uint8_t key) {
    dialog& d = r.base;
    if (key) {
        d.eventkind = eventbutton;
        // Command 8 gives row 7, past the last research row, so closing toggles no lock.
        if (key == 'o' || key == 'O' || key == 27 || key == 'c' || key == 'C') d.command = 8;
    }
    if (d.eventkind != eventbutton) return 1;
    const int row = d.command - 1;
    research* rec = dialogresearch(r);
    if (row >= 0 && row < researchrows && size_t(row) < d.bars.size() && rec) {
        bar& b = d.bars[size_t(row)];
        const int area = researchrowarea[row];
        b.locked = !b.locked;
        // A finished area cannot be unlocked.
        if (!b.locked && rec->levels[area] >= 5) {
            b.locked = 1;
            rec->finished[area] = 0;
        }
        rec->finished[area] = !rec->finished[area];
    }
    return d.command == 8 ? 0 : 1;
}

// Measures in the font in use, so the font must be picked before the call. A widest name of 119
// pixels still gives 125; one of 130 gives 136.
int32_t researchmarkoffset() {
    int widest = 0;
    for (const auto& names : researchlevelnames)
        for (const char* n : names) widest = std::max(widest, measuretext(n));
    return std::max(125, widest + 6);
}

void fillresearchbars(researchdlg& r) {
    research* rec = dialogresearch(r);
    if (!rec) return;
    for (int row = 0; row < researchrows && size_t(row) < r.base.bars.size(); ++row) {
        bar& b = r.base.bars[size_t(row)];
        // Fractions run from 0 to 1 and bars from 0 to 100: 0.25 shows as 25.
        b.value = rec->fractions[researchrowarea[row]] * 100.0f;
        b.locked = rec->finished[researchrowarea[row]];
        sizebar(b);
    }
}

// Only the values are read back; the handler has already written each lock to the record when it
// was toggled.
void readresearchbars(researchdlg& r) {
    research* rec = dialogresearch(r);
    if (!rec) return;
    for (int row = 0; row < researchrows && size_t(row) < r.base.bars.size(); ++row)
        rec->fractions[researchrowarea[row]] = r.base.bars[size_t(row)].value * 0.01f;
}

void runresearchdlg(researchdlg& r) {
    dialog& d = r.base;
    research* rec = dialogresearch(r);
    pickfont(1);
    const int32_t mark = researchmarkoffset();
    for (int row = 0; row < researchrows && size_t(row) < d.labels.size() && rec; ++row) {
        textlabel& l = d.labels[size_t(row)];
        const int area = researchrowarea[row];
        // Kept within 0 to 5 so that it is a valid index into the level names.
        const int level = std::clamp<int>(rec->levels[area], 0, 5);
        writelabel(l, researchlevelnames[area][level]);
        char text[8];
        std::snprintf(text, sizeof text, "(%d)", level);
        showtext1(text, l.x1 + mark, l.y1, l.textcolour);
    }
    for (int row = 0; row < researchrows && size_t(row) < d.buttons.size() && size_t(row) < d.bars.size(); ++row)
        if (d.bars[size_t(row)].locked) showbutton(d, row, true);
    endhiddendraw();
    buttonarms arms;
    for (;;) {
        uint8_t key = 0;
        if (keywaiting()) {
            uint8_t k = getkey();
            // The handler takes any key as a button event with whatever command is set, so only
            // the closing keys are let through; the others are read and dropped.
            if (k == 'o' || k == 'O' || k == 27 || k == 'c' || k == 'C') key = k;
        }
        if (key) {
            if (handleresearchdlg(r, key) == 0) return;
            continue;
        }
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        // Only the music: the map's animations would draw over the dialog.
        if (dialogidle.music) dialogidle.music();
        // Cleared on each pass, so that one click is not handled twice.
        d.eventkind = eventnone;
        d.command = 0;
        // A lock button stays down while its row is (about to be) locked.
        buttonpass(d, arms, [&](int i, bool released) {
            if (i >= researchrows || size_t(i) >= d.bars.size()) return false;
            const bool locked = d.bars[size_t(i)].locked;
            return released ? !locked : locked;
        });
        otherpass(d);
        if (d.eventkind != eventnone && handleresearchdlg(r, 0) == 0) return;
        machine::idle();
    }
}

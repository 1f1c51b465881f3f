/*
 * Puts a human player's stocks on the panel's labels and, while neither the units nor the order
 * panel is up, the turn and two workforce percentages on main screen labels 1-3. The panel keeps a
 * pointer to the game state, so each draw reads the current figures. Its text buffer must be made
 * before drawing, which gives up without one.
 */
#include "shell/infopanel.h"

#include <cstdio>

#include "platform/font.h"
#include "platform/mouse.h"
#include "shell/mainview.h"
#include "toolkit/textlabel.h"

void makeinfopanel(infopanel& p) {
    makedialog(p.base);
    // Freed first, so that making the panel again does not leak the earlier buffer.
    delete[] p.text;
    p.text = new char[20]();
}

void initinfopanel(infopanel& p, const char* layout, mousestate* mouse, gamestate* gs) {
    p.gs = gs;
    initdialog(p.base, layout, mouse);
}

void freeinfopanel(infopanel& p) {
    delete[] p.text;
    // Null makes the destructor's later delete harmless and stops drawinfopanel early.
    p.text = nullptr;
    freedialog(p.base);
}

void showinfopanel(infopanel& p) { drawinfopanel(p); }

// A free fraction of 0.25 shows as 75.
int boundpercent(float freefraction) { return int((1.0f - freefraction) * 100.0f); }

void drawinfopanel(infopanel& p) {
    gamestate* gs = p.gs;
    // Both early returns come before cursoroff, so the cursor calls stay paired.
    if (!gs || !gs->players || !p.text || gs->curplayer < 0 || gs->curplayer >= gs->nplayers) return;
    if (iscomputer(*gs, gs->curplayer)) return;
    cursoroff();
    for (textlabel& l : p.base.labels) l.textcolour = infotextcolour;
    if (textlabel* l = mainlabel(*gs, 0)) l->textcolour = infotextcolour;
    const player& pl = gs->players[gs->curplayer];
    const int32_t stocks[5] = {pl.bronze, pl.iron, pl.mithril, pl.magicpoints, pl.food};
    pickfont(2);
    for (size_t i = 0; i < 5 && i < p.base.labels.size(); ++i) {
        std::snprintf(p.text, 20, "%d", stocks[i]);
        writelabel(p.base.labels[i], p.text);
    }
    pickfont(1);
    if (!gs->stackpanelshown && !gs->orderpanelshown) {
        std::snprintf(p.text, 20, "%d", gs->turn);
        writemainlabel(*gs, 1, p.text);
        std::snprintf(p.text, 20, "%d", boundpercent(gs->labourleft));
        writemainlabel(*gs, 2, p.text);
        std::snprintf(p.text, 20, "%d", boundpercent(gs->mineleft));
        writemainlabel(*gs, 3, p.text);
    }
    cursoron();
}

void makegameinfopanel(gamestate& gs) {
    gs.info = makeowned<infopanel>();
    makeinfopanel(*gs.info);
}

void initgameinfopanel(gamestate& gs) {
    if (!gs.info) makegameinfopanel(gs);
    initinfopanel(*gs.info, "dlgs\\maininf.fdg", gs.mouse, &gs);
}

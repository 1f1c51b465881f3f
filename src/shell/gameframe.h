// What main builds once and keeps for the program's life: the dialogs of
// the start menu and the new game, the mouse record, the game state, the
// start-up settings and the values of the running game's loop.
#pragma once

#include <cstdint>

#include "gamedialogs/citydlg.h"
#include "gamedialogs/controlpanel.h"
#include "gamedialogs/godlg.h"
#include "gamedialogs/levelsdlg.h"
#include "gamedialogs/mainsliders.h"
#include "gamedialogs/optiondlg.h"
#include "gamedialogs/racedlg.h"
#include "gamedialogs/researchdlg.h"
#include "gamedialogs/shipdlg.h"
#include "gamedialogs/ubdlg.h"
#include "gamedialogs/unitviews.h"
#include "gamedialogs/viewdlg.h"
#include "magic/casting.h"
#include "magic/spellbooks.h"
#include "magic/spelleffects.h"
#include "magic/targetpicker.h"
#include "platform/mousestate.h"
#include "savegame/filedlg.h"
#include "savegame/restoredlg.h"
#include "savegame/savegame.h"
#include "shell/startdialog.h"
#include "world/gamestate.h"

struct startsettings {
    uint8_t soundmode = 1;  // 0 none, 1 normal, 2 low quality
    uint8_t godmode = 0;
    uint8_t debug = 0;
    uint8_t testarmy = 0;  // new games give each human a few groups
};

struct loopvalues {
    int32_t command = 2929;
    int32_t shownpage = 0;
    float shares[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    int32_t groupcycle = 0, citycycle = 0;
    uint8_t needsorders = 0, recast = 0;
    int32_t metalpos[5][3] = {};  // level, row, column per player
    int16_t acting = 0;
    bool running = false;
};

struct gameframe {
    startdlg start;
    godlg go;
    viewdlg view;
    racedlg race;
    optiondlg options;
    levelsdlg levels;
    citydlg citydialog;
    mainsliders sliders;
    ubdlg designer;
    shipdlg shipping;
    controlpanel control;
    researchdlg research;
    ownview own;
    enemyview enemy;
    mousestate mouse;
    gamestate gs;
    startsettings settings;
    uint8_t showmoves = 1, knowledge = 'b', battle = 2;  // read by the options' set-up
    bool generatedpending = false;
    int32_t levelssetting = 5;
    char autosavename[20] = "tam";
    filedlg files;
    restoredlg restore;
    saveloader loader;
    loopvalues loop;
    targetpicker picker;  // with its prompt panel (dlgs\cancel.fdg)
    spellbookset books;
    spelleffects effects;
    spellcaster caster;
};

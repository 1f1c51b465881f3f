// Where the world model meets the subsystems built on it.
//
// The game state holds objects of later subsystems (the battle, the computer
// players, panels and dialogs, events) without including their headers: it
// keeps them as owned<T> of a type declared here and defined by its own
// subsystem, which also makes them (owned.h). What the world needs those
// subsystems to do (mark computer zones, update sight, load the start-up
// pictures) goes through the hooks below; a hook left empty is
// skipped, so the world runs alone in its tests.
#pragma once

#include <cstdint>

#include "world/owned.h"

struct gamestate;
struct mapcell;
struct unitgroup;

// Defined by their own subsystems.
struct battle;        // combat: embedded in the game as `fight`
struct aiplayer;      // computer player, one per computer slot
struct stackpanel;    // game dialogs: the units panel
struct orderpanel;    // game dialogs: the order panel
struct questiondlg;   // toolkit: the yes/no question
struct techdlg;       // game dialogs: the breakthrough notice
struct infopanel;     // shell: the info panel
struct mousestate;    // shell: the mouse snapshot (not owned)
struct spelleffects;  // magic (not owned)
struct pathgrid;      // rules: the path grid
struct button;        // toolkit
struct textlabel;     // toolkit
struct finitem;       // platform: a picture
struct pcxpicture;    // platform: a picture record
struct unitshipment;  // rules
struct popshipment;   // game dialogs
struct moveevent;     // rules: replay records
struct mapevent;
struct battleevent;
struct sighting;

// The object addpopshipment is called on; it has no data of its own.
struct popshipper {};

struct worldhooks {
    // Start-up and shut-down of what the game state sets up for the screen:
    // the view animations on viewbuf, the countdown timers, the nine sprite
    // sets, the weapon offsets, the figure buffers (and their release).
    void (*loadmedia)(gamestate& gs) = nullptr;
    void (*freemedia)(gamestate& gs) = nullptr;

    // Embedded panels: construct stack, question and orders; later set up
    // tech and info (layouts dlgs\tech.fdg, dlgs\maininf.fdg) once mouse is set.
    void (*makepanels)(gamestate& gs) = nullptr;
    void (*initpanels)(gamestate& gs) = nullptr;

    // The battle: construct gs.fight (makebattle), then initbattle with
    // "dlgs\\combatc.fdg" and gs.mouse; setupnewgame tells it the number of
    // players (its extraside).
    void (*makefight)(gamestate& gs) = nullptr;
    void (*initfight)(gamestate& gs) = nullptr;
    void (*setfightplayers)(gamestate& gs, int nplayers) = nullptr;

    // The path grid (initpathgrid with fight and itemtable).
    void (*makepaths)(gamestate& gs) = nullptr;

    // Computer players.
    void (*aimarkzoneseen)(aiplayer& ai, int level, int row, int col) = nullptr;
    void (*aimarkzonemoved)(aiplayer& ai, int level, int row, int col) = nullptr;
    void (*airesetzones)(aiplayer& ai) = nullptr;
    void (*aiforgetdeposit)(aiplayer& ai, int level, int row, int col) = nullptr;

    // Sight around a cell for the current player (creategroup).
    void (*revealaround)(gamestate& gs, int level, int row, int col) = nullptr;
    // A destroyed city seen by another human: append the map event (kind 4,
    // spell 11) to the watcher's list.
    void (*recordcitygone)(gamestate& gs, int watcher, int level, int row, int col) = nullptr;

    // Minimap colour of a cell (classifyterrain's colour cache).
    uint8_t (*terraincolour)(const mapcell& cell) = nullptr;
};

extern worldhooks worldseams;

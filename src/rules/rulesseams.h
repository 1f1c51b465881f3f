// Where the turn rules meet the parts of the game built on them.
//
// The rules move groups, fight, dig, found cities and run each player's start
// of turn; they draw nothing themselves and take no computer decisions. What
// they need of the screen (redraws, panels, questions, notices), of the
// computer players (decisions during moves, steps in the turn), of magic
// (spell effects and replays) and of saved games (the autosave) goes through
// the one table below. Each higher library fills its own section at start-up;
// a hook left empty is skipped and gives the behaviour noted beside it, so
// the rules run alone in their tests.
#pragma once

#include <cstdint>

struct gamestate;
struct aiplayer;
struct city;
struct unitgroup;
struct mapevent;

struct ruleshooks {
    // --- The screen (filled by the shell) ---
    // Empty: nothing is drawn and the answers are as noted.

    // The info panel's figures.
    void (*drawinfopanel)(gamestate& gs) = nullptr;
    // Shows another level (floor grid, label, minimaps, map, units).
    // Empty: only the view level changes.
    void (*setviewlevel)(gamestate& gs, int level) = nullptr;
    // The map window again: terrain, then units.
    void (*redrawview)(gamestate& gs) = nullptr;
    // The three minimaps and the view frame.
    void (*redrawminimaps)(gamestate& gs) = nullptr;
    // The selection badge on the screen at (x, y).
    void (*drawcellmark)(gamestate& gs, int x, int y) = nullptr;
    // A question of the yes/no dialog (1 mine, 3 engineer); waits for the
    // buttons to come up. Empty: yes.
    bool (*askquestion)(gamestate& gs, int number) = nullptr;
    // The breakthrough notice for the current player (after sound 21).
    void (*breakthrough)(gamestate& gs) = nullptr;
    // The stack panel of the selected group, its hiding, the order panel's
    // hiding (each keeps its shown flag).
    void (*showstackpanel)(gamestate& gs, const char* layout) = nullptr;
    void (*hidestackpanel)(gamestate& gs) = nullptr;
    void (*hideorderpanel)(gamestate& gs) = nullptr;
    // A city's size picture changing from picture a to b (0-4) on the map.
    void (*animcitysize)(gamestate& gs, int col, int row, int from, int to) = nullptr;
    // The replay: the view scrolled by whole cells (up to two, without a
    // slide); a unit stepping from a cell in a direction (its four items,
    // the owner's race, its visibility); the view drawn into the view buffer
    // (terrain, sightings, units) and put on the screen; a ghost group
    // drawn on the screen at its cell in a race's colour.
    void (*scrollview)(gamestate& gs, int dx, int dy) = nullptr;
    void (*animstep)(gamestate& gs, const uint8_t unit[4], int race, uint8_t visibility, int col,
                     int row, char direction) = nullptr;
    void (*drawreplayview)(gamestate& gs) = nullptr;
    void (*drawghost)(gamestate& gs, unitgroup& ghost, int race) = nullptr;
    // The map view's one-cell slides: off for the whole of a replay, on
    // again after it.
    void (*allowslides)(gamestate& gs, bool allowed) = nullptr;

    // More of the units and order panels. Empty: nothing.
    void (*dropstackpanel)(gamestate& gs) = nullptr;  // leaves the map
    // After the selected group lost or gained members (others: list the
    // cell's other groups after it); refill: the group's members alone.
    void (*trimstackpanel)(gamestate& gs, uint8_t others) = nullptr;
    void (*refillstackpanel)(gamestate& gs) = nullptr;
    // The moves left as a group walks: the units panel's numbers, and the
    // order panel's moves with its three work labels blanked.
    void (*printstackpanel)(gamestate& gs, int moves) = nullptr;
    void (*orderpanelmoves)(gamestate& gs, int moves) = nullptr;
    void (*showorderpanel)(gamestate& gs) = nullptr;
    void (*droporderpanel)(gamestate& gs) = nullptr;

    // A group walking its orders. The selected group's figure stepping one
    // cell on the screen; the map view drawn into its buffer only (not put
    // on the screen); the viewed level's minimap patched for the cells
    // within 2 of a cell, by the minimap's own colours. Empty: nothing.
    void (*animgroupstep)(gamestate& gs, char direction) = nullptr;
    void (*drawviewbuffer)(gamestate& gs) = nullptr;
    void (*plotminimapnear)(gamestate& gs, int level, int row, int col) = nullptr;

    // --- Computer players (filled by the computer player) ---
    // The steps of a computer player's turn, at their places in the start of
    // turn (startofturn.cpp). Each gets the player and its object; a player
    // without an object gets none of them. Empty: no decision, the rules of
    // every player still hold. The steps marked "every player" run for any
    // current player and are passed it; the hook updates every computer
    // player's records of it.
    void (*aiturnopening)(gamestate& gs, int p, aiplayer& ai) = nullptr;        // 1
    void (*aibeforecitypass)(gamestate& gs, int p, aiplayer& ai) = nullptr;     // 2
    void (*aifirstcitypass)(gamestate& gs, int p, aiplayer& ai, city& c) = nullptr;  // 3
    void (*aiwatchpopulation)(gamestate& gs, int p, int32_t total) = nullptr;  // 4, every player
    void (*aiassignworkers)(gamestate& gs, int p, aiplayer& ai) = nullptr;      // 5
    void (*aibreakthrough)(gamestate& gs, int p, aiplayer& ai) = nullptr;       // 6.1
    void (*aisecondcitypass)(gamestate& gs, int p, aiplayer& ai, city& c) = nullptr;  // 6.2-6.5
    void (*aiafterbuilds)(gamestate& gs, int p, aiplayer& ai) = nullptr;        // 7
    void (*aibeforegroups)(gamestate& gs, int p, aiplayer& ai) = nullptr;       // 8
    // 9: may free groups other than this one; the pass skips freed groups.
    void (*aigroupturn)(gamestate& gs, int p, aiplayer& ai, unitgroup& g, int32_t average) = nullptr;
    void (*aiaftergroups)(gamestate& gs, int p, aiplayer& ai) = nullptr;        // 10
    void (*aiwatchresearch)(gamestate& gs, int p) = nullptr;                    // 11, every player
    void (*aiturnclosing)(gamestate& gs, int p, aiplayer& ai) = nullptr;        // 12
    // Bookkeeping: is the player mustering with this cell as its rally cell?
    // Empty: no.
    bool (*aimusteringat)(gamestate& gs, aiplayer& ai, int level, int row, int col) = nullptr;
    // A city placed a new digging unit.
    void (*aicountdigger)(gamestate& gs, aiplayer& ai) = nullptr;
    // A group of the player was disbanded for want of labour (its mission
    // may end with it).
    void (*aigroupdisbanded)(gamestate& gs, aiplayer& ai, const unitgroup& g) = nullptr;
    // The deposit survey of the harvest: back to the list's head, then
    // each owned ore cell in map order.
    void (*aistartdeposits)(gamestate& gs, aiplayer& ai) = nullptr;
    void (*ainotedeposit)(gamestate& gs, aiplayer& ai, int level, int row, int col, int code) = nullptr;
    // After a computer player's turn with a single human: do the computer
    // players offer to surrender? Empty: no.
    bool (*testsurrender)(gamestate& gs) = nullptr;

    // Decisions during a computer group's moves (runorders), each asked at
    // its point of the walk with the group and the computer player; the
    // group is the selected one. Empty: no decision (the human path).
    // Tunnelling: the planned cell (stone or a wall corner, before any 'x')
    // is opened by the earth spell when the player can pay; true when the
    // cell is open now and the planning goes on, false: the move stops.
    bool (*aitunnelstep)(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col) = nullptr;
    // Contact: the planned cell's first group is another player's. `last`:
    // it is the last letter; `spare`: the moves the plan leaves. Answer -1
    // stops the move; 0 or more goes on and shortens the plan by that many
    // letters (an attack costs non-trolls two moves). On the last letter the
    // eye or banishing may be cast first.
    int (*aicontact)(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col, bool last,
                     int spare) = nullptr;
    // Fleeing, once per call, after the crowding test: true when a worker
    // got new orders away from an enemy near the planned cell (work counter
    // 'c', task 0 already set): restart.
    bool (*aiflee)(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col) = nullptr;
    // Holding a city, once per call, after a step that left the player's
    // own city at (level, row, col), the planned cell given: true when the
    // group was taken over (moves 1, task 0 already set): the execution
    // starts again at the first letter.
    bool (*aiholdcity)(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col,
                       int plevel, int prow, int pcol) = nullptr;
    // After taking a city (capturecity made it the current player's): may
    // raze it. True: restart (a marching army was sent on); false: the move
    // ends through the stop.
    bool (*aitookcity)(gamestate& gs, aiplayer& ai, unitgroup& g, city& taken) = nullptr;
    // After founding a city: settlers, counts, stepping off the new city.
    // True: restart with the path written; false: orders freed, return.
    bool (*aifoundedcity)(gamestate& gs, aiplayer& ai, unitgroup& g, city& made) = nullptr;
    // A stopped move, after the orders were cleared, at the selected cell.
    // `once`: the seize may still be asked this call. True: restart (the
    // group has new orders, work counter 'c'); false: deselect.
    bool (*aistopped)(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col,
                      bool once) = nullptr;
    // The end of the orders (all letters done), at the selected cell.
    void (*aiordersdone)(gamestate& gs, aiplayer& ai, unitgroup& g, int level, int row, int col) = nullptr;
    // A lost attack: the attacker is gone; the cell it attacked from.
    void (*aiattacklost)(gamestate& gs, aiplayer& ai, int level, int row, int col) = nullptr;
    // Battle and capture bookkeeping: a computer defender attacked by
    // player `attacker`; a computer's group destroyed in battle; a city
    // lost to `winner` (before it is freed) and a city won.
    void (*aiattacked)(gamestate& gs, aiplayer& ai, int attacker) = nullptr;
    void (*aigrouplost)(gamestate& gs, aiplayer& ai, const unitgroup& g) = nullptr;
    void (*aicitylost)(gamestate& gs, aiplayer& ai, int winner, const city& c) = nullptr;
    void (*aicitywon)(gamestate& gs, aiplayer& ai) = nullptr;
    // More of the walk, for the computers' records. A dig was refused: true
    // when the walk goes on with the direction as a plain step (empty: the
    // move ends). A hole up or down seen within 2 cells of the group on its
    // level. The defenders met an invisible enemy on the cell. A hole dug
    // opened the cell on the other level.
    bool (*aidigrefused)(gamestate& gs, aiplayer& ai, unitgroup& g, char direction) = nullptr;
    void (*ainotehole)(gamestate& gs, aiplayer& ai, int level, int16_t terrain) = nullptr;
    void (*aimetinvisible)(gamestate& gs, aiplayer& ai, int level, int row, int col) = nullptr;
    void (*aiholedug)(gamestate& gs, aiplayer& ai, int level, int row, int col) = nullptr;

    // --- Magic (filled by magic) ---
    // The map events of the replay: taking one back (the cells as the
    // watcher last saw them) and playing one. Empty: nothing.
    void (*undomapevent)(gamestate& gs, mapevent& e) = nullptr;
    void (*playmapevent)(gamestate& gs, mapevent& e) = nullptr;
    // After the last event is played and before the lists are freed: the
    // touched cells put back whole as the live spells left them (codes and
    // display words an event's bytes cannot hold). Empty: nothing.
    void (*finishmapevents)(gamestate& gs) = nullptr;

    // --- Saved games (filled by saved games) ---

    // --- Game dialogs (filled by the game dialogs) ---
};

extern ruleshooks rulesseams;

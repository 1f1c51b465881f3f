// Where the main screen meets what later parts of the game fill in: path
// finding and orders, the units and order panels, the map keys, the CD
// panel, the replay. A hook left empty gives the interim behaviour noted.
#pragma once

#include <cstdint>

struct gamestate;
struct unitgroup;
struct mousestate;

struct mapviewhooks {
    // May the selected group dig in this direction? (A query without side
    // effects.) Empty: yes.
    bool (*digallowed)(gamestate& gs, unitgroup& group, char direction) = nullptr;
    // Finds a path for the selected group to the cell on the viewed level and
    // writes its order string; false when there is none. Empty: no path.
    bool (*findpathto)(gamestate& gs, unitgroup& group, int level, int row, int col) = nullptr;
    // Carries out the selected group's orders. Empty: nothing.
    void (*runorders)(gamestate& gs) = nullptr;
    // The units and order panels. Empty: nothing (the flags stay 0).
    void (*showstackpanel)(gamestate& gs, const char* name) = nullptr;
    void (*showorderpanel)(gamestate& gs) = nullptr;
    void (*hidestackpanel)(gamestate& gs) = nullptr;
    void (*hideorderpanel)(gamestate& gs) = nullptr;
    // A key the mouse loops do not hand back. Empty: the view keys only.
    void (*mapcommand)(gamestate& gs, uint8_t key) = nullptr;
    // Tab in a mouse loop: the CD player panel. Empty: nothing.
    void (*cdpanel)(gamestate& gs) = nullptr;
    // During a replay: the cell the current move event reaches, on the
    // viewed level; false when there is none. Empty: none.
    bool (*replaycell)(gamestate& gs, int& col, int& row) = nullptr;
    // The recorded sightings of other players' groups within a range of
    // cells, drawn as ghost groups into the unit drawing target whose corner
    // is cell (origincol, originrow). Empty: none.
    void (*drawsightings)(gamestate& gs, int col0, int col1, int row0, int row1, int origincol,
                          int originrow) = nullptr;
};

extern mapviewhooks mapviewseams;

/*
 * Sends a key to the selected group if there is one and to the view otherwise, with 'n' taken
 * before either. View changes go through a rulesseams hook when it is set and otherwise write the
 * view fields of gs directly. A step goes through runorders, which may clear the selection, so the
 * group is not read after it.
 */
#include "rules/mapkeys.h"

#include <algorithm>

#include "rules/orders.h"
#include "rules/pathgrid.h"
#include "rules/rulesseams.h"
#include "rules/startofturn.h"
#include "rules/steps.h"
#include "world/gamestate.h"

namespace {

void changelevel(gamestate& gs, int step) {
    const int level = gs.viewlevel + step;
    // A step past the top or bottom level is dropped: '-' on level 0 does nothing.
    if (level < 0 || level >= maplevels) return;
    if (rulesseams.setviewlevel) rulesseams.setviewlevel(gs, level);
    else gs.viewlevel = int16_t(level);
}

void scroll(gamestate& gs, int dx, int dy) {
    if (rulesseams.scrollview) {
        rulesseams.scrollview(gs, dx, dy);
    } else {
        // At column 65 a step right stays at 65.
        gs.viewcol = int16_t(std::clamp(gs.viewcol + dx, 0, 65));
        gs.viewrow = int16_t(std::clamp(gs.viewrow + dy, 0, 65));
    }
}

// A one-step order for the selected group, run at once; a group without
// moves is deselected instead.
void onestep(gamestate& gs, char letter) {
    unitgroup& g = *gs.selgroup;
    if (g.moves == 0) {
        deselectgroup(gs);
        return;
    }
    setorders(g, &letter, 1);
    // A work count left from a dig would make runorders spend a call on work, and perhaps wait,
    // before stepping.
    g.work = 'c';
    gs.stackpanelfresh = 1;
    runorders(gs);
}

void groupkeys(gamestate& gs, uint8_t key) {
    const unitgroup& g = *gs.selgroup;
    const int16_t here = gs.map[g.level][g.row][g.col].terrain;
    switch (key) {
    case '-': changelevel(gs, -1); return;
    case '+': changelevel(gs, 1); return;
    // Only the letters scroll here; the digits viewscrollfor also accepts are left for steps.
    case 'L': case 'E': case 'U': case 'D': {
        int dx = 0, dy = 0;
        viewscrollfor(key, dx, dy);
        scroll(gs, dx, dy);
        if (rulesseams.redrawview) rulesseams.redrawview(gs);
        return;
    }
    case 'd': if (here == terrainholedown) onestep(gs, 'd'); return;
    case 'u': if (here == terrainholeup) onestep(gs, 'u'); return;
    default: break;
    }
    if (key < '1' || key > '9' || key == '5') return;
    // The target must pass onmap before its terrain is looked up, since a step from an edge cell
    // can leave the map.
    const cellpos t = stepfrom({g.level, g.row, g.col}, char(key));
    if (onmap(t) && ispathcell(gs.map[t.level][t.row][t.col].terrain)) onestep(gs, char(key));
}

}  // namespace

bool viewscrollfor(uint8_t key, int& dx, int& dy) {
    dx = dy = 0;
    switch (key) {
    case '6': case 'E': dx = 1; break;
    case '4': case 'L': dx = -1; break;
    case '8': case 'U': dy = -1; break;
    case '2': case 'D': dy = 1; break;
    case '9': dx = 1, dy = -1; break;
    case '7': dx = -1, dy = -1; break;
    case '1': dx = -1, dy = 1; break;
    case '3': dx = 1, dy = 1; break;
    default: return false;
    }
    return true;
}

void viewkeys(gamestate& gs, uint8_t key) {
    switch (key) {
    // Level numbers grow downward, so 'u' subtracts one.
    case 'u': case '-': changelevel(gs, -1); return;
    case 'd': case '+': changelevel(gs, 1); return;
    default: break;
    }
    int dx = 0, dy = 0;
    if (viewscrollfor(key, dx, dy)) scroll(gs, dx, dy);
}

void mapcommand(gamestate& gs, uint8_t key) {
    if (key == 'n') {
        startofturn(gs);
        return;
    }
    if (gs.selgroup) groupkeys(gs, key);
    else viewkeys(gs, key);
}

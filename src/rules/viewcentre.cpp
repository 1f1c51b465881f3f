/*
 * Moves the view or the selection in the game state, with screen work left to hooks that may be
 * unset.
 */
#include "rules/viewcentre.h"

#include <algorithm>

#include "rules/rulesseams.h"
#include "world/gamestate.h"

void centreon(gamestate& gs, int level, int row, int col, bool forcelevel) {
    // Column 3 gives origin 0 and column 72 gives 65, so near an edge the cell sits off centre.
    gs.viewcol = int16_t(std::clamp(col - 5, 0, 65));
    gs.viewrow = int16_t(std::clamp(row - 5, 0, 65));
    if (level != gs.viewlevel || forcelevel) {
        if (rulesseams.setviewlevel) rulesseams.setviewlevel(gs, level);
        else gs.viewlevel = int16_t(level);
    } else if (rulesseams.redrawview) {
        rulesseams.redrawview(gs);
    }
}

void selectcell(gamestate& gs, int level, int row, int col) {
    gs.sellevel = int16_t(level), gs.selrow = int16_t(row), gs.selcol = int16_t(col);
}

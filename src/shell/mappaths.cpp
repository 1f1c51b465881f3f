/*
 * Follows the selected group's orders with a local copy of its position, so the group itself stays
 * where it is.
 */
#include "shell/mappaths.h"

#include <cstring>

#include "shell/mapsprites.h"
#include "shell/mapview.h"

void drawpath(gamestate& gs) {
    unitgroup* g = gs.selgroup;
    if (!g || !g->orderstring || iscomputer(gs, g->owner) || gs.hidepath || !gs.viewbuf) return;
    const char* orders = g->orderstring.get();
    const size_t length = strnlen(orders, g->orderlength);
    int level = g->level, row = g->row, col = g->col;
    for (size_t i = 0; i < length; ++i) {
        const char step = orders[i];
        // These letters take no step, so they get no sign and leave the position alone.
        if (step == 's' || step == 'x') continue;
        int frame = -1;
        if (step == 'u') frame = 0;
        else if (step == 'd') frame = 5;
        else if (step >= '1' && step <= '9') frame = step - '0';
        // Steps off the view draw nothing but are still followed, since the path may come back
        // into it. The added 36 is the one-cell margin of the buffer: the first visible column
        // starts at pixel 36.
        if (frame >= 0 && level == gs.viewlevel && inwindow(gs, col, row))
            putframe(directsprites, frame, gs.viewbuf.get(), (col - gs.viewcol) * 36 + 36,
                     (row - gs.viewrow) * 36 + 36, viewbufsize, viewbufsize, false);
        stepby(step, level, row, col);
    }
}

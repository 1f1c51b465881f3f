#include "shell/mappaths.h"

#include <cstring>

#include "shell/mapsprites.h"
#include "shell/mapview.h"

void stepby(char step, int& level, int& row, int& col) {
    switch (step) {
    case '1': --col, ++row; break;
    case '2': ++row; break;
    case '3': ++col, ++row; break;
    case '4': --col; break;
    case '6': ++col; break;
    case '7': --col, --row; break;
    case '8': --row; break;
    case '9': ++col, --row; break;
    case 'd': ++level; break;
    case 'u': --level; break;
    default: break;
    }
}

void drawpath(gamestate& gs) {
    unitgroup* g = gs.selgroup;
    if (!g || !g->orderstring || iscomputer(gs, g->owner) || gs.hidepath || !gs.viewbuf) return;
    const char* orders = g->orderstring.get();
    const size_t length = strnlen(orders, g->orderlength);
    int level = g->level, row = g->row, col = g->col;
    for (size_t i = 0; i < length; ++i) {
        const char step = orders[i];
        if (step == 's' || step == 'x') continue;
        int frame = -1;
        if (step == 'u') frame = 0;
        else if (step == 'd') frame = 5;
        else if (step >= '1' && step <= '9') frame = step - '0';
        if (frame >= 0 && level == gs.viewlevel && inwindow(gs, col, row))
            putframe(directsprites, frame, gs.viewbuf.get(), (col - gs.viewcol) * 36 + 36,
                     (row - gs.viewrow) * 36 + 36, viewbufsize, viewbufsize, false);
        stepby(step, level, row, col);
    }
}

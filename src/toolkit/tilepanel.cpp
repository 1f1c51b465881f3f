/*
 * Shows one dialog as a grid of tiles by moving it to each place and drawing it there.
 * inittilepanel sets the panel's area and must come before settilerows and settilecolumns, since
 * it resets both counts to 0. drawtiles can save the screen under the panel, and closetilepanel
 * puts it back.
 */
#include "toolkit/tilepanel.h"

#include "platform/screen.h"
#include "toolkit/fdgload.h"

void maketilepanel(tilepanel& t) { makedialog(t); }

void freetilepanel(tilepanel& t) {
    t.panelsave.clear();
    freedialog(t);
}

void inittilepanel(tilepanel& t, const char* layoutname, int32_t w, int32_t h, int32_t x, int32_t y,
                   mousestate* mouse) {
    t.columns = t.rows = 0;
    t.panelsave.clear();
    t.panelwidth = w, t.panelheight = h, t.panelx = x, t.panely = y;
    t.panelmouse = mouse;
    initdialog(t, layoutname, mouse);
    t.currentcolumn = t.currentrow = 0;
}

void settilerows(tilepanel& t, int32_t offset, int32_t pitch, int32_t count) {
    t.rowoffset = offset, t.rowpitch = pitch, t.rows = count;
}

void settilecolumns(tilepanel& t, int32_t offset, int32_t pitch, int32_t count) {
    t.columnoffset = offset, t.columnpitch = pitch, t.columns = count;
}

void loadtilepanel(tilepanel& t) { loadfdg(t); }

// With panelx 20, offset 5 and pitch 60, column 2 starts at 20 + 5 + 120 = 145.
int32_t tilex(const tilepanel& t, int32_t column) { return t.panelx + t.columnoffset + column * t.columnpitch; }
int32_t tiley(const tilepanel& t, int32_t row) { return t.panely + t.rowoffset + row * t.rowpitch; }

void drawtiles(tilepanel& t, int32_t grab) {
    // The grab must come before the first tile is drawn, or the saved background would hold tiles.
    if (grab && t.panelwidth > 0 && t.panelheight > 0) {
        if (t.panelsave.empty()) t.panelsave.resize(size_t(t.panelwidth) * size_t(t.panelheight));
        grabrect(t.panelsave.data(), t.panelx, t.panely, t.panelx + t.panelwidth, t.panely + t.panelheight);
    }
    for (int32_t r = 0; r < t.rows; ++r)
        for (int32_t c = 0; c < t.columns; ++c) {
            // The dialog stays on the last tile after the loops, while currentcolumn and
            // currentrow keep their values; movetotile brings both together again.
            movedialog(t, tilex(t, c), tiley(t, r));
            drawdialog(t);
        }
}

void movetotile(tilepanel& t, int32_t column, int32_t row) {
    t.currentcolumn = column, t.currentrow = row;
    movedialog(t, tilex(t, column), tiley(t, row));
}

void restoretileback(tilepanel& t) {
    if (t.panelsave.empty()) return;
    blitrect(t.panelsave.data(), t.panelwidth, t.panelheight, t.panelx, t.panely);
    // Emptied so that a second call draws nothing and the next grab allots a buffer for the
    // panel's size.
    t.panelsave.clear();
}

void closetilepanel(tilepanel& t) {
    closedialog(t);
    restoretileback(t);
}

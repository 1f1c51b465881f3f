/*
 * Runs a map dialog for one level and a plain dialog that only waits to be dismissed. drawoverview
 * fills a 450 x 450 image, 75 cells of 6 pixels each way, asking overviewcolour for every pixel,
 * and then copies it to the screen. runoverviewdlg must allocate that image before the first
 * drawing and releases it at the end. In between, handleoverviewdlg redraws when the mode or level
 * changes and returns 0 only for close.
 */
#include "gamedialogs/overviewdlg.h"

#include "gamedialogs/buttonpass.h"
#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "toolkit/loopmouse.h"
#include "toolkit/runloop.h"
#include "world/gamestate.h"

void makeoverviewdlg(overviewdlg& o) { makedialog(o.base); }

void initoverviewdlg(overviewdlg& o, const char* layout, mousestate* mouse, gamestate* gs) {
    o.gs = gs;
    initdialog(o.base, layout, mouse);
}

void resetoverviewdlg(overviewdlg& o) { o.base.eventkind = 0; }

namespace {

// The race of the owner of the first group on the cell that can be seen; 10 none.
int firststackrace(gamestate& gs, const mapcell& cell) {
    // Groups not marked 'v' are passed over, so they do not show on the map. The result 10 lies
    // outside 0-5, which makes overviewcolour fall back to the terrain colour.
    for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
        const unitgroup* g = n->group;
        if (!g || g->owner > gs.nplayers || !gs.players || g->visibility != 'v') continue;
        return gs.players[g->owner].race;
    }
    return 10;
}

}  // namespace

uint8_t overviewcolour(gamestate& gs, int level, int row, int col, int mode, int px, int py) {
    mapcell& cell = cellat(gs, level, row, col);
    int p = gs.curplayer;
    // A current player outside 0-5 counts as knowing nothing, which gives black.
    uint8_t known = (p >= 0 && p < 6) ? cell.known[p] : 'n';
    if (known == 'n') return 0;
    uint8_t plain = worldseams.terraincolour ? worldseams.terraincolour(cell) : 0;
    // 10 stands for no player or race. In mode 1 an owner of 23 becomes 3 and gives colour 40;
    // modes 2 and 3 colour only cells known as 'c'.
    int code = 10;
    // A farmed cell keeps its owner + 20: the owner is the same player.
    if (mode == 1) code = cell.owner >= 20 && cell.owner <= 25 ? cell.owner - 20 : cell.owner;
    else if (mode == 2 && known == 'c') code = firststackrace(gs, cell);
    else if (mode == 3 && known == 'c') code = p;
    if (code < 0 || code > 5) return plain;
    uint8_t colour = uint8_t(10 * (code + 1));
    // Odd pixels show the terrain. A cell is 6 pixels wide, an even number, so the checker pattern
    // runs on unbroken into the next cell.
    if ((mode == 1 || mode == 3) && ((px + py) & 1)) return plain;
    return colour;
}

void drawoverview(overviewdlg& o, int mode, bool show) {
    // Kept so that a change of level can redraw in the same colouring.
    o.mode = uint8_t(mode);
    // Drawing without its image cannot go on.
    if (o.image.size() != size_t(overviewside) * overviewside) fatalalloc("overview image");
    if (!o.gs) return;
    for (int row = 0; row < 75; ++row)
        for (int col = 0; col < 75; ++col)
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x)
                    o.image[size_t(row * 6 + y) * overviewside + size_t(col * 6 + x)] =
                        overviewcolour(*o.gs, o.level, row, col, mode, x, y);
    if (!show) return;
    liftcursor();
    blitrect(o.image.data(), overviewside, overviewside, 10, 10);
    dropcursor();
}

int32_t handleoverviewdlg(overviewdlg& o) {
    if (o.base.eventkind != eventbutton) return 5;
    switch (o.base.command) {
    case 1: case 2: case 3: drawoverview(o, o.base.command); return 5;
    case 4: drawoverview(o, 0); return 5;
    case 5: return 0;
    // Levels run from 0 to 4; at either end the command does nothing.
    case 6: if (o.level > 0) --o.level, drawoverview(o, o.mode); return 5;
    case 7: if (o.level < 4) ++o.level, drawoverview(o, o.mode); return 5;
    }
    return 5;
}

void runoverviewdlg(overviewdlg& o) {
    dialog& d = o.base;
    // Must come before drawoverview, which calls fatalalloc for an image of any other size.
    o.image.assign(size_t(overviewside) * overviewside, 0);
    d.eventkind = eventnone;
    o.level = o.gs ? uint8_t(o.gs->viewlevel) : 0;
    drawoverview(o, 0);
    endhiddenifopen();
    int32_t result = 5, rightpress = 0;
    while (result != 0) {
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        pollcontrols(d, rightpress);
        if (eventforhandler(d, rightpress)) result = handleoverviewdlg(o);
        machine::idle();
    }
    o.image.clear();
    o.image.shrink_to_fit();
}

void makeplaindlg(plaindlg& p) { makedialog(p.base); }

void initplaindlg(plaindlg& p, const char* layout, mousestate* mouse) {
    initdialog(p.base, layout, mouse);
}

void resetplaindlg(plaindlg& p) { p.base.eventkind = 0; }

int32_t handleplaindlg(plaindlg&) { return 1; }

int32_t runplaindlg(plaindlg& p) {
    dialog& d = p.base;
    endhiddenifopen();
    int32_t rightpress = 0;
    for (;;) {
        trackmouse();
        if (d.mouse) snapmouse(*d.mouse);
        // The list boxes are swapped out during pollcontrols, so it finds none to work on, and are
        // put back straight after.
        std::vector<listbox> none;
        std::swap(none, d.listboxes);
        pollcontrols(d, rightpress);
        std::swap(none, d.listboxes);
        if (d.eventkind != eventnone) return handleplaindlg(p);
        // The comparisons are strict, so a press exactly on the border counts as outside.
        if (d.mouse && d.mouse->left &&
            !(d.x < d.mouse->x && d.mouse->x < d.x + d.width && d.y < d.mouse->y && d.mouse->y < d.y + d.height))
            return 1;
        machine::idle();
    }
}

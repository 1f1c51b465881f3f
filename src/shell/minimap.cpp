/*
 * Draws the three level maps and the frame that marks the window on them. minimappixel decides the
 * colour of a single pixel, and both the full rendering and the erasing of an old frame go through
 * it, so the middle map is restored without saving what lay under the frame. drawviewframe
 * remembers where it last drew and must be told of each move of the view. One buffer in the game
 * state serves all the levels in turn.
 */
#include "shell/minimap.h"

#include <cstring>

#include "platform/drawing.h"
#include "platform/gamepalette.h"
#include "platform/screen.h"
#include "shell/mainview.h"
#include "shell/mapunits.h"
#include "shell/viewer.h"

uint8_t minimapcolours[31] = {};
uint8_t minimapcoloursready = 0;
int16_t viewframecol = 100, viewframerow = 100;

namespace {

constexpr uint8_t racergb[9][3] = {{0, 57, 40}, {55, 53, 15}, {10, 12, 63}, {3, 3, 3},    {12, 49, 9},
                                   {55, 0, 0},  {63, 37, 0},  {64, 13, 53}, {63, 63, 63}};

// The mode colour index of a cell, 10 for none.
int modeindex(const gamestate& gs, int level, int row, int col, const mapcell& cell, int viewer) {
    const uint8_t letter = knownby(cell, viewer);
    // A viewer outside 0 to 4 has no stored mode and gets the plain terrain map.
    const int mode = viewer >= 0 && viewer < 5 ? gs.minimapmode[viewer] : 0;
    switch (mode) {
    case 1: {
        int owner = cell.owner;
        // A farmed cell keeps its owner + 20: the owner is the same player.
        if (owner >= 20 && owner <= 25) owner -= 20;
        // An owner equal to nplayers is let through, because newgame seats one extra player in
        // that slot. With 4 players, 23 becomes 3 and gives that player's race, while 5 gives 10.
        if (owner == noowner || owner > gs.nplayers) return 10;
        return raceof(gs, owner);
    }
    case 2:
        if (letter == 'c' && cellhasgroups(cell)) return stackcolourat(gs, level, row, col);
        return 10;
    case 3: return letter == 'c' ? raceof(gs, viewer) : 10;
    default: return 10;
    }
}

uint8_t racecolour(int k) { return k >= 0 && k <= 8 ? minimapcolours[k] : 0; }

void putmap(const uint8_t* buffer, int y) { blitrect(buffer, 150, 150, minimapx, y); }

void plotdot(int x, int y) {
    if (!plotproc) return;
    plotproc(x, y, framecolour);
    plotproc(x + 1, y, framecolour);
    plotproc(x, y + 1, framecolour);
    plotproc(x + 1, y + 1, framecolour);
}

}  // namespace

void fillminimapcolours() {
    if (minimapcoloursready) return;
    for (int i = 0; i < 9; ++i) {
        minimapcolours[i] = uint8_t(nearestcolour(racergb[i][0], racergb[i][1], racergb[i][2]));
        // The second copy ends at index 28, inside the 31 entries.
        minimapcolours[20 + i] = minimapcolours[i];
    }
    minimapcoloursready = 1;
}

// Each cell covers 2 x 2 pixels, so (7, 4) belongs to column 3, row 2. Off the map, or for a cell
// the viewer does not know, the answer is 0.
uint8_t minimappixel(gamestate& gs, int level, int x, int y, int viewer) {
    const int col = x / 2, row = y / 2;
    if (!gs.map || !onmap(level, row, col)) return 0;
    const mapcell& cell = gs.map[level][row][col];
    if (knownby(cell, viewer) == 'n') return 0;
    const int k = modeindex(gs, level, row, col, cell, viewer);
    uint8_t t = cell.mapcolour;
    uint8_t a = k == 10 ? t : racecolour(k);
    const int mode = viewer >= 0 && viewer < 5 ? gs.minimapmode[viewer] : 0;
    // A cell with a stack colour is filled whole, where the other modes colour just one diagonal
    // and leave the terrain on the other.
    if (mode == 2 && k != 10) t = a;
    // Top-left and bottom-right take the mode colour.
    return ((x & 1) == (y & 1)) ? a : t;
}

void renderlevel(gamestate& gs, int level, uint8_t* buffer) {
    fillminimapcolours();
    const int viewer = gs.curplayer;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) buffer[y * 150 + x] = minimappixel(gs, level, x, y, viewer);
}

void drawminimap(gamestate& gs) {
    if (hiddencomputerturn(gs) || !gs.minimapbuf || !gs.map) return;
    cursorhidden hidden;
    if (!gs.controlpanelup) writelevellabel(gs);
    fillminimapcolours();
    viewerswap swap(gs);
    // The buffer is rendered even when the maps are off the screen; only the copy to the screen is
    // skipped.
    renderlevel(gs, gs.viewlevel, gs.minimapbuf.get());
    if (!gs.minimapsoffscreen) putmap(gs.minimapbuf.get(), middlemapy);
}

void drawlevelmaps(gamestate& gs) {
    if (hiddencomputerturn(gs) || !gs.minimapbuf || !gs.map) return;
    cursorhidden hidden;
    if (ishumanplayer(gs, gs.curplayer) && !gs.minimapsoffscreen) writelevellabel(gs);
    fillminimapcolours();
    viewerswap swap(gs);
    uint8_t* buffer = gs.minimapbuf.get();
    // At level 0 the upper map is blanked, at the last level the lower one. Both sides use the
    // same buffer, so each is put up before the next is rendered. setviewlevel calls drawminimap
    // afterwards, which leaves the viewed level in the buffer.
    const int sides[2] = {gs.viewlevel - 1, gs.viewlevel + 1};
    const int places[2] = {uppermapy, lowermapy};
    for (int i = 0; i < 2; ++i) {
        if (sides[i] < 0 || sides[i] >= maplevels) std::memset(buffer, 0, 150 * 150);
        else renderlevel(gs, sides[i], buffer);
        if (!gs.minimapsoffscreen) putmap(buffer, places[i]);
    }
}

void drawviewframe(gamestate& gs, int col, int row) {
    // While the control panel covers the screen nothing of the frame shows;
    // the minimaps are drawn afresh when it closes.
    if (gs.minimapsoffscreen || !plotproc || !strokeproc || !gs.map) {
        // The position is recorded though nothing is drawn, so the next visible call erases at
        // this place.
        viewframecol = int16_t(col), viewframerow = int16_t(row);
        return;
    }
    const int viewer = viewingplayer(gs);
    fillminimapcolours();
    if (viewframecol != 100 || viewframerow != 100) {
        // Put back the pixels under the old frame and dots.
        const int ox = 2 * viewframecol, oy = 2 * viewframerow;
        for (int i = 0; i < 20; ++i) {
            // Takes one pixel from each of the four edges per turn. An old origin of 5 gives edges
            // at 10 and 29; the highest, 65, gives 130 and 149, the last pixel of the map.
            const int pts[4][2] = {{ox, oy + i}, {ox + 19, oy + i}, {ox + i, oy}, {ox + i, oy + 19}};
            for (auto& p : pts)
                if (p[0] < 150 && p[1] < 150)
                    plotproc(minimapx + p[0], middlemapy + p[1], minimappixel(gs, gs.viewlevel, p[0], p[1], viewer));
        }
        const int sides[2] = {gs.viewlevel - 1, gs.viewlevel + 1};
        const int places[2] = {uppermapy, lowermapy};
        for (int s = 0; s < 2; ++s) {
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The dot covers pixels 9 and 10 of the 20 the frame spans, in both
                    // directions.
                    const int px = 9 + ox + dx, py = 9 + oy + dy;
                    uint8_t colour = 0;
                    // A side without a level keeps colour 0, which matches the blanked map there.
                    if (sides[s] >= 0 && sides[s] < maplevels && px < 150 && py < 150) {
                        const mapcell& cell = gs.map[sides[s]][py / 2][px / 2];
                        colour = knownby(cell, viewer) == 'n' ? 0 : cell.mapcolour;
                    }
                    plotproc(minimapx + px, places[s] + py, colour);
                }
        }
    }
    const int x = minimapx + 2 * col, y = middlemapy + 2 * row;
    strokeproc(x, y, x, y + 19, framecolour);
    strokeproc(x + 19, y, x + 19, y + 19, framecolour);
    strokeproc(x, y, x + 19, y, framecolour);
    strokeproc(x, y + 19, x + 19, y + 19, framecolour);
    // 489 is minimapx + 9 and 16 is uppermapy + 9, as 332 below is lowermapy + 9, so these are the
    // same pixels the erasing loop covers.
    if (gs.viewlevel > 0) plotdot(489 + 2 * col, 16 + 2 * row);
    if (gs.viewlevel < maplevels - 1) plotdot(489 + 2 * col, 332 + 2 * row);
    viewframecol = int16_t(col), viewframerow = int16_t(row);
}

void resetminimapsfortest() {
    std::memset(minimapcolours, 0, sizeof minimapcolours);
    minimapcoloursready = 0;
    viewframecol = viewframerow = 100;
}

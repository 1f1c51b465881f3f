// Earth spells: metal and food weakened or enriched, stone removed or
// raised, holes between two levels, a city devastated, metal found.
#include <algorithm>
#include <cstring>
#include <vector>

#include "magic/magicseams.h"
#include "magic/pickers.h"
#include "magic/spelleffects.h"
#include "magic/spellview.h"
#include "platform/mouse.h"
#include "platform/screeneffects.h"
#include "rules/citysize.h"
#include "rules/pathgrid.h"
#include "rules/replayrecords.h"
#include "world/random.h"

using namespace spellview;

namespace {


// Leaves an event for other players to see later. Only those who pass earthwatcher and know the
// cell as 'c' or 'm' get one, and data[0] tells the two apart: 1 for 'm', 0 for 'c'.
void recordearth(gamestate& gs, int spell, int level, int row, int col) {
    if (!recording(gs)) return;
    for (int p = 0; p < gs.nplayers; ++p) {
        uint8_t k = cellat(gs, level, row, col).known[p];
        if (!earthwatcher(gs, p) || (k != 'c' && k != 'm')) continue;
        appendevent(gs, p, 4, spell, level, row, col).data[0] = k == 'm';
    }
}

// The code goes in first because classifycell works from it. Changing cell.terrain without these
// calls would leave the cell's derived values behind.
void setterrain(gamestate& gs, int level, int row, int col, int16_t code) {
    mapcell& cell = cellat(gs, level, row, col);
    cell.terrain = code;
    classifycell(cell);
    noteterrain(gs, level, row, col);
}

void weakenmetal(gamestate& gs, int level, int row, int col) {
    mapcell& cell = cellat(gs, level, row, col);
    // One cast takes 300: 600 becomes 300 and the terrain stays, while 300 or 250 ends at 0 and
    // the cell turns to floor.
    cell.metal = int16_t(cell.metal - 300);
    if (cell.metal > 0) return;
    cell.metal = 0;
    setterrain(gs, level, row, col, terrainfloor);
    // A worked mine run dry is closed by the rules of mining, without the
    // notice (the owner byte may carry +20 or stand for nobody).
    if (cell.claim && !gs.replayingspells) closemine(gs, level, row, col);
}

void blessmetal(gamestate& gs, int level, int row, int col) {
    mapcell& cell = cellat(gs, level, row, col);
    int code = cell.terrain, overlay = 0;
    // Walls add a multiple of 100 to the ore code. Code 314 splits into overlay 300 and ore 14,
    // becomes 15 with 600 metal, and is stored as 315.
    if (code >= 200 && code <= 300) overlay = 200;
    else if (code >= 300 && code <= 400) overlay = 300;
    else if (code >= 400 && code <= 500) overlay = 400;
    else if (code >= 500 && code <= 600) overlay = 500;
    code -= overlay;
    switch (code) {
    // Each kind of ore has three grades in a row, such as 14, 15, 16. The metal is set, not added
    // to, and the top grades 16, 19 and 22 fall to the default unchanged.
    case 14: case 17: case 20: code += 1, cell.metal = 600; break;
    case 15: case 18: case 21: code += 1, cell.metal = 900; break;
    default: break;
    }
    // The wall shape goes back before the display is worked out, so that
    // the enclosing walls stay drawn.
    setterrain(gs, level, row, col, int16_t(code + overlay));
}

void devastate(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    mapcell& cell = cellat(gs, level, row, col);
    // The live cast has already cut the city down, so a replay must not do it a second time and
    // only shows the effect.
    if (!gs.replayingspells) {
        if (city* c = cityatcell(gs, cell.owner % 20, level, row, col)) {
            // Whole-number arithmetic with a floor of 10: level 40 drops to 30, and level 12 gives
            // 9, which is lifted to 10.
            c->citylevel = uint8_t(std::max(10, c->citylevel * 3 / 4));
            c->population *= 0.75f;
            updatecitysize(gs, *c);
        }
    }
    if (casterhuman(gs)) {
        shakecell(fx, level, row, col);
        shellcall::drawmap(gs);
    } else if (showlive(gs)) {
        showtowatcher(fx, level, row, col);
    }
}

void findmetal(gamestate& gs, int level) {
    int p = gs.curplayer;
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) {
            mapcell& cell = cellat(gs, level, r, c);
            uint8_t& k = cell.known[p];
            // This has to come before the ore test: a cell known as 'g' or 'h' becomes 'c' and so
            // is not overwritten with 'm' below.
            if (k == 'g' || k == 'h') k = 'c';
            int t = cell.terrain;
            if (k != 'c' && ((t >= 14 && t <= 22) || t >= 200)) k = 'm';
        }
    gs.marks.markall(p);
}

void change(spelleffects& fx, int spell, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    mapcell& cell = cellat(gs, level, row, col);
    switch (spell) {
    case 0: weakenmetal(gs, level, row, col); break;
    case 1:
        setterrain(gs, level, row, col, terrainfloor);
        setpath(gs, level, row, col, pathopen);
        break;
    case 2:
        // Food drops one grade, 13 to 12 or 12 to 11, and the lowest, 11, becomes plain terrain 1.
        // Spell 9 climbs the same ladder, from 11 or 12 up to 13.
        if (cell.terrain == 11) setterrain(gs, level, row, col, 1);
        else if (cell.terrain == 12 || cell.terrain == 13) setterrain(gs, level, row, col, int16_t(cell.terrain - 1));
        else classifycell(cell);
        break;
    case 3: case 4: {
        int other = spell == 3 ? level - 1 : level + 1;
        // Spell 3 on level 0 would reach level -1; nothing is changed then, not even this cell.
        if (other < 0 || other >= maplevels) break;
        // A hole is two cells that must agree: the end facing up here has one facing down on the
        // other level, and both are opened in the path grid.
        setterrain(gs, level, row, col, spell == 3 ? terrainholeup : terrainholedown);
        setterrain(gs, other, row, col, spell == 3 ? terrainholedown : terrainholeup);
        setpath(gs, level, row, col, pathopen);
        setpath(gs, other, row, col, pathopen);
        break;
    }
    case 5: devastate(fx, level, row, col); break;
    case 6: findmetal(gs, level); break;
    case 7:
        setterrain(gs, level, row, col, terrainrock);
        setpath(gs, level, row, col, pathblocked);
        break;
    case 8:
        for (int l = 0; l < maplevels; ++l) findmetal(gs, l);
        break;
    case 9:
        if (cell.terrain == 11 || cell.terrain == 12) setterrain(gs, level, row, col, int16_t(cell.terrain + 1));
        else classifycell(cell);
        break;
    case 10: blessmetal(gs, level, row, col); break;
    default: break;
    }
}

// The replay's put-back of a city cell's change: the look the live change
// left, from the replay's record of the cell.
void putbackcitycell(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    mapcell& cell = cellat(gs, level, row, col);
    for (const cellsnapshot& s : fx.snapshots) {
        // The event number is part of the match because one cell may have several snapshots in a
        // replay. Without a match the cell stays as it is.
        if (s.event != gs.mapeventcurrent || s.level != level || s.row != row || s.col != col) continue;
        cell.terrain = s.terrain;
        classifycell(cell);
        noteterrain(gs, level, row, col);
        // Set after classifycell, which works out a display of its own and would replace the
        // recorded one.
        cell.display = s.display;
        cell.owner = s.owner;
        return;
    }
}

void specklook(gamestate& gs, int row, int col) {
    region r = drawaround(gs, col, row, 0);
    if (r.pixels) {
        revealrect rr = earthrevealrect(gs, col, row, r.width, r.height, r.firstcol, r.firstrow);
        // speckreveal gets only the chosen rectangle, packed without gaps, so it is copied row by
        // row out of the wider picture, whose rows are pw() long.
        std::vector<uint8_t> work(size_t(rr.w) * size_t(rr.h));
        for (int y = 0; y < rr.h; ++y)
            std::memcpy(&work[size_t(y) * size_t(rr.w)], &r.pixels[size_t(rr.y + y) * size_t(r.pw()) + size_t(rr.x)],
                        size_t(rr.w));
        speckreveal(rr.sx, rr.sy, rr.w, rr.h, work.data(), randomint);
    }
    shellcall::drawmap(gs);
}

}  // namespace

// Picks the part of the picture around a cell to reveal and its place on screen. With all 3 x 3
// cells present it is 56 by 72 from (26, 11). At the map's edge the picture is narrower: for col 5
// with firstcol 5 the left column is missing, so x is 0 and w 44.
revealrect earthrevealrect(const gamestate& gs, int col, int row, int width, int height, int firstcol,
                           int firstrow) {
    revealrect r;
    r.x = 26, r.w = 56, r.y = 11, r.h = 72;
    if (width < 3) {
        r.w = 44;
        r.x = firstcol > col - 1 ? 0 : 26;
    }
    if (height < 3) {
        if (firstrow > row - 1) r.h = 44, r.y = 0;
        else r.h = 60, r.y = 11;
    }
    // Cells are 36 pixels wide and the map starts at 10, so a picture beginning two columns into
    // the view with x 26 lands at 72 + 26 + 10 = 108.
    r.sx = (firstcol - gs.viewcol) * 36 + r.x + 10;
    r.sy = (firstrow - gs.viewrow) * 36 + r.y + 10;
    return r;
}

void castearth(spelleffects& fx, int spell, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    if (!onmap(level, row, col)) return;
    // Spell 11 only restores a recorded look, so it leaves before the cast is noted or recorded.
    if (spell == 11) {
        putbackcitycell(fx, level, row, col);
        return;
    }
    shellcall::notecast(gs, 0, spell);
    // Must precede change, so that watchers are judged by what they knew of the cell before the
    // spell.
    recordearth(gs, spell, level, row, col);
    const bool human = casterhuman(gs);
    const bool remembered = rememberedreplay(gs);
    change(fx, spell, level, row, col);
    switch (spell) {
    case 0:
        if (!human || remembered) break;
        if (gs.replayingspells) lookat(gs, level, row, col);
        // The middle of the cell: the map's offset of 10 plus half of 36. A cell two columns into
        // the view gives x = 100.
        explosion((col - gs.viewcol) * 36 + 28, (row - gs.viewrow) * 36 + 28, 16, 10, 2);
        shellcall::drawmap(gs);
        break;
    case 6: case 8:
        if (!human || remembered) break;
        if (spell == 6 && gs.viewlevel != level) switchlevel(gs, level);
        shellcall::drawminimap(gs);
        shellcall::drawlevelmaps(gs);
        shellcall::drawmap(gs);
        break;
    case 1: case 2: case 3: case 4: case 7: case 9: case 10: {
        if (remembered) break;
        // For a cast not made by a human, showtowatcher runs only when showlive allows it, and a
        // negative answer skips the reveal.
        if (!human && !(showlive(gs) && showtowatcher(fx, level, row, col) >= 0)) break;
        cursoroff();
        specklook(gs, row, col);
        cursoron();
        break;
    }
    default: break;
    }
    // The speckled spells made this call in their own case above and are left out here.
    if (!human && showlive(gs) && (spell == 0 || spell == 5 || spell == 6 || spell == 8))
        showtowatcher(fx, level, row, col);
}

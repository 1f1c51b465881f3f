// Vision spells: areas mapped or scried, a level mapped or searched,
// armies located, groups made invisible, and the eye.
#include <algorithm>
#include <memory>
#include <new>

#include "magic/magicseams.h"
#include "magic/spelleffects.h"
#include "magic/spellview.h"
#include "platform/fade.h"
#include "platform/fatal.h"
#include "platform/gamepalette.h"
#include "platform/screeneffects.h"
#include "rules/pathgrid.h"

using namespace spellview;

namespace {

unitgroup* firstgroup(mapcell& cell) { return cell.grouplist ? cell.grouplist->group : nullptr; }

// True for open terrain and also for terrain 23, 24 and 25, which count here whatever cellisopen
// says of them.
bool opensight(int16_t t) { return cellisopen(t) || t == 23 || t == 24 || t == 25; }

// Only ever opens a path cell and never blocks one, so a cell that fails opensight keeps its old
// path value. While spells are replayed the path grid is left alone.
void openpath(gamestate& gs, int l, int r, int c) {
    if (!gs.replayingspells && opensight(cellat(gs, l, r, c).terrain)) setpath(gs, l, r, c, pathopen);
}

// Raises a located-army letter to full knowledge ('g' or 'h' to 'c') and an 'n' to 'm'. 'c' and
// 'm' pass through unchanged, so mapping the same cell twice does no harm.
void mapletter(uint8_t& k) {
    if (k == 'g' || k == 'h') k = 'c';
    else if (k == 'n') k = 'm';
}

bool isscry(int spell) { return spell == 2 || spell == 6 || spell == 11; }

// Changes the caster's knowledge of a square around the target first, then dissolves the new
// picture in and redraws the maps. The letters must be set before the picture is drawn from them.
void areaspell(gamestate& gs, int spell, int level, int row, int col) {
    const int p = gs.curplayer, reach = visionreach(spell);
    lookat(gs, level, row, col);
    shellcall::drawlevelmaps(gs);
    // The square is cut at the map's edges: with reach 3 and row 1, the rows run from 0 to 4.
    for (int r = std::max(0, row - reach); r <= std::min(maprows - 1, row + reach); ++r)
        for (int c = std::max(0, col - reach); c <= std::min(mapcols - 1, col + reach); ++c) {
            mapcell& cell = cellat(gs, level, r, c);
            if (isscry(spell)) {
                cell.known[p] = 'c';
                unitgroup* g = firstgroup(cell);
                // Only the first group's owner is tested, but then each group on the cell is made
                // visible, including ones hidden by the invisibility spells.
                if (g && g->owner != p)
                    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
                        if (n->group) n->group->visibility = 'v';
            } else {
                mapletter(cell.known[p]);
            }
            openpath(gs, level, r, c);
        }
    gs.marks.markall(p);
    std::unique_ptr<uint8_t[]> picture(new (std::nothrow) uint8_t[360 * 360]());
    if (!picture) fatalalloc("spell area");
    shellcall::drawspellarea(gs, picture.get(), reach == 3 ? 252 : 360, reach, col, row);
    const int16_t* a = gs.spellarea;
    // The first two entries must both be positive for the dissolve to run; the maps below are
    // redrawn either way.
    if (a[0] > 0 && a[1] > 0) dissolvein(a[2], a[3], a[0], a[1], picture.get());
    shellcall::drawminimap(gs);
    shellcall::drawlevelmaps(gs);
    shellcall::drawmap(gs);
}

void locateresources(gamestate& gs, int level) {
    const int p = gs.curplayer;
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) {
            mapcell& cell = cellat(gs, level, r, c);
            uint8_t& k = cell.known[p];
            // This comes before the terrain test, so a cell marked 'g' or 'h' ends as 'c' even
            // when it holds a resource, and is not lowered to 'm'.
            if (k == 'g' || k == 'h') k = 'c';
            int t = cell.terrain;
            if (k != 'c' && ((t >= 11 && t <= 22) || t >= 200)) {
                k = 'm';
                openpath(gs, level, r, c);
            }
        }
    gs.marks.markall(p);
}

// Marks enemy groups by what the caster already knew of the cell: 'm' becomes 'g' and 'n' becomes
// 'h'. A second casting leaves 'g' and 'h' as they are. Only the first group of a cell is looked
// at, and it must be visible; cells known as 'c' are skipped.
void locatearmies(gamestate& gs, int level) {
    const int p = gs.curplayer;
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) {
            mapcell& cell = cellat(gs, level, r, c);
            unitgroup* g = firstgroup(cell);
            uint8_t& k = cell.known[p];
            if (!g || k == 'c' || g->owner == p || g->visibility != 'v') continue;
            k = (k == 'm' || k == 'g') ? 'g' : 'h';
        }
    gs.marks.markall(p);
}

void maplevel(gamestate& gs, int level) {
    const int p = gs.curplayer;
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) {
            mapletter(cellat(gs, level, r, c).known[p]);
            openpath(gs, level, r, c);
        }
    gs.marks.markall(p);
}

// Shows the eye first, even over an empty cell, and only then hurts the groups there, whoever owns
// them.
void eye(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    if (casterhuman(gs)) playeye(fx, level, row, col);
    else if (showlive(gs)) showtowatcher(fx, level, row, col);
    mapcell& cell = cellat(gs, level, row, col);
    unitgroup* first = firstgroup(cell);
    if (!first) return;
    int victim = first->owner;
    // The event goes to the owner of the first group only, and only if that is a human other than
    // the caster in a game with several humans. The bound on victim also keeps owner numbers
    // outside the player list from indexing it.
    if (victim < gs.nplayers && gs.players[victim].human && gs.showmoves && !gs.singlehuman && victim != gs.curplayer)
        appendevent(gs, victim, 5, 14, level, row, col);
    for (cellnode* n = cell.grouplist.get(); n; n = n->next.get())
        if (n->group)
            for (groupmember* m = n->group->firstmember.get(); m; m = m->next.get())
                m->hp = int16_t(std::max(1, m->hp / 2));
}

}  // namespace

// Cells reached each way from the target, so 3 covers 7 x 7 cells. 0 means the spell has no area,
// which castvision relies on.
int visionreach(int spell) {
    switch (spell) {
    case 0: case 2: return 3;
    case 1: case 6: return 7;
    case 5: case 11: return 14;
    default: return 0;
    }
}

// A target off the map is dropped before the cast is noted, so it leaves no trace. Spells without
// an area of their own still need a valid row and column.
void castvision(spelleffects& fx, int spell, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    if (!onmap(level, row, col)) return;
    shellcall::notecast(gs, 3, spell);
    const bool human = casterhuman(gs);
    switch (spell) {
    case 0: case 1: case 5: case 2: case 6: case 11:
        if (human || !gs.hidecomputerview) areaspell(gs, spell, level, row, col);
        break;
    case 3: locateresources(gs, level); break;
    case 4: case 8: case 12:
        // Only the first group on the cell turns invisible; others stacked under it keep their
        // visibility.
        if (unitgroup* g = firstgroup(cellat(gs, level, row, col))) g->visibility = 'i';
        break;
    case 7: locatearmies(gs, level); break;
    case 9: maplevel(gs, level); break;
    case 10:
        // The level passed in does not matter here, since each level is searched in turn.
        for (int l = 0; l < maplevels; ++l) locatearmies(gs, l);
        if (human) fadefromnegative(gamepalette);
        break;
    case 14: eye(fx, level, row, col); break;
    default: return;  // 13 is no spell
    }
    bool after = spell == 3 || spell == 4 || spell == 7 || spell == 8 || spell == 9 || spell == 10 || spell == 12 ||
                 spell == 14 || (!human && visionreach(spell) > 0);
    // For a human caster the area spells are not redrawn here, because areaspell has already drawn
    // the same maps after its dissolve.
    if (after && !gs.replayingspells && human) {
        shellcall::drawminimap(gs);
        shellcall::drawlevelmaps(gs);
        shellcall::drawmap(gs);
    }
}

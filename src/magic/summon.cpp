// Summoning: a creature arrives in one of the caster's cities as a new
// group of one unit.
#include <algorithm>
#include <cstring>

#include "magic/magicseams.h"
#include "magic/spelleffects.h"
#include "magic/spellview.h"
#include "platform/gamepalette.h"
#include "platform/mouse.h"
#include "platform/screeneffects.h"
#include "platform/sound.h"
#include "platform/unitfigure.h"

using namespace spellview;

// The creature's code is 81 + spell, so spells 0 to 13 give 81 to 94. A call out of range returns
// before anything is noted or created.
void castsummon(spelleffects& fx, int spell, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    if (spell < 0 || spell > 13 || !onmap(level, row, col)) return;
    shellcall::notecast(gs, 1, spell);
    creategroup(gs, level, row, col, designword(81 + spell, 0, 0, 0), 0);
    // The group exists by now; a hidden computer turn skips only the show.
    if (!casterhuman(gs) && gs.hidecomputerview) return;
    gs.viewcol = int16_t(std::clamp(col - 5, 0, 65));
    gs.viewrow = int16_t(std::clamp(row - 5, 0, 65));
    if (gs.viewlevel != level) switchlevel(gs, level);
    cursoroff();
    region r = drawaround(gs, col, row, 0);
    if (r.pixels) {
        // Only the picture's size and place are kept. Its cells are blanked so that the figure
        // appears alone, and the map drawn at the end brings the ground back.
        std::memset(r.pixels.get(), 0, size_t(r.pw()) * size_t(r.ph()));
        // The global draw target is lent to the picture and must be restored before the reveal and
        // the map drawing.
        uint8_t* keep = drawbuf;
        int32_t kw = drawwidth, kh = drawheight;
        drawbuf = r.pixels.get(), drawwidth = r.pw(), drawheight = r.ph();
        drawfigure(81 + spell, figurenone, figurenone, figurenone, (col - r.firstcol) * 36, (row - r.firstrow) * 36,
                   uint32_t(gs.players[gs.curplayer].race));
        drawbuf = keep, drawwidth = kw, drawheight = kh;
        rimreveal(r.sx(gs), r.sy(gs), r.pw(), r.ph(), r.pixels.get());
    }
    pausemixer();
    setgamepalette();
    resumemixer();
    shellcall::drawmap(gs);
    cursoron();
}

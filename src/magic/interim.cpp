/*
 * Does the work of screen effects, sight, unit counts, mine closing and map events in the plainest
 * way. The reveals copy their image to the screen in one step, so callers get the final picture at
 * once without animation. The rules calls work directly on gamestate, and reach sight and the
 * computer players through hooks in worldseams that are skipped when not set.
 */
#include "magic/interim.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/fade.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "world/gamestate.h"

namespace interim {

// The effects put their image at once.
void explosion(int, int, int, int, int) {}
void speckreveal(int x, int y, int w, int h, const uint8_t* image) { blitrect(image, w, h, x, y); }
void shrinkreveal(int x, int y, int w, int h, const uint8_t* image) { blitrect(image, w, h, x, y); }
void growreveal(int x, int y, int w, int h, const uint8_t* image) { blitrect(image, w, h, x, y); }
void dissolvein(int x, int y, int w, int h, const uint8_t* image) { blitrect(image, w, h, x, y); }
void rimreveal(int x, int y, int w, int h, const uint8_t* shape) {
    std::vector<uint8_t> under(size_t(w) * size_t(h));
    // Zero in shape means transparent: those pixels keep what was on the screen. grabrect takes
    // the far edges, blitrect the size.
    grabrect(under.data(), x, y, x + w, y + h);
    for (size_t i = 0; i < under.size(); ++i)
        if (shape[i]) under[i] = shape[i];
    blitrect(under.data(), w, h, x, y);
}
void fadefromnegative(const uint8_t* palette) {
    pausemixer();
    writedac(0, 248, palette);
    resumemixer();
}

void revealaround(gamestate& gs, int level, int row, int col, int player) {
    if (!worldseams.revealaround) return;
    // The hook takes no player and works for curplayer, so that is switched for the call and must
    // be put back.
    int16_t keep = gs.curplayer;
    gs.curplayer = int16_t(player);
    worldseams.revealaround(gs, level, row, col);
    gs.curplayer = keep;
}

int countcellunits(gamestate& gs, int level, int row, int col) {
    int n = 0;
    for (cellnode* c = cellat(gs, level, row, col).grouplist.get(); c; c = c->next.get()) {
        if (!c->group) continue;
        for (groupmember* m = c->group->firstmember.get(); m; m = m->next.get()) n += isengineer(m->item1) ? 10 : 1;
    }
    return n;
}

void updatecitysize(gamestate&, city&) {}

void setpathcell(gamestate&, int, int, int, int) {}

void closemine(gamestate& gs, int level, int row, int col) {
    mapcell& cell = cellat(gs, level, row, col);
    // The owner byte may carry 20 more, so 23 is player 3. Numbers from nplayers up have no count
    // to lower.
    int owner = cell.owner % 20;
    if (owner < gs.nplayers) {
        gs.players[owner].minesworked = int16_t(gs.players[owner].minesworked - 1);
        aiplayer* ai = computerof(gs, owner);
        if (ai && worldseams.aiforgetdeposit) worldseams.aiforgetdeposit(*ai, level, row, col);
    }
    if (cell.claim == 2) {
        cell.owner = noowner;
        if (cell.grouplist && cell.grouplist->group) clearorders(*cell.grouplist->group);
    }
    // Cleared last, because the test above still needs the old claim.
    cell.claim = 0;
}

mapevent& appendmapevent(gamestate& gs, int p, int kind, int spell, int level, int row, int col) {
    owned<mapevent> made = makeowned<mapevent>();
    // Taken before the move below; the event itself stays where it is when ownership passes to the
    // list.
    mapevent& e = *made;
    mapeventnode* cursor = gs.mapeventtail[p];
    appendnode(gs.mapeventhead[p], gs.mapeventtail[p], cursor, std::move(made));
    const mapcell& cell = cellat(gs, level, row, col);
    e.kind = uint8_t(kind);
    e.spell = uint8_t(spell);
    e.stamp = gs.eventstamp[p];
    e.level = uint8_t(level), e.row = uint8_t(row), e.col = uint8_t(col);
    e.oldterrain = cell.terrain;
    e.olddisplay = cell.display;
    return e;
}

}  // namespace interim

// Transport spells: people between cities, groups up, down or anywhere,
// an enemy group away, food or metal to another cell.
#include <algorithm>
#include <cassert>
#include <memory>

#include "magic/departure.h"
#include "magic/magicseams.h"
#include "magic/pickers.h"
#include "magic/spelleffects.h"
#include "magic/spellview.h"
#include "platform/mouse.h"
#include "platform/warnbox.h"
#include "rules/citysize.h"
#include "rules/mineclaim.h"
#include "rules/pathgrid.h"
#include "rules/replayrecords.h"
#include "rules/sight.h"

using namespace spellview;

namespace {

unitgroup* firstgroup(mapcell& cell) { return cell.grouplist ? cell.grouplist->group : nullptr; }

int raceof(const gamestate& gs, int p) { return p >= 0 && p <= gs.nplayers ? gs.players[p].race : 8; }

void recordteleport(gamestate& gs, int spell, const unitgroup& g, int sl, int sr, int sc, int dl, int dr, int dc) {
    if (!recording(gs) || g.visibility != 'v') return;
    const groupmember* m = g.firstmember.get();
    auto fill = [&](mapevent& e) {
        if (m) e.data[0] = m->body, e.data[1] = m->item1, e.data[2] = m->item2, e.data[3] = m->item3;
        // The race the moved group is drawn in: its owner's (an enemy
        // group sent away is not the caster's).
        e.data[4] = uint8_t(raceof(gs, g.owner));
    };
    for (int p = 0; p < gs.nplayers; ++p) {
        if (!teleportwatcher(gs, p)) continue;
        if (cellat(gs, sl, sr, sc).known[p] == 'c') fill(appendevent(gs, p, 1, spell, sl, sr, sc));
        if (cellat(gs, dl, dr, dc).known[p] == 'c' || spell == 8)
            fill(appendevent(gs, p, 2, spell, dl, dr, dc));
    }
}

void movegroup(gamestate& gs, unitgroup& g, int sl, int sr, int sc, int dl, int dr, int dc) {
    clearorders(g);
    mapcell& from = cellat(gs, sl, sr, sc);
    // A group leaving the mine it works gives up its claim, and its owner
    // works one mine fewer.
    if (firstgroup(from) == &g && from.claim == 2) releaseclaim(gs, from);
    celladdgroup(cellat(gs, dl, dr, dc), &g);
    cellremovethisgroup(from, &g);
    g.level = uint8_t(dl), g.row = uint8_t(dr), g.col = uint8_t(dc);
}

bool seenlive(spelleffects& fx, int level, int row, int col) {
    gamestate& gs = *fx.gs;
    if (casterhuman(gs)) return true;
    return showlive(gs) && findwatcher(fx, level, row, col) != 255;
}

// The whole view drawn as it is, except that one player's groups on a
// cell are taken off its list for the drawing and put back after it.
region wholeviewwithout(gamestate& gs, int level, int row, int col, int leftout) {
    mapcell& cell = cellat(gs, level, row, col);
    std::unique_ptr<cellnode> all = std::move(cell.grouplist);
    cellnode* cursor = cell.listcursor;
    std::unique_ptr<cellnode>* tail = &cell.grouplist;
    for (cellnode* n = all.get(); n; n = n->next.get()) {
        if (!n->group || n->group->owner == leftout) continue;
        *tail = std::make_unique<cellnode>();
        (*tail)->group = n->group;
        tail = &(*tail)->next;
    }
    cell.listcursor = cell.grouplist.get();
    region whole = drawwholeview(gs, col, row, 0);
    cell.grouplist = std::move(all);
    cell.listcursor = cursor;
    return whole;
}

void showdeparture(spelleffects& fx, const unitgroup& g, int sl, int sr, int sc) {
    gamestate& gs = *fx.gs;
    playdeparture(gs, g, raceof(gs, g.owner), sl, sr, sc, gs.curplayer, "error grabbing fullscreen");
}

void showarrival(spelleffects& fx, int dl, int dr, int dc) {
    gamestate& gs = *fx.gs;
    centreon(gs, dl, dr, dc);
    region whole = drawwholeview(gs, dc, dr, 1);
    if (whole.width != 10 || whole.height != 10) warnbox("error grabbing dest full");
    putregion(gs, whole);
    circlereveal(gs, dr, dc, true);
    shellcall::drawmap(gs);
}

}  // namespace

void playdeparture(gamestate& gs, const unitgroup& leaving, int race, int level, int row, int col, int leftout,
                   const char* sizewarning) {
    centreon(gs, level, row, col);
    // Only the caster's (in a replay the watcher's) groups of the source
    // are left out of the picture: another player's group there stays in
    // view (the whole cell's units used to be left out).
    region whole = wholeviewwithout(gs, level, row, col, leftout);
    if (sizewarning && (whole.width != 10 || whole.height != 10)) warnbox(sizewarning);
    drawgroupinto(whole, leaving, col, row, race);
    shellcall::drawmaps(gs);
    putregion(gs, whole);
    circlereveal(gs, row, col, false);
}

void movepopulation(spelleffects& fx, int sl, int sr, int sc, int dl, int dr, int dc) {
    gamestate& gs = *fx.gs;
    city* from = cityatcell(gs, gs.curplayer, sl, sr, sc);
    city* to = cityatcell(gs, gs.curplayer, dl, dr, dc);
    if (!from || !to) return;
    shellcall::notecast(gs, 2, 0);
    int amount = 50;
    from->population -= 50.0f;
    if (from->population < 1.0f) {
        amount = int(50.0f + from->population);
        from->population = 1.0f;
    }
    // The size picture follows the population as it is left, not the
    // figure before the floor of one.
    updatecitysize(gs, *from);
    to->population += float(amount);
    updatecitysize(gs, *to);
    shellcall::drawterrain(gs);
    shellcall::drawunits(gs);
}

void casttransport(spelleffects& fx, int spell, int sl, int sr, int sc, int dl, int dr, int dc) {
    gamestate& gs = *fx.gs;
    // Population is moved by movepopulation, never here.
    assert(spell != 0);
    if (spell <= 0 || spell > 8 || !onmap(sl, sr, sc) || !onmap(dl, dr, dc)) return;
    shellcall::notecast(gs, 2, spell);
    if (spell == 7) {
        transferresource(fx, sl, sr, sc, dl, dr, dc);
        return;
    }
    mapcell& from = cellat(gs, sl, sr, sc);
    unitgroup* first = firstgroup(from);
    if (!first) return;
    recordteleport(gs, spell, *first, sl, sr, sc, dl, dr, dc);
    unitgroup* shown = first;
    if (spell == 8) {
        while (unitgroup* g = firstgroup(from)) {
            movegroup(gs, *g, sl, sr, sc, dl, dr, dc);
            revealaround(gs, dl, dr, dc, g->owner);
        }
    } else {
        movegroup(gs, *first, sl, sr, sc, dl, dr, dc);
        gs.sellevel = int16_t(dl), gs.selrow = int16_t(dr), gs.selcol = int16_t(dc);
        revealaround(gs, dl, dr, dc, gs.curplayer);
        first->moves = 0;
        for (groupmember* m = first->firstmember.get(); m; m = m->next.get()) m->moves = 0;
    }
    bool departure = seenlive(fx, sl, sr, sc);
    if (departure) {
        cursoroff();
        showdeparture(fx, *shown, sl, sr, sc);
    }
    if (seenlive(fx, dl, dr, dc)) {
        if (!departure) cursoroff();
        showarrival(fx, dl, dr, dc);
        cursoron();
    } else if (departure) {
        cursoron();
    }
}

void transferresource(spelleffects& fx, int sl, int sr, int sc, int dl, int dr, int dc) {
    gamestate& gs = *fx.gs;
    // A resource sent onto its own cell would be lost: nothing happens.
    if (sl == dl && sr == dr && sc == dc) return;
    mapcell& from = cellat(gs, sl, sr, sc);
    mapcell& to = cellat(gs, dl, dr, dc);
    if (recording(gs)) {
        for (int p = 0; p < gs.nplayers; ++p) {
            if (!earthwatcher(gs, p)) continue;
            uint8_t ks = from.known[p], kd = to.known[p];
            if (ks == 'c' || ks == 'm') appendevent(gs, p, 1, 7, sl, sr, sc).data[0] = ks == 'm';
            if (kd == 'c' || kd == 'm') appendevent(gs, p, 2, 7, dl, dr, dc).data[0] = kd == 'm';
        }
    }
    const int16_t oldterrain = to.terrain, olddisplay = to.display;
    const uint8_t oldcolour = to.mapcolour;
    // A worked mine sent away is closed where it was, so that its claim
    // does not stay on the bare floor.
    if (from.claim) closemine(gs, sl, sr, sc);
    to.terrain = from.terrain, to.display = from.display, to.mapcolour = from.mapcolour, to.metal = from.metal;
    classifycell(to);
    from.terrain = terrainfloor, from.display = 1, from.metal = 0;
    classifycell(from);

    bool human = casterhuman(gs);
    bool source = human || (showlive(gs) && findwatcher(fx, sl, sr, sc) != 255);
    bool both = human || (source && findwatcher(fx, dl, dr, dc) != 255);
    if (source) {
        cursoroff();
        // For the moment both cells look as before.
        mapcell keepfrom{}, keepto{};
        keepfrom.terrain = from.terrain, keepfrom.display = from.display, keepfrom.mapcolour = from.mapcolour;
        keepto.terrain = to.terrain, keepto.display = to.display, keepto.mapcolour = to.mapcolour;
        from.terrain = to.terrain, from.display = to.display, from.mapcolour = to.mapcolour;
        if (both) to.terrain = oldterrain, to.display = olddisplay, to.mapcolour = oldcolour;
        lookat(gs, sl, sr, sc);
        from.terrain = keepfrom.terrain, from.display = keepfrom.display, from.mapcolour = keepfrom.mapcolour;
        circlereveal(gs, sr, sc, false);
        if (both) {
            lookat(gs, dl, dr, dc);
            to.terrain = keepto.terrain, to.display = keepto.display, to.mapcolour = keepto.mapcolour;
            circlereveal(gs, dr, dc, true);
        }
        shellcall::drawmap(gs);
        cursoron();
    }
    noteterrain(gs, sl, sr, sc);
    noteterrain(gs, dl, dr, dc);
    if (!gs.replayingspells) {
        setpath(gs, sl, sr, sc, cellisopen(from.terrain) ? pathopen : pathblocked);
        setpath(gs, dl, dr, dc, cellisopen(to.terrain) ? pathopen : pathblocked);
    }
}

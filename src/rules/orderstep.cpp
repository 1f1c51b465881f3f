// One step of a walk: onto a free or own cell, or into a battle, and the
// way back when the attack leaves the cell held. A named function per part,
// called in order from movestep.
#include <algorithm>

#include "combat/battle.h"
#include "platform/warnbox.h"
#include "rules/attack.h"
#include "rules/cellunits.h"
#include "rules/knowledge.h"
#include "rules/mineclaim.h"
#include "rules/orders.h"
#include "rules/orderwalk.h"
#include "rules/pathgrid.h"
#include "rules/recording.h"
#include "rules/rulesseams.h"
#include "rules/sight.h"
#include "rules/viewcentre.h"
#include "rules/workforce.h"

namespace {

// The role that holdcity exempts: a group with it is never turned back to hold the city it left.
constexpr int32_t workerrole = 20000;

// What one step carries between its parts. The origin is copied from the group before anything
// moves, because the selection and later the group's own position go on to the target.
struct step {
    char letter;
    bool last;
    cellpos origin, target;
    int units = 0;        // on the target before the step
    int defender = -1;    // the target's player when the step attacks
    // Set only when the battle won the cell. The later parts then skip the record and animation
    // that attack has already done, and movestep ends the walk after this step.
    bool fought = false;
};

// Recomputes the workforce before the panel is drawn, so that the panel shows the new numbers. A
// computer's walk does neither.
void refreshlabour(orderwalk& w) {
    if (!w.human) return;
    computeworkforce(w.gs);
    if (rulesseams.drawinfopanel) rulesseams.drawinfopanel(w.gs);
}

// 1. The selected cell moves on; a change of level shows the new level.
bool advance(orderwalk& w, step& s) {
    w.g->facing = uint8_t(s.letter);
    s.target = stepfrom(s.origin, s.letter);
    // Off the map the step ends here, before the selection, the view or a cell is touched;
    // movestep turns the false into walkend::stopped.
    if (!onmap(s.target)) return false;
    w.select(s.target);
    // Mended: only a human's walk took the view through a hole, so a human
    // watching a computer's group saw the rest of its walk on the level it
    // had left. Every group's step takes the view along, as the start of the
    // walk does.
    if (w.gs.viewlevel != s.target.level) {
        if (w.human && rulesseams.setviewlevel) rulesseams.setviewlevel(w.gs, s.target.level);
        else w.gs.viewlevel = int16_t(s.target.level);
    }
    return true;
}

// 2, 4. The window keeps two cells on each side of the target.
void scrolltostep(orderwalk& w, const step& s) {
    int dx = 0, dy = 0;
    stepscroll(w.gs, s.target.col, s.target.row, dx, dy);
    if (!dx && !dy) return;
    // A computer's step scrolls only for a human who is shown it live and sees one of its two
    // cells; he becomes the viewer before the view moves.
    if (!w.human) {
        if (!showslive(w.gs) || w.g->visibility == 't') return;
        const int viewer = watcherof(w.gs, s.origin, s.target);
        if (viewer < 0) return;
        w.gs.viewer = uint8_t(viewer);
    }
    if (rulesseams.scrollview) {
        rulesseams.scrollview(w.gs, dx, dy);
    } else {
        // The window is 10 cells wide on a map of 75, so 65 is the last view position that stays
        // on the map. Near an edge the two-cell margin gives way to this limit.
        w.gs.viewcol = int16_t(std::clamp(w.gs.viewcol + dx, 0, 65));
        w.gs.viewrow = int16_t(std::clamp(w.gs.viewrow + dy, 0, 65));
    }
}

// 3. A stealthy group may pass unseen this step.
void hide(orderwalk& w, const step& s) {
    // The 't' set here holds for this step only: moveonto turns it back to 'v' when the group has
    // arrived, and the next step decides anew.
    if (!isgroupvisible(w.gs, s.origin.level, s.origin.row, s.origin.col, nobodyslot) && w.g->visibility != 'i')
        w.g->visibility = 't';
}

// 5. A computer's group changing level in a watcher's sight.
void showlevelchange(orderwalk& w, const step& s) {
    if (w.human || s.origin.level == s.target.level || !showslive(w.gs) || w.g->visibility == 't') return;
    const int viewer = watcherof(w.gs, s.origin, s.target);
    if (viewer < 0) return;
    w.gs.viewer = uint8_t(viewer);
    if (rulesseams.redrawminimaps) rulesseams.redrawminimaps(w.gs);
}

// 9. The attack left the cell held: the group goes back where it came from.
walkend goback(orderwalk& w, const step& s) {
    unitgroup& g = *w.g;
    const char back = backstep(s.letter);
    clearorders(g);
    // The record and the animation of a step are made while the group still stands on the cell it
    // leaves. For the way back that is the target, so the group is put there first and set to the
    // origin afterwards. The cells' group lists need no change, since movestep adds the group to
    // the target only in moveonto.
    g.level = uint8_t(s.target.level), g.row = uint8_t(s.target.row), g.col = uint8_t(s.target.col);
    // These fields name the cell a step heads for, here the origin; attack and moveonto put the
    // target in them.
    w.gs.fromlevel = int16_t(s.origin.level), w.gs.fromrow = int16_t(s.origin.row);
    w.gs.fromcol = int16_t(s.origin.col);
    w.gs.fromowner = noowner;
    if (w.human) {
        if (rulesseams.animgroupstep) rulesseams.animgroupstep(w.gs, back);
    } else if (showcomputerview(w, s.target, s.origin)) {
        animcomputerstep(w, s.target, back);
    }
    recordmove(w.gs, g, back);
    g.level = uint8_t(s.origin.level), g.row = uint8_t(s.origin.row), g.col = uint8_t(s.origin.col);
    w.select(s.origin);
    if (!w.human) g.task = 0;
    return walkend::done;
}

// 6. The step into another player's cell: the battle.
walkend attack(orderwalk& w, step& s) {
    gamestate& gs = w.gs;
    unitgroup& g = *w.g;
    const int own = countcellunits(gs, s.origin.level, s.origin.row, s.origin.col);
    // A human is asked only when more orders follow this step and the origin holds no more than
    // cellcapacity units. A refusal ends the walk before anything is recorded or fought.
    if (w.human && !s.last && own <= cellcapacity && rulesseams.askquestion && !rulesseams.askquestion(gs, 0))
        return walkend::quiet;
    mapcell& target = w.cell(s.target);
    const unitgroup& first = *target.grouplist->group;
    // The look of the first defender is copied now, because the battle may remove the group it is
    // read from. The copy serves the sighting below when the cell ends up empty.
    groupmember look;
    if (first.firstmember) {
        look.body = first.firstmember->body, look.item1 = first.firstmember->item1;
        look.item2 = first.firstmember->item2, look.item3 = first.firstmember->item3;
    }
    const char lookvisibility = char(first.visibility);
    gs.fromowner = int16_t(s.defender);
    gs.fromlevel = int16_t(s.target.level), gs.fromrow = int16_t(s.target.row), gs.fromcol = int16_t(s.target.col);
    // Worked out once and given to both recordbattle and applybattle, so the record and the battle
    // use the same factor.
    const float factor = defencefactor(gs, s.target.level, s.target.row, s.target.col, s.defender);
    battleevent* seen = recordbattle(gs, g, s.target.level, s.target.row, s.target.col, factor);
    recordmove(gs, g, s.letter);
    if (w.human) {
        if (rulesseams.animgroupstep) rulesseams.animgroupstep(gs, s.letter);
    } else if (showcomputerview(w, s.origin, s.target)) {
        if (rulesseams.redrawminimaps) rulesseams.redrawminimaps(gs);
        animcomputerstep(w, s.origin, s.letter);
    }
    const battleresult result = applybattle(gs, g, s.target.level, s.target.row, s.target.col, s.origin.level,
                                            s.origin.row, s.origin.col, factor);
    // The event was recorded before the battle, so its seed and retreat are filled in once the
    // battle has run.
    if (gs.fight) recordbattleoutcome(seen, gs.fight->seed, gs.fight->retreat);
    if (!cellhasgroups(target)) {
        recordsighting(gs, s.target.level, s.target.row, s.target.col, look, s.defender, lookvisibility);
        s.units = 0;
    }
    const player* d = s.defender < gs.nplayers ? &gs.players[s.defender] : nullptr;
    // The human defender sees the outcome at once if the attacker was lost or held off. A won cell
    // is left to moveonto, which redraws after the group has been put on it.
    if (!w.human && result != cellwon && d && d->human && d->alive && showslive(gs)) {
        gs.viewer = uint8_t(s.defender);
        if (rulesseams.redrawview) rulesseams.redrawview(gs);
    }
    if (result == cellheld) return goback(w, s);
    if (result == attackergone) {
        // The group is freed: only the saved cells are used from here.
        w.g = nullptr;
        // Both sides are gone when the cell is empty here, so the defender no longer holds it
        // either.
        if (!cellhasgroups(target)) losesight(gs, s.target.level, s.target.row, s.target.col, s.defender);
        if (w.human && rulesseams.redrawview) rulesseams.redrawview(gs);
        // The place comes from the selection, which advance set to the target, because at() would
        // read the freed group. For the same reason movestep must return on this result without
        // using w.g.
        const cellpos at = w.selected();
        if (w.ai && rulesseams.aiattacklost) rulesseams.aiattacklost(gs, *w.ai, at.level, at.row, at.col);
        markzonemoved(gs, at);
        return walkend::deselect;
    }
    s.fought = true;
    return walkend::goon;
}

// 7. Mines change hands as the group comes and goes.
void minesonstep(orderwalk& w, const step& s) {
    mapcell& target = w.cell(s.target);
    if (target.claim && ownerslot(w.gs, target.owner) != w.p) releaseclaim(w.gs, target);
    mapcell& origin = w.cell(s.origin);
    // True only when the moving group is the last one on the origin, as it is still in that cell's
    // list. This is why minesonstep must run before moveonto removes the group: afterwards a
    // single entry would mean that another group stays behind.
    if (origin.claim == 2 && origin.grouplist && !origin.grouplist->next) {
        releaseclaim(w.gs, origin);
        refreshlabour(w);
    }
}

void moveonto(orderwalk& w, step& s) {
    gamestate& gs = w.gs;
    unitgroup& g = *w.g;
    // After a battle the view was already shown by attack. Otherwise it is drawn now, before the
    // cell lists change, with the group still on its origin.
    if (!s.fought) showcomputerview(w, s.origin, s.target);
    celladdgroup(w.cell(s.target), &g);
    minesonstep(w, s);
    cellremovethisgroup(w.cell(s.origin), &g);
    if (s.fought) {
        if (!w.human && showslive(gs) && g.visibility != 't') {
            // Both arguments are the target, so only a human who sees the won cell itself counts.
            // The search comes before losesight is called for the defender.
            const int viewer = watcherof(gs, s.target, s.target);
            if (viewer >= 0 && rulesseams.redrawview) {
                gs.viewer = uint8_t(viewer);
                rulesseams.redrawview(gs);
            }
        }
        losesight(gs, s.target.level, s.target.row, s.target.col, s.defender);
    }
    gs.fromlevel = int16_t(s.target.level), gs.fromrow = int16_t(s.target.row), gs.fromcol = int16_t(s.target.col);
    if (!s.fought) {
        // A group passing unseen leaves no record of the step and, if it is a computer's, no
        // animation.
        if (g.visibility != 't') recordmove(gs, g, s.letter);
        if (w.human) {
            if (rulesseams.animgroupstep) rulesseams.animgroupstep(gs, s.letter);
        } else if (g.visibility != 't' && showslive(gs) && watcherof(gs, s.origin, s.target) >= 0) {
            animcomputerstep(w, s.origin, s.letter);
        }
    }
    if (g.visibility == 't') g.visibility = 'v';
    // The group's own position changes last, since the record and the animation above are made
    // from the origin.
    g.level = uint8_t(s.target.level), g.row = uint8_t(s.target.row), g.col = uint8_t(s.target.col);
    markzoneseen(w, s.target);
}

// A city of another player on the target is taken. A computer's decision
// follows instead of the rest of the step.
walkend takecity(orderwalk& w, const step& s) {
    gamestate& gs = w.gs;
    const mapcell& cell = w.cell(s.target);
    if (cell.terrain != terraincity || ownerslot(gs, cell.owner) == w.p) return walkend::goon;
    // Kept from before capturecity, so that the tests below concern the player who lost the city.
    const int old = ownerslot(gs, cell.owner);
    city* c = capturecity(gs);
    if (old >= 0 && old < gs.nplayers && gs.players[old].human && gs.players[old].alive && !w.human &&
        showslive(gs)) {
        gs.viewer = uint8_t(old);
        gs.hidepath = 1;
        // The view jumps only when the city lies outside the window the loser has now.
        if (!inside(gs, s.target)) centreon(gs, s.target.level, s.target.row, s.target.col);
        if (rulesseams.redrawminimaps) rulesseams.redrawminimaps(gs);
        if (rulesseams.redrawview) rulesseams.redrawview(gs);
        gs.hidepath = 0;
    }
    if (w.human) {
        if (rulesseams.redrawminimaps) rulesseams.redrawminimaps(gs);
        return walkend::goon;
    }
    // A true answer means that the orders were rewritten, so the walk starts again; otherwise it
    // ends without a message. Either way movestep returns at once, and lookaround and paystep do
    // not run for this step.
    if (w.ai && c && rulesseams.aitookcity && rulesseams.aitookcity(gs, *w.ai, *w.g, *c))
        return walkend::restart;
    return walkend::quiet;
}

// Must run before paystep: moves == 1 here means that this step uses up the last move. The unit
// count was taken before the group arrived, so a group ending its walk on a cell with 3 units
// takes the second branch, and one ending on an empty cell does not.
void updatestackpanel(orderwalk& w, const step& s) {
    gamestate& gs = w.gs;
    if (s.fought) {
        if (rulesseams.refillstackpanel) rulesseams.refillstackpanel(gs);
    } else if ((s.last || w.g->moves == 1) && s.units != 0) {
        if (rulesseams.trimstackpanel) rulesseams.trimstackpanel(gs, 1);
        gs.stackpanelfresh = 1;
    } else if (gs.stackpanelfresh) {
        // The flag remembers the trim with 1, so that the trim with 0 is made once, on the next
        // step that does not trim again.
        gs.stackpanelfresh = 0;
        if (rulesseams.trimstackpanel) rulesseams.trimstackpanel(gs, 0);
    }
}

// What the group sees from its new cell; seen open cells join the path
// grid, the minimap shows them.
void lookaround(orderwalk& w, const step& s) {
    gamestate& gs = w.gs;
    const cellpos at = s.target;
    // Comes first, because the loop below reads the knowledge bytes to decide which cells to open.
    revealaround(gs, at.level, at.row, at.col, w.p);
    for (int r = at.row - 2; r <= at.row + 2; ++r)
        for (int c = at.col - 2; c <= at.col + 2; ++c) {
            if (!onmap(at.level, r, c)) continue;
            const mapcell& m = gs.map[at.level][r][c];
            if (w.ai && rulesseams.ainotehole && (m.terrain == terrainholeup || m.terrain == terrainholedown))
                rulesseams.ainotehole(gs, *w.ai, at.level, m.terrain);
            // The same test as in markknownpaths, so cells discovered during the walk become
            // usable for path searches without marking the whole grid again. Cells are only opened
            // here, never blocked.
            const uint8_t k = knownof(m, w.p);
            if ((k == 'm' || k == 'c') && ispathcell(m.terrain) && gs.paths && gs.paths->grid)
                gs.paths->cell(at.level, r, c) = pathopen;
        }
    if (w.human && rulesseams.plotminimapnear) rulesseams.plotminimapnear(gs, at.level, at.row, at.col);
    const int16_t t = w.cell(at).terrain;
    // A hole also shows the cell across it, at the same row and column: a hole down on level 1
    // makes that cell on level 2 known. The top level has nothing above it and the bottom level
    // nothing below.
    if (t == terrainholeup && at.level > 0) setknown(gs, at.level - 1, at.row, at.col, w.p, 'c');
    if (t == terrainholedown && at.level < maplevels - 1) setknown(gs, at.level + 1, at.row, at.col, w.p, 'c');
}

void paystep(orderwalk& w, const step& s, int i) {
    unitgroup& g = *w.g;
    redrawwalk(w);
    // The walked letter is overwritten in place, so the positions of the remaining orders stay as
    // they are. The length is tested because the group may have no order string.
    if (i < w.length()) g.orderstring[i] = 's';
    // Each member pays for itself and stops at zero, so one that is already at 0 does not go
    // negative while the group moves on.
    for (groupmember* m = g.firstmember.get(); m; m = m->next.get())
        if (m->moves > 0) --m->moves;
    markzoneseen(w, s.target);
    if (g.moves > 0) --g.moves;
    if (w.gs.stackpanelshown && rulesseams.printstackpanel) rulesseams.printstackpanel(w.gs, g.moves);
    if (w.gs.orderpanelshown && rulesseams.orderpanelmoves) rulesseams.orderpanelmoves(w.gs, g.moves);
}

// A computer's group that has just left its own city may turn back to hold
// it.
bool holdcity(orderwalk& w, const step& s) {
    const mapcell& left = w.cell(s.origin);
    // The origin is still tested for ownership here, although the group has already left it. Human
    // walks stop at the first test, as they have no aiplayer.
    if (!w.ai || !w.holdallowed || left.terrain != terraincity || ownerslot(w.gs, left.owner) != w.p) return false;
    if (w.g->role == workerrole || !rulesseams.aiholdcity) return false;
    if (!rulesseams.aiholdcity(w.gs, *w.ai, *w.g, s.origin.level, s.origin.row, s.origin.col, w.planned.level,
                               w.planned.row, w.planned.col))
        return false;
    // Cleared only when the group does turn back, so it can do so once in a walk; a refusal leaves
    // the question open for the next city.
    w.holdallowed = false;
    return true;
}

}  // namespace

// The upper bounds are exclusive: with viewcol 20 the columns 20 to 29 are inside and 30 is not.
bool inside(const gamestate& gs, cellpos c) {
    return c.level == gs.viewlevel && c.col >= gs.viewcol && c.col < gs.viewcol + 10 && c.row >= gs.viewrow &&
           c.row < gs.viewrow + 10;
}

// Gives the smallest shift that leaves two cells beyond the target on each side. With viewcol 20
// and col 28, right is 2 and dx becomes 1: the window then shows 21 to 30, with 29 and 30 beyond
// the target. With col 21, left is 1 and dx is -1. Left and right add up to 10, so at most one of
// them applies. The map's edge is not considered; scrolltostep limits the result.
void stepscroll(const gamestate& gs, int col, int row, int& dx, int& dy) {
    dx = dy = 0;
    const int right = gs.viewcol + 10 - col, left = col - gs.viewcol;
    const int bottom = gs.viewrow + 10 - row, top = row - gs.viewrow;
    if (right <= 2) dx += 3 - right;
    if (left <= 2) dx += left - 2;
    if (top <= 2) dy += top - 2;
    if (bottom <= 2) dy += 3 - bottom;
}

// The order of the parts matters: the target's units are counted before the group joins them, the
// battle is settled before the group enters, and the move is paid for only after the new cell has
// been seen. A part that ends the walk returns its own walkend, and the rest are skipped.
walkend movestep(orderwalk& w, int i) {
    step s{w.letter(i), i == w.length() - 1, w.at(), {}};
    if (!advance(w, s)) return walkend::stopped;
    scrolltostep(w, s);
    hide(w, s);
    showlevelchange(w, s);
    s.units = countcellunits(w.gs, s.target.level, s.target.row, s.target.col);
    const int owner = firstowner(w.cell(s.target));
    // An empty cell or one held by the current player needs no battle; defender then stays -1.
    if (s.units && owner >= 0 && owner != w.p) {
        s.defender = owner;
        const walkend e = attack(w, s);
        if (e != walkend::goon) return e;
    }
    moveonto(w, s);
    if (const walkend e = takecity(w, s); e != walkend::goon) return e;
    updatestackpanel(w, s);
    lookaround(w, s);
    paystep(w, s, i);
    if (holdcity(w, s)) return walkend::restart;
    // Out of moves with orders left: the group is deselected and keeps them, unless a human's
    // group has just fought. On the last letter this is passed over, and the tests below decide.
    if (w.g->moves == 0 && !s.last) {
        if (s.fought && w.human) clearorders(*w.g);
        return walkend::deselect;
    }
    // A won battle ends the walk even with moves left. A human's remaining orders are dropped,
    // while a computer's stay.
    if (s.fought) {
        if (w.human) clearorders(*w.g);
        return walkend::done;
    }
    return walkend::goon;
}

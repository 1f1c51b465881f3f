// What other players are shown of a walk: sightings for the replays, a
// computer's steps for a human who watches them live, the computers' zones.
#include "rules/knowledge.h"
#include "rules/orderwalk.h"
#include "rules/replayrecords.h"
#include "rules/rulesseams.h"

// Callers rely on -1 being below every player slot; a list entry without a group counts as empty
// too.
int firstowner(const mapcell& cell) {
    return cell.grouplist && cell.grouplist->group ? cell.grouplist->group->owner : -1;
}

// With two humans and showmoves on this is false; with one human it is true whatever showmoves
// says.
bool showslive(const gamestate& gs) { return gs.singlehuman || !gs.showmoves; }

// The lowest slot wins when several humans see the cells. Either cell may lie off the map, so each
// is tested before it indexes the map.
int watcherof(gamestate& gs, cellpos a, cellpos b) {
    for (int w = 0; w < gs.nplayers; ++w) {
        const player& pl = gs.players[w];
        if (!pl.human || !pl.alive) continue;
        if ((onmap(a) && knownof(gs.map[a.level][a.row][a.col], w) == 'c') ||
            (onmap(b) && knownof(gs.map[b.level][b.row][b.col], w) == 'c'))
            return w;
    }
    return -1;
}

// Each watcher gets a record of his own, described by the group's first member. The kind depends
// on what seenby held before this walk, so the bytes are overwritten only after the loop, and that
// happens even when no record was made.
void recordstartsightings(gamestate& gs, unitgroup& g) {
    if (g.visibility == 'v' && !gs.singlehuman) {
        const mapcell& cell = gs.map[g.level][g.row][g.col];
        for (int w = 0; w < gs.nplayers && w < knownslots; ++w) {
            const player& pl = gs.players[w];
            if (w == gs.curplayer || !pl.human || !pl.alive || cell.known[w] != 'c') continue;
            owned<sighting> s = makeowned<sighting>();
            s->groupid = g.id;
            if (const groupmember* m = g.firstmember.get()) {
                s->unit[0] = m->body, s->unit[1] = m->item1, s->unit[2] = m->item2, s->unit[3] = m->item3;
            }
            s->owner = g.owner;
            s->visibility = char(g.visibility);
            s->level = g.level, s->row = g.row, s->col = g.col;
            s->kind = g.seenby[w] == 'n' || g.seenby[w] == 'g' ? 's' : 'c';
            appendnode(gs.sightinghead[w], gs.sightingtail[w], gs.sightingcursor[w], std::move(s));
        }
    }
    for (auto& b : g.seenby) b = 'm';
}

// True means that a watcher was found and made the viewer, even if no drawing hook is set. The
// path signs are hidden only while the two draws run.
bool showcomputerview(orderwalk& w, cellpos from, cellpos to) {
    gamestate& gs = w.gs;
    if (w.human || !showslive(gs) || w.g->visibility == 't') return false;
    const int viewer = watcherof(gs, from, to);
    if (viewer < 0) return false;
    gs.viewer = uint8_t(viewer);
    gs.hidepath = 1;
    if (rulesseams.redrawview) rulesseams.redrawview(gs);
    if (rulesseams.drawviewbuffer) rulesseams.drawviewbuffer(gs);
    gs.hidepath = 0;
    return true;
}

// The first member stands for the whole group, and a group without members is not animated. The
// starting cell is passed in because goback animates from the target.
void animcomputerstep(orderwalk& w, cellpos from, char direction) {
    if (!w.g->firstmember || !rulesseams.animstep) return;
    const groupmember& m = *w.g->firstmember;
    const uint8_t unit[4] = {m.body, m.item1, m.item2, m.item3};
    w.gs.hidepath = 1;
    rulesseams.animstep(w.gs, unit, w.gs.players[w.p].race, w.g->visibility, from.col, from.row, direction);
    w.gs.hidepath = 0;
}

void redrawwalk(orderwalk& w) {
    if (!w.human || !rulesseams.redrawview) return;
    w.gs.hidepath = 1;
    rulesseams.redrawview(w.gs);
    w.gs.hidepath = 0;
}

// Does nothing in a human's walk, where ai is null.
void markzoneseen(orderwalk& w, cellpos c) {
    if (w.ai && worldseams.aimarkzoneseen) worldseams.aimarkzoneseen(*w.ai, c.level, c.row, c.col);
}

// Tells every computer player, not only the one whose turn it is.
void markzonemoved(gamestate& gs, cellpos c) {
    if (!worldseams.aimarkzonemoved) return;
    for (int q = 0; q < gs.nplayers; ++q)
        if (aiplayer* ai = computerof(gs, q)) worldseams.aimarkzonemoved(*ai, c.level, c.row, c.col);
}

/*
 * Builds per-player lists of what human opponents can see of the current turn. The step, battle
 * and sighting recorders loop over the players, drop those who fail iswatcher or lack sight of the
 * cell, and append a separate record to each remaining one's list; recordmapevent serves one
 * player picked by its caller. Lists are matched up later by order and by eventstamp, so records
 * must be added in the order things happen. A battle takes two calls: recordbattle before the
 * fight, while both sides are intact, then recordbattleoutcome with the pointer it gave.
 */
#include "rules/recording.h"

#include "rules/replayrecords.h"
#include "world/gamestate.h"

// Members are rebuilt one by one through appendmember, so the copy shares no nodes with g and
// keeps their order. Group fields not assigned here keep what initgroup gave them.
std::unique_ptr<unitgroup> copygroup(const unitgroup& g) {
    auto c = std::make_unique<unitgroup>();
    initgroup(*c);
    c->id = g.id;
    c->owner = g.owner;
    c->level = g.level, c->row = g.row, c->col = g.col;
    c->visibility = g.visibility;
    c->moves = g.moves;
    for (const groupmember* m = g.firstmember.get(); m; m = m->next.get()) {
        auto k = std::make_unique<groupmember>();
        k->body = m->body, k->item1 = m->item1, k->item2 = m->item2, k->item3 = m->item3;
        k->upkeep = m->upkeep, k->hp = m->hp, k->moves = m->moves;
        appendmember(*c, std::move(k));
    }
    return c;
}

namespace {

bool humanother(const gamestate& gs, int w) {
    return gs.players && w >= 0 && w < gs.nplayers && w != gs.curplayer && gs.players[w].human &&
           !gs.singlehuman;
}

// Off the map counts as 'n', so callers need no bounds test of their own. w is not checked here:
// call humanother or iswatcher first.
uint8_t letter(const gamestate& gs, int w, int level, int row, int col) {
    if (!onmap(level, row, col)) return 'n';
    return gs.map[level][row][col].known[w];
}

const unitgroup* firstgroup(const gamestate& gs, int level, int row, int col) {
    if (!onmap(level, row, col)) return nullptr;
    const cellnode* n = gs.map[level][row][col].grouplist.get();
    return n ? n->group : nullptr;
}

// With no member, out keeps its old contents, the zeroes of a fresh moveevent.
void copyunit(uint8_t out[4], const groupmember* m) {
    if (!m) return;
    out[0] = m->body, out[1] = m->item1, out[2] = m->item2, out[3] = m->item3;
}

// The upper bound is inclusive: slot nplayers has a race too. Any other owner gives 8, the default
// race in battleevent.
int raceof(const gamestate& gs, int p) {
    return p >= 0 && p <= gs.nplayers ? gs.players[p].race : 8;
}

// The defender's copy of the attacked cell: one group holding a copy of
// every unit that stands there, owned by the owner of the first group.
void copydefence(battleevent& e, const gamestate& gs, int level, int row, int col) {
    const mapcell& cell = gs.map[level][row][col];
    auto g = std::make_unique<unitgroup>();
    initgroup(*g);
    g->level = uint8_t(level), g->row = uint8_t(row), g->col = uint8_t(col);
    if (const unitgroup* f = firstgroup(gs, level, row, col)) g->owner = f->owner;
    for (const cellnode* n = cell.grouplist.get(); n; n = n->next.get()) {
        if (!n->group) continue;
        auto copy = copygroup(*n->group);
        while (copy->firstmember) {
            std::unique_ptr<groupmember> m = std::move(copy->firstmember);
            copy->firstmember = std::move(m->next);
            appendmember(*g, std::move(m));
        }
        // The members have moved to g, so the old tail pointer must not outlive them in copy.
        copy->lastmember = nullptr;
    }
    e.defendercell = std::make_unique<mapcell>();
    initmapcell(*e.defendercell);
    e.defendercell->terrain = cell.terrain;
    e.defendercell->owner = cell.owner;
    // The cell refers to the group by plain pointer while the event owns it; moving g below leaves
    // the group's address unchanged.
    celladdgroup(*e.defendercell, g.get());
    e.defendergroup = std::move(g);
}

}  // namespace

bool iswatcher(const gamestate& gs, int w) { return humanother(gs, w) && gs.players[w].alive; }

// Wider than iswatcher: an eliminated player still counts until he has been told.
bool watchescellchange(const gamestate& gs, int w, int level, int row, int col) {
    if (!humanother(gs, w) || gs.showmoves != 1 || gs.replaying) return false;
    const player& pl = gs.players[w];
    if (!pl.alive && !pl.toldeliminated) return false;
    uint8_t k = letter(gs, w, level, row, col);
    return k == 'm' || k == 'c';
}

// Must run while g still holds its starting cell. Sight of either end is enough: 'm' to 'c' is
// recorded, 'm' to 'm' is not.
void recordmove(gamestate& gs, const unitgroup& g, char step) {
    if (gs.showmoves != 1) return;
    for (int w = 0; w < gs.nplayers; ++w) {
        if (!iswatcher(gs, w)) continue;
        uint8_t from = letter(gs, w, g.level, g.row, g.col);
        uint8_t to = letter(gs, w, gs.fromlevel, gs.fromrow, gs.fromcol);
        if (from != 'c' && to != 'c') continue;
        owned<moveevent> e = makeowned<moveevent>();
        e->groupid = g.id;
        e->step = step;
        copyunit(e->unit, g.firstmember.get());
        // In the replay each 'c' makes replaybattle use up the next event in this watcher's battle
        // list, so flags and battle events have to pair up in order.
        e->battle = gs.fromowner != noowner && to == 'c' ? 'c' : 'n';
        e->owner = g.owner;
        e->visibility = char(g.visibility);
        e->startcol = g.col, e->startrow = g.row, e->startlevel = g.level;
        e->endcol = uint8_t(gs.fromcol), e->endrow = uint8_t(gs.fromrow), e->endlevel = uint8_t(gs.fromlevel);
        appendnode(gs.movehead[w], gs.movetail[w], gs.movecursor[w], std::move(e));
        // Counts the steps this watcher has seen. A map event recorded after two of them gets
        // stamp 2 and is replayed just before the third.
        ++gs.eventstamp[w];
    }
}

// The returned event stays owned by the defender's list, so the pointer is good only until his
// records are freed.
battleevent* recordbattle(gamestate& gs, const unitgroup& g, int level, int row, int col, float defencefactor) {
    if (!onmap(level, row, col)) return nullptr;
    const unitgroup* first = firstgroup(gs, level, row, col);
    const int defender = first ? first->owner : noowner;
    battleevent* defenders = nullptr;
    for (int w = 0; w < gs.nplayers; ++w) {
        if (!iswatcher(gs, w) || letter(gs, w, level, row, col) != 'c') continue;
        owned<battleevent> e = makeowned<battleevent>();
        e->attackerrace = uint8_t(raceof(gs, g.owner));
        e->defenderrace = uint8_t(raceof(gs, defender));
        e->col = uint8_t(col), e->row = uint8_t(row), e->level = uint8_t(level);
        // Other watchers get an event without copies: replaybattle then shows no fight, but still
        // clears the cell's sightings and moves on to the next event.
        if (w == defender) {
            e->attacker = copygroup(g);
            copydefence(*e, gs, level, row, col);
            e->defencefactor = defencefactor;
            e->kind = 's';
        }
        battlenode* made = appendnode(gs.battlehead[w], gs.battletail[w], gs.battlecursor[w], std::move(e));
        if (w == defender) defenders = made->object.get();
    }
    return defenders;
}

// Replaybattle passes both values to fightbattle along with the copied sides.
void recordbattleoutcome(battleevent* defenders, int32_t seed, uint8_t retreat) {
    // Mended: the defender's newest event took the seed even when this
    // battle was not recorded for him, so an earlier battle of his replayed
    // with another battle's seed and could show a result that never happened.
    if (!defenders || defenders->kind != 's') return;
    defenders->seed = seed;
    defenders->retreat = retreat;
}

// Kind 's' makes it a drawn ghost from the start; sightingmarker stands in for a group id.
void recordsighting(gamestate& gs, int level, int row, int col, const groupmember& unit, int owner,
                    char visibility) {
    uint8_t look[4];
    copyunit(look, &unit);
    recordsightingof(gs, level, row, col, look, owner, visibility, sightingmarker, 's');
}

void recordsightingof(gamestate& gs, int level, int row, int col, const uint8_t unit[4], int owner,
                      char visibility, int32_t groupid, char kind) {
    if (gs.showmoves != 1 || !onmap(level, row, col)) return;
    for (int w = 0; w < gs.nplayers; ++w) {
        if (!iswatcher(gs, w) || letter(gs, w, level, row, col) != 'c') continue;
        owned<sighting> s = makeowned<sighting>();
        s->groupid = groupid;
        for (int i = 0; i < 4; ++i) s->unit[i] = unit[i];
        s->owner = uint8_t(owner);
        s->visibility = visibility;
        s->level = uint8_t(level), s->row = uint8_t(row), s->col = uint8_t(col);
        s->kind = kind;
        appendnode(gs.sightinghead[w], gs.sightingtail[w], gs.sightingcursor[w], std::move(s));
    }
}

// The caller chooses w, as no watcher test is made here. Any stamp in e is overwritten, and the
// reference is to the list's own copy, so later changes through it reach the record.
mapevent& recordmapevent(gamestate& gs, int w, const mapevent& e) {
    owned<mapevent> made = makeowned<mapevent>(e);
    made->stamp = gs.eventstamp[w];
    // Replay uses the map-event tail as its cursor, so appendnode gets a throwaway one here.
    mapeventnode* cursor = nullptr;
    mapeventnode* n = appendnode(gs.mapeventhead[w], gs.mapeventtail[w], cursor, std::move(made));
    return *n->object;
}

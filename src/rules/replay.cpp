// The replay at the start of a human's turn: the steps of other players'
// groups he saw, in order, with the battles he saw and the cell changes
// (spells, city sizes) between the right steps, then his records are freed.
#include "rules/replay.h"

#include <algorithm>
#include <vector>

#include "combat/fightbattle.h"
#include "platform/endpicture.h"
#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/unitfigure.h"
#include "rules/replayrecords.h"
#include "rules/rulesseams.h"
#include "rules/workforce.h"
#include "world/gamestate.h"

void freereplayrecords(gamestate& gs, int w) {
    if (w < 0 || w >= playerslots) return;
    freelist(gs.movehead[w], gs.movetail[w], gs.movecursor[w]);
    freelist(gs.battlehead[w], gs.battletail[w], gs.battlecursor[w]);
    freelist(gs.sightinghead[w], gs.sightingtail[w], gs.sightingcursor[w]);
    // The map-event tail is the replay's cursor while a replay runs: both
    // go with the list, so no later event is appended after a freed node.
    gs.mapeventhead[w].reset();
    gs.mapeventtail[w] = nullptr;
    gs.mapeventcurrent = nullptr;
}

namespace {

int raceof(const gamestate& gs, int p) { return p >= 0 && p <= gs.nplayers ? gs.players[p].race : 8; }

// The replay paces itself by the retrace. Keys and clicks still reach the
// machine meanwhile (as its interrupts would deliver them); they wait in
// the queue for the turn.
void pause(int retraces) {
    for (int k = 0; k < retraces; ++k) {
        syncretrace();
        keywaiting();
    }
}

bool sameunit(const uint8_t a[4], const uint8_t b[4]) { return std::equal(a, a + 4, b); }

template <class F>
void forsightingsat(gamestate& gs, int p, int level, int row, int col, F f) {
    for (sightingnode* n = gs.sightinghead[p].get(); n; n = n->next.get()) {
        sighting& s = *n->object;
        if (s.level == level && s.row == row && s.col == col && !f(s)) return;
    }
}

void setghost(unitgroup& ghost, const uint8_t unit[4], char visibility, int owner, int level, int row, int col) {
    groupmember& m = *ghost.firstmember;
    m.body = unit[0], m.item1 = unit[1], m.item2 = unit[2], m.item3 = unit[3];
    ghost.visibility = uint8_t(visibility);
    ghost.owner = uint8_t(owner);
    ghost.level = uint8_t(level), ghost.row = uint8_t(row), ghost.col = uint8_t(col);
    ghost.facing = '4';
}

std::unique_ptr<unitgroup> makeghost() {
    auto g = std::make_unique<unitgroup>();
    initgroup(*g);
    appendmember(*g, std::make_unique<groupmember>());
    return g;
}

void redraw(gamestate& gs) {
    if (rulesseams.drawreplayview) rulesseams.drawreplayview(gs);
}

// The view moved to a cell that a map event changed.
void viewevent(gamestate& gs, const mapevent& e) {
    if (e.level != gs.viewlevel) {
        if (rulesseams.setviewlevel) rulesseams.setviewlevel(gs, e.level);
        else gs.viewlevel = e.level;
    }
    gs.viewrow = int16_t(std::clamp(e.row - 5, 0, 65));
    gs.viewcol = int16_t(std::clamp(e.col - 5, 0, 65));
    if (rulesseams.redrawminimaps) rulesseams.redrawminimaps(gs);
    redraw(gs);
}

void playevent(gamestate& gs, mapevent& e) {
    if (e.kind == 5 && e.effect == 14) viewevent(gs, e);
    if (e.kind == 4) {
        if (e.effect == 6 || e.effect == 8) return;
        if (e.effect == 5 || (e.effect != citysizeeffect && e.data[0] != 1)) viewevent(gs, e);
    }
    if (rulesseams.playmapevent) rulesseams.playmapevent(gs, e);
}

bool undoable(const mapevent& e) {
    if (e.kind == 4) return e.effect != 5 && e.effect != 6 && e.effect != 8;
    return (e.kind == 1 || e.kind == 2) && e.effect == 7;
}

// 3.1: what P saw now becomes remembered, except where his own group or a
// group he has not seen moving stands.
void forgetseen(gamestate& gs, int p) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                mapcell& cell = gs.map[l][r][c];
                if (cell.known[p] != 'c') continue;
                const unitgroup* first = cell.grouplist ? cell.grouplist->group : nullptr;
                if (first && (first->owner == p || first->seenby[p] == 'n' || first->seenby[p] == 'g')) continue;
                cell.known[p] = 'm';
                gs.marks.mark(p, l, r, c);
            }
}

// 3.3.4: the view follows the step's start into window cells 2-7.
void followstart(gamestate& gs, const moveevent& e) {
    gs.selcol = e.startcol, gs.selrow = e.startrow;
    const bool inview = e.startcol >= gs.viewcol && e.startcol < gs.viewcol + 10 && e.startrow >= gs.viewrow &&
                        e.startrow < gs.viewrow + 10;
    if (!inview || e.startlevel != gs.viewlevel) {
        gs.viewcol = int16_t(std::clamp(e.startcol - 5, 0, 65));
        gs.viewrow = int16_t(std::clamp(e.startrow - 5, 0, 65));
        if (e.startlevel != gs.viewlevel) {
            if (rulesseams.setviewlevel) rulesseams.setviewlevel(gs, e.startlevel);
            else gs.viewlevel = e.startlevel;
        } else if (rulesseams.redrawminimaps) {
            rulesseams.redrawminimaps(gs);
        }
    }
    gs.sellevel = e.startlevel;
    const int w = e.startcol - gs.viewcol, h = e.startrow - gs.viewrow;
    auto shift = [](int v) { return v <= 2 ? v - 2 : v >= 8 ? v - 7 : 0; };
    if (w <= 2 || w >= 8 || h <= 2 || h >= 8) {
        if (rulesseams.scrollview) rulesseams.scrollview(gs, shift(w), shift(h));
        else {
            gs.viewcol = int16_t(std::clamp(gs.viewcol + shift(w), 0, 65));
            gs.viewrow = int16_t(std::clamp(gs.viewrow + shift(h), 0, 65));
        }
    }
}

struct ghosts {
    std::unique_ptr<unitgroup> start = makeghost(), end = makeghost();
};

void replaystep(gamestate& gs, int p, movenode& node, ghosts& gh) {
    const moveevent& e = *node.object;
    const mapeventnode* current = gs.mapeventtail[p];
    if (current && current->object->stamp == gs.eventstamp[p]) replaymapevents(gs);
    ++gs.eventstamp[p];
    setghost(*gh.start, e.unit, e.visibility, e.owner, e.startlevel, e.startrow, e.startcol);
    setghost(*gh.end, e.unit, e.visibility, e.owner, e.endlevel, e.endrow, e.endcol);
    // The ghost at the start goes as the group steps off.
    forsightingsat(gs, p, e.startlevel, e.startrow, e.startcol, [&](sighting& s) {
        if (s.kind == 'h') {
            s.kind = 'n';
            return true;
        }
        if (s.kind == 's' && s.groupid == e.groupid && sameunit(s.unit, e.unit)) {
            s.kind = 'n';
            return false;
        }
        return true;
    });
    followstart(gs, e);
    redraw(gs);
    if (rulesseams.animstep)
        rulesseams.animstep(gs, e.unit, raceof(gs, e.owner), uint8_t(e.visibility), e.startcol, e.startrow, e.step);
    if (rulesseams.drawghost) rulesseams.drawghost(gs, *gh.end, raceof(gs, e.owner));
    const moveevent* next = node.next ? node.next->object.get() : nullptr;
    forsightingsat(gs, p, e.endlevel, e.endrow, e.endcol, [&](sighting& s) {
        if (s.groupid != e.groupid) return true;
        if (s.kind == 'g') s.kind = 'h';
        else if (s.kind == 'c' && sameunit(s.unit, e.unit) && next && next->groupid != e.groupid) s.kind = 's';
        return true;
    });
    mapcell& end = gs.map[e.endlevel][e.endrow][e.endcol];
    if (next && end.known[p] != 'n') {
        const bool continues = next->startlevel == e.endlevel && next->startrow == e.endrow &&
                               next->startcol == e.endcol;
        const unitgroup* first = end.grouplist ? end.grouplist->group : nullptr;
        if (!continues || (first && first->seenby[p] == 'g')) end.known[p] = 'c';
    }
    pause(14);
    if (e.battle == 'c') replaybattle(gs);
}

void watcherlevel(gamestate& gs, int p) {
    if (rulesseams.setviewlevel) rulesseams.setviewlevel(gs, gs.savedviewlevel[p]);
    else gs.viewlevel = gs.savedviewlevel[p];
}

void replaymoves(gamestate& gs, int p) {
    ghosts gh;
    bool first = true;
    for (movenode* n = gs.movehead[p].get(); n; n = n->next.get()) {
        gs.movecursor[p] = n;
        if (first) {
            watcherlevel(gs, p);
            first = false;
        }
        replaystep(gs, p, *n, gh);
    }
    gs.movecursor[p] = nullptr;
    const mapeventnode* current = gs.mapeventtail[p];
    if (current && current->object->stamp == gs.eventstamp[p]) replaymapevents(gs);
}

}  // namespace

void drawsightingsat(gamestate& gs, int col0, int col1, int row0, int row1, int origincol, int originrow) {
    const int p = gs.curplayer;
    if (!gs.ghost || !gs.ghost->firstmember || p < 0 || p >= playerslots) return;
    unitgroup& ghost = *gs.ghost;
    for (const sightingnode* n = gs.sightinghead[p].get(); n; n = n->next.get()) {
        const sighting& s = *n->object;
        if (s.kind != 's' && s.kind != 'h') continue;
        if (s.level != gs.viewlevel || s.col < col0 || s.col > col1 || s.row < row0 || s.row > row1) continue;
        setghost(ghost, s.unit, s.visibility, s.owner, s.level, s.row, s.col);
        drawgroup(ghost, (s.col - origincol) * 36, (s.row - originrow) * 36, uint32_t(raceof(gs, s.owner)));
    }
}

void drawsightings(gamestate& gs) {
    drawsightingsat(gs, gs.viewcol, gs.viewcol + 10, gs.viewrow, gs.viewrow + 10, gs.viewcol - 1, gs.viewrow - 1);
}

void replaybattle(gamestate& gs) {
    const int p = gs.curplayer;
    battlenode* node = gs.battlecursor[p];
    if (!node) return;
    battleevent& e = *node->object;
    bool cleared = true;
    if (e.attacker && e.defendercell && gs.fight) {
        battle& b = *gs.fight;
        b.attackerflags = e.attackerrace;
        b.defenderflags = e.defenderrace;
        fightbattle(b, gs.itemtable.get(), *e.attacker, *e.defendercell, highestmagiclevel(gs, e.attacker->owner),
                    highestmagiclevel(gs, p), e.defencefactor, battleshown, e.retreat, e.seed, gs.battledisplay);
        if (ambienttimer >= 0) setperiod(ambienttimer, 480 + fastrandom(5000));
        cleared = !e.defendergroup || !e.defendergroup->firstmember;
    }
    if (cleared)
        forsightingsat(gs, p, e.level, e.row, e.col, [](sighting& s) {
            s.kind = 'n';
            return true;
        });
    gs.battlecursor[p] = node->next.get();
}

void rollbackmapevents(gamestate& gs) {
    const int p = gs.curplayer;
    std::vector<mapevent*> events;
    for (mapeventnode* n = gs.mapeventhead[p].get(); n; n = n->next.get()) events.push_back(n->object.get());
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        gs.mapeventcurrent = *it;
        if (undoable(**it) && rulesseams.undomapevent) rulesseams.undomapevent(gs, **it);
    }
    gs.mapeventcurrent = nullptr;
}

void replaymapevents(gamestate& gs) {
    const int p = gs.curplayer;
    mapeventnode* node = gs.mapeventtail[p];
    if (!node) return;
    cursoroff();
    gs.replayingspells = 1;
    for (;;) {
        gs.mapeventcurrent = node->object.get();
        playevent(gs, *node->object);
        node = node->next.get();
        gs.mapeventtail[p] = node;
        if (!node || node->object->stamp != gs.eventstamp[p]) break;
    }
    gs.mapeventcurrent = nullptr;
    gs.replayingspells = 0;
    cursoron();
}

void replayturn(gamestate& gs) {
    const int p = gs.curplayer;
    if (gs.singlehuman == 1 || !gs.players || p < 0 || p >= gs.nplayers || p >= 5) return;
    const bool show = gs.showmoves == 1;
    if (show) {
        cursoroff();
        showplaying();
    }
    gs.replaying = 1;
    // Mended: slides were held back only around the replay's own scrolls;
    // they stay off for the whole replay, whatever moves the view in it.
    if (rulesseams.allowslides) rulesseams.allowslides(gs, false);
    if (show) {
        forgetseen(gs, p);
        gs.eventstamp[p] = 0;
        rollbackmapevents(gs);
        // The watcher's level is shown before anything plays, as the first
        // step would show it: his screen was cleared at the change of
        // players, and a replay that opened with cell changes, or held no
        // steps at all, played over a black map with an empty level box.
        watcherlevel(gs, p);
        // From here the tail is the cursor of the events still to play.
        gs.mapeventtail[p] = gs.mapeventhead[p].get();
        if (gs.mapeventtail[p] && gs.mapeventtail[p]->object->stamp == 0) replaymapevents(gs);
        gs.battlecursor[p] = gs.battlehead[p].get();
        replaymoves(gs, p);
        // The cells the spells' play touched, back as the live spells left them.
        if (rulesseams.finishmapevents) rulesseams.finishmapevents(gs);
    }
    for (int q = 0; q <= gs.nplayers && q < playerslots; ++q)
        for (groupnode* n = gs.grouphead[q].get(); n; n = n->next.get()) n->object->seenby[p] = 'n';
    freereplayrecords(gs, p);
    pause(35);
    if (show) {
        hideplaying();
        cursoron();
    }
    if (rulesseams.allowslides) rulesseams.allowslides(gs, true);
    gs.eventstamp[p] = 0;
    gs.replaying = 0;
}

bool replaycell(const gamestate& gs, int& col, int& row) {
    const int p = gs.curplayer;
    if (!gs.replaying || p < 0 || p >= playerslots || !gs.movecursor[p]) return false;
    const moveevent& e = *gs.movecursor[p]->object;
    if (e.startlevel != gs.viewlevel) return false;
    col = e.startcol, row = e.startrow;
    return true;
}

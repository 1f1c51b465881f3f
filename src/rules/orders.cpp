// runorders: one call's walk, a named function per part, in the order they
// happen: entry, the sightings at the start, the view, the planning pass,
// the execution loop of work and steps, and the way the walk ends.
#include "rules/orders.h"

#include <algorithm>

#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/warnbox.h"
#include "rules/dig.h"
#include "rules/founding.h"
#include "rules/orderwalk.h"
#include "rules/rulesseams.h"
#include "rules/viewcentre.h"

namespace {

constexpr int maxrestarts = 16;  // a computer's decisions restart a walk at most this often
constexpr int32_t marchrole = 6666, marchtask = 6666;  // a computer's army marching on its target

// 1. A group without moves only starts a dig or a city.
walkend entry(orderwalk& w) {
    unitgroup& g = *w.g;
    const char first = w.letter(0);
    const bool starts = (first == 'x' || first == 'b') && g.work == 'c';
    if (g.moves == 0 && !starts) {
        if (w.human) {
            if (rulesseams.redrawview) rulesseams.redrawview(w.gs);
            for (int k = 0; k < 10; ++k) syncretrace();
        }
        return walkend::deselect;
    }
    if (g.moves > 0 && first == 'x' && isstepletter(w.letter(1))) g.facing = uint8_t(w.letter(1));
    return walkend::goon;
}

// 2.
void startsightings(orderwalk& w) {
    recordstartsightings(w.gs, *w.g);
    if (w.human) w.g->task = 0;
}

// 3. The group in view at the start of its move.
void viewgroup(orderwalk& w) {
    gamestate& gs = w.gs;
    if (w.g->work != 'c' && w.g->work > 1) return;
    const cellpos sel = w.selected();
    if (sel.col < gs.viewcol || sel.col >= gs.viewcol + 10 || sel.row < gs.viewrow || sel.row >= gs.viewrow + 10) {
        gs.viewcol = int16_t(std::clamp(sel.col - 5, 0, 65));
        gs.viewrow = int16_t(std::clamp(sel.row - 5, 0, 65));
    }
    if (w.g->level != gs.viewlevel) {
        if (w.human && rulesseams.setviewlevel) rulesseams.setviewlevel(gs, w.g->level);
        else gs.viewlevel = w.g->level;
    }
    redrawwalk(w);
    syncretrace();
}

// 4.
int donesteps(const orderwalk& w) {
    int k = 0;
    while (k < w.length() && w.letter(k) == 's') ++k;
    return k;
}

// A refused dig of a computer's group may go on as a plain step.
walkend computerdigrefused(orderwalk& w, int& i) {
    const char d = w.letter(i + 1);
    if (!w.ai || !rulesseams.aidigrefused || !rulesseams.aidigrefused(w.gs, *w.ai, *w.g, d)) return walkend::quiet;
    const int16_t here = w.cell(w.at()).terrain;
    // Mended: a hole down let a group climb and a hole up let it sink; the
    // step goes on only through a hole that leads that way.
    const bool through = (d == 'u' && here == terrainholeup) || (d == 'd' && here == terrainholedown);
    if ((d == 'u' || d == 'd') && !through) {
        clearorders(*w.g);
        w.g->task = 0;
        return walkend::done;
    }
    w.g->orderstring[i] = 's';
    ++i;
    w.g->work = 'c';
    return walkend::goon;
}

// 6.1 Work starts: a dig's calls, or five for a city.
walkend startwork(orderwalk& w, int& i, bool& stepnow) {
    unitgroup& g = *w.g;
    const char c = w.letter(i);
    if (c == 'b') {
        g.work = foundingcalls;
        return walkend::goon;
    }
    const char d = w.letter(i + 1);
    if (digsquare(w.gs, d) != digallowed) {
        if (w.human) return walkend::quiet;
        const walkend e = computerdigrefused(w, i);
        stepnow = e == walkend::goon;
        return e;
    }
    g.facing = uint8_t(d);
    const research* r = w.gs.players[w.p].researchrecord.get();
    const int cave = r ? r->levels[areacaveliving] : 0;
    g.work = uint8_t(digcalls(d, cave, g.firstmember ? g.firstmember->item1 : 0));
    if (w.human && !w.digsounded) {
        playsfx(20);
        w.digsounded = true;
    }
    return walkend::goon;
}

// 6.2 One call of work; the checks again. done: the group waits.
walkend dowork(orderwalk& w, int i) {
    unitgroup& g = *w.g;
    gamestate& gs = w.gs;
    --g.work;
    const char c = w.letter(i);
    bool refused = false;
    if (c == 'x' && g.work > 0) refused = digsquare(gs, w.letter(i + 1)) == digrefused;
    if (c == 'b' && !canfoundcity(gs, g)) {
        refused = true;
        if (w.human) {
            playsfx(2);
            warnbox("Cannot continue building city");
        }
    }
    if (refused) {
        w.select(w.at());
        if (w.human) centreon(gs, g.level, g.row, g.col);
        return walkend::quiet;
    }
    return g.work > 0 ? walkend::done : walkend::goon;
}

// 6.3 'b' with its work done: the city.
walkend found(orderwalk& w) {
    city* c = foundcityhere(w.gs, *w.g);
    if (w.ai && rulesseams.aifoundedcity && rulesseams.aifoundedcity(w.gs, *w.ai, *w.g, *c))
        return walkend::restart;
    redrawwalk(w);
    clearorders(*w.g);
    return walkend::done;
}

// 6.3 'x' with its work done: the dig, then the step into the dug cell.
walkend dig(orderwalk& w, int& i) {
    unitgroup& g = *w.g;
    g.orderstring[i] = 's';
    ++i;
    const digresult r = digsquare(w.gs, w.letter(i));
    g.work = 'c';
    // A refusal at the last call ends the move as one before it does
    // (stepping on would walk into rock).
    if (r != digrefused) return walkend::goon;
    if (w.human) return walkend::quiet;
    --i;  // back on the 'x': a computer's group may walk on
    return computerdigrefused(w, i);
}

// 6. The execution loop.
walkend execute(orderwalk& w, int k) {
    for (int i = k; i < w.length();) {
        const char c = w.letter(i);
        const bool work = c == 'x' || c == 'b';
        // A trailing 'x' or an unknown letter ends the orders.
        if ((c == 'x' && !isstepletter(w.letter(i + 1))) || (!work && !isstepletter(c))) break;
        bool stepnow = false;
        if (work && w.g->work == 'c') {
            const walkend e = startwork(w, i, stepnow);
            if (e != walkend::goon) return e;
        }
        if (!stepnow && w.g->work != 'c') {
            const walkend e = dowork(w, i);
            if (e != walkend::goon) return e;
        }
        w.gs.fromowner = noowner;
        if (!stepnow && c == 'x') {
            const walkend e = dig(w, i);
            if (e != walkend::goon) return e;
        }
        if (!stepnow && c == 'b') return found(w);
        const walkend e = movestep(w, i);
        if (e != walkend::goon) return e;
        ++i;
    }
    // 10. Every letter done.
    const cellpos at = w.selected();
    clearorders(*w.g);
    if (w.ai && rulesseams.aiordersdone) rulesseams.aiordersdone(w.gs, *w.ai, *w.g, at.level, at.row, at.col);
    markzonemoved(w.gs, at);
    return walkend::done;
}

// 10. A refused or stopped move.
walkend stop(orderwalk& w, walkend how) {
    gamestate& gs = w.gs;
    unitgroup& g = *w.g;
    const cellpos at = w.selected();
    if (how == walkend::stopped && w.human) {
        playsfx(2);
        warnbox("Illegal move--Destination occupied");
        clearorders(g);
        g.work = 'c';
        // Mended: this stop told the computers nothing; like every other
        // stop it marks where the move ended.
        markzonemoved(gs, at);
        return walkend::done;
    }
    clearorders(g);
    g.work = 'c';
    if (w.human && rulesseams.redrawview) rulesseams.redrawview(gs);
    // Mended: a marching army that stops is only deselected; it marks no
    // zone for the computers.
    const bool marching = w.ai && g.role == marchrole && g.task == marchtask;
    if (!marching) markzonemoved(gs, at);
    if (w.ai && rulesseams.aistopped) {
        const bool once = w.seizeallowed;
        w.seizeallowed = false;
        if (rulesseams.aistopped(gs, *w.ai, g, at.level, at.row, at.col, once)) return walkend::restart;
    }
    return walkend::deselect;
}

walkend walk(orderwalk& w) {
    // The walk starts on the group's cell, whatever the caller selected.
    w.select(w.at());
    walkend e = entry(w);
    if (e == walkend::goon) {
        startsightings(w);
        viewgroup(w);
        const int k = donesteps(w);
        e = planmove(w, k);
        if (e == walkend::goon) e = execute(w, k);
    }
    if ((e == walkend::stopped || e == walkend::quiet) && w.g) e = stop(w, e);
    return e;
}

}  // namespace

void deselectgroup(gamestate& gs) {
    gs.selgroup = nullptr;
    if (gs.stackpanelshown && rulesseams.hidestackpanel) rulesseams.hidestackpanel(gs);
    if (gs.orderpanelshown && rulesseams.hideorderpanel) rulesseams.hideorderpanel(gs);
    gs.stackpanelshown = 0;
    gs.orderpanelshown = 0;
}

void runorders(gamestate& gs) {
    if (!gs.selgroup || !gs.players || gs.curplayer < 0 || gs.curplayer >= gs.nplayers) return;
    orderwalk w(gs);
    w.p = gs.curplayer;
    w.ai = computerof(gs, w.p);
    w.human = !iscomputer(gs, w.p);
    for (int pass = 0; pass < maxrestarts; ++pass) {
        w.g = gs.selgroup;
        if (!w.g) return;
        const walkend e = walk(w);
        if (e == walkend::deselect) deselectgroup(gs);
        if (e != walkend::restart) return;
    }
}

#include "rules/startofturn.h"

#include <algorithm>

#include "platform/warnbox.h"
#include "rules/citysize.h"
#include "rules/endturnchecks.h"
#include "rules/harvest.h"
#include "rules/pathgrid.h"
#include "rules/replay.h"
#include "rules/rulesseams.h"
#include "rules/turnsteps.h"
#include "rules/workforce.h"
#include "world/gamestate.h"

namespace {

struct turn {
    gamestate& gs;
    int p;
    player& pl;
    aiplayer* ai;  // none for a human
    bool human;
};

int savedlevel(const gamestate& gs, int p) {
    const int16_t level = gs.savedviewlevel[p];
    return level < 0 || level >= maplevels ? 0 : level;
}

void drawinfo(gamestate& gs) {
    if (rulesseams.drawinfopanel) rulesseams.drawinfopanel(gs);
}

// 1. Bergs neither gather nor eat food.
void bergfood(turn& t) {
    if (t.pl.race == 2) t.pl.food = 0;
}

// 2, 3. The magic tiers the battle estimates read, and the path grid for
// this player: every cell for a computer, the cells he has seen for a human.
void preparepaths(turn& t) {
    gamestate& gs = t.gs;
    if (gs.paths) {
        pathgrid& pg = *gs.paths;
        for (int k = 0; k < gs.nplayers && k < playerslots; ++k) pg.playertiers[k] = highestmagiclevel(gs, k);
        pg.currenttier = highestmagiclevel(gs, t.p);
    }
    computeworkforce(gs);
    if (!gs.paths) return;
    if (t.human) markknownpaths(*gs.paths, gs.map, t.p);
    else markallpaths(*gs.paths, gs.map);
}

// 4, 5.
void freshcounts(turn& t) {
    t.pl.workers = 0;
    for (citynode* n = t.gs.cityhead[t.p].get(); n; n = n->next.get()) {
        n->object->counted = 1;
        n->object->shippedpop = 0;
    }
}

// 6. A human first sees what the others did; a computer opens its turn.
void opening(turn& t) {
    if (t.ai) {
        if (rulesseams.aiturnopening) rulesseams.aiturnopening(t.gs, t.p, *t.ai);
        return;
    }
    if (!t.human) return;
    drawinfo(t.gs);
    replayturn(t.gs);
    endturnchecks(t.gs, 0);
}

// 7, 8.
void labourdeficit(turn& t) {
    if (t.gs.labourleft < 0.0f) {
        if (t.human && t.pl.alive) warnbox("Not enough production.  Disbanding units");
        disbandunits(t.gs);
        computeworkforce(t.gs);
    }
    if (t.human) drawinfo(t.gs);
}


// 18.
void afterbuilds(turn& t) {
    if (t.pl.askengineer == 2) t.pl.askengineer = 0;
    computeworkforce(t.gs);
    refreshfog(t.gs);
    takesavedorigin(t.gs);
    if (t.ai && rulesseams.aiafterbuilds) rulesseams.aiafterbuilds(t.gs, t.p, *t.ai);
}

// 20.
void citysizes(turn& t) {
    for (citynode* n = t.gs.cityhead[t.p].get(); n; n = n->next.get()) updatecitysize(t.gs, *n->object);
    t.gs.citysizeflag = 0;
}

// 22.
void beforegroups(turn& t) {
    computeworkforce(t.gs);
    for (groupnode* n = t.gs.grouphead[t.p].get(); n; n = n->next.get()) n->object->aihandled = 0;
    if (t.ai && rulesseams.aibeforegroups) rulesseams.aibeforegroups(t.gs, t.p, *t.ai);
}

// 24, 25.
void closing(turn& t) {
    if (t.ai && rulesseams.aiaftergroups) rulesseams.aiaftergroups(t.gs, t.p, *t.ai);
    gamestate& gs = t.gs;
    gs.selgroup = nullptr;
    if (gs.stackpanelshown && rulesseams.hidestackpanel) rulesseams.hidestackpanel(gs);
    if (gs.orderpanelshown && rulesseams.hideorderpanel) rulesseams.hideorderpanel(gs);
    // Mended: the saved level was taken here and at step 18 for every
    // player, so a computer's turn put the view back on its own saved level
    // (the one a watching human had not chosen). The origin is the saved
    // one; only a human's turn takes his saved level, through the level
    // change that draws it.
    takesavedorigin(gs);
    if (t.human) {
        const int level = savedlevel(gs, t.p);
        if (rulesseams.setviewlevel) rulesseams.setviewlevel(gs, level);
        else gs.viewlevel = int16_t(level);
    }
}

// 26, 27.
void last(turn& t) {
    if (rulesseams.aiwatchresearch) rulesseams.aiwatchresearch(t.gs, t.p);
    if (t.human) {
        computeworkforce(t.gs);
        drawinfo(t.gs);
    } else if (t.ai && rulesseams.aiturnclosing) {
        rulesseams.aiturnclosing(t.gs, t.p, *t.ai);
    }
}

}  // namespace

void takesavedorigin(gamestate& gs) {
    const int p = gs.curplayer;
    if (p < 0 || p >= playerslots) return;
    gs.viewcol = int16_t(std::clamp<int>(gs.savedviewcol[p], 0, 65));
    gs.viewrow = int16_t(std::clamp<int>(gs.savedviewrow[p], 0, 65));
}

void takesavedview(gamestate& gs) {
    const int p = gs.curplayer;
    if (p < 0 || p >= playerslots) return;
    takesavedorigin(gs);
    gs.viewlevel = int16_t(savedlevel(gs, p));
}

void startofturn(gamestate& gs) {
    if (!gs.players || gs.curplayer < 0 || gs.curplayer >= gs.nplayers) return;
    const int p = gs.curplayer;
    turn t{gs, p, gs.players[p], computerof(gs, p), gs.players[p].human != 0};
    bergfood(t);
    preparepaths(t);
    freshcounts(t);
    opening(t);
    labourdeficit(t);
    deliverpopshipments(gs);
    deliverunitshipments(gs);
    int32_t cities = 0;
    const int32_t total = firstcitypass(gs, cities);
    if (rulesseams.aiwatchpopulation) rulesseams.aiwatchpopulation(gs, p, total);
    // A player without a city has no average (nothing is eaten).
    const int32_t average = cities > 0 ? total / cities : 0;
    if (t.ai && rulesseams.aiassignworkers) rulesseams.aiassignworkers(gs, p, *t.ai);
    gatherfoodandmetal(gs);
    const float starvation = eatfood(gs, cities, average);
    secondcitypass(gs, starvation);
    afterbuilds(t);
    citysizes(t);
    magicupkeep(gs);
    beforegroups(t);
    recovergroups(gs, average);
    closing(t);
    last(t);
}

#include "ai/war.h"

#include "ai/aiplayer.h"
#include "ai/production.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"

void aiendmuster(aiplayer& ai, gamestate& gs) {
    for (citynode* n = gs.cityhead[ai.selfindex].get(); n; n = n->next.get()) {
        city& c = *n->object;
        if (c.aibuild != rolemuster) continue;
        c.aibuild = 0;
        const mapcell& cell = aicell(ai, c.level, c.row, c.col);
        if (!cell.grouplist || cell.grouplist->group->owner == ai.selfindex) aichoosebuild(ai, gs, c);
    }
    ai.phasecount = 0;
    ai.mustering = 0;
}

void aiclearmission(aiplayer& ai) {
    ai.phasecount = ai.mustering = ai.marching = 0;
    ai.targets.reset();
    ai.targetcursor = nullptr;
}

int aichooseenemy(aiplayer& ai) {
    float total = 0.0f;
    for (int p = 0; p < ai.playercount; ++p) total += float(ai.threat[p]);
    if (total < 1.0f) total = 1.0f;
    int enemy = -1;
    float best = 0.0f;
    for (int p = 0; p < ai.playercount; ++p) {
        if (p == ai.selfindex) continue;
        float share = float(ai.threat[p]) / total;
        if (share < 0.0f) share = 0.0f;
        share += 1.0f;
        if (enemy < 0 || share > best) {
            enemy = p;
            best = share;
        }
    }
    return enemy < 0 ? 0 : enemy;
}

namespace {

constexpr uint8_t givenup = 222;

// The nearest target still standing, or none; targets that fell or are
// the player's own now are given up on the way.
aitarget* nearesttarget(aiplayer& ai) {
    aitarget* best = nullptr;
    for (aitarget* t = ai.targets.get(); t; t = t->next.get()) {
        if (t->distance == givenup) continue;
        const mapcell& cell = aicell(ai, t->level, t->row, t->col);
        const int owner = cell.owner >= 20 ? cell.owner - 20 : cell.owner;
        if (cell.terrain != terraincity || owner == ai.selfindex) {
            t->distance = givenup;
            continue;
        }
        if (!best || t->distance < best->distance) best = t;
    }
    return best;
}

}  // namespace

void aimarchon(aiplayer& ai, gamestate& gs, unitgroup& g) {
    ai.phasecount = 0;
    while (aitarget* t = nearesttarget(ai)) {
        if (gs.paths && findpath(*gs.paths, gs.map, g, t->level, t->row, t->col, g.level, g.row, g.col)) {
            pathtoorders(*gs.paths, gs.map, g);
            g.task = taskmarch;
            return;
        }
        t->distance = givenup;
    }
    ai.targets.reset();
    ai.targetcursor = nullptr;
    g.role = rolefield;
    g.task = taskidle;
    ai.marching = 0;
}

// Still to come: the attack plan and the gathering.
void aiplanattack(aiplayer&, gamestate&, int) {}
void aigatherarmy(aiplayer&, gamestate&, int, int, int) {}

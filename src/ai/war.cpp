#include "ai/war.h"

#include "ai/aiplayer.h"
#include "ai/production.h"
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

// Still to come: the enemy, the attack plan, the gathering and the march.
int aichooseenemy(aiplayer&) { return 0; }
void aiplanattack(aiplayer&, gamestate&, int) {}
void aigatherarmy(aiplayer&, gamestate&, int, int, int) {}
void aimarchon(aiplayer&, gamestate&, unitgroup&) {}

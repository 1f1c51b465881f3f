#include "ai/regroup.h"

#include "ai/aiplayer.h"
#include "world/gamestate.h"

// Still to come: the stacks are left as they are.
void airegroup(aiplayer& ai, gamestate& gs, city*, int, int, int) {
    ai.regroupedfirst = gs.grouphead[ai.selfindex].get();
    ai.regroupedlast = gs.grouptail[ai.selfindex];
}

void aitakegrouplist(aiplayer& ai, gamestate& gs) {
    // The regrouping relinks the list inside the game state; only the tail
    // (and the cursor) need the value it left.
    const int p = ai.selfindex;
    if (ai.regroupedfirst == gs.grouphead[p].get()) gs.grouptail[p] = ai.regroupedlast;
    gs.groupcursor[p] = gs.grouphead[p].get();
}

void airelievecell(aiplayer&, gamestate&, int, int, int) {}

#include "rules/replay.h"

#include "rules/replayrecords.h"
#include "world/gamestate.h"

void freereplayrecords(gamestate& gs, int w) {
    if (w < 0 || w >= playerslots) return;
    freelist(gs.movehead[w], gs.movetail[w], gs.movecursor[w]);
    freelist(gs.battlehead[w], gs.battletail[w], gs.battlecursor[w]);
    freelist(gs.sightinghead[w], gs.sightingtail[w], gs.sightingcursor[w]);
    // The map-event tail doubles as the replay cursor: both go with the list.
    gs.mapeventhead[w].reset();
    gs.mapeventtail[w] = nullptr;
    gs.mapeventcurrent = nullptr;
    gs.eventstamp[w] = 0;
}

void replayturn(gamestate& gs) {
    const int p = gs.curplayer;
    if (gs.singlehuman == 1 || p < 0 || p >= gs.nplayers) return;
    for (int q = 0; q <= gs.nplayers; ++q)
        for (groupnode* n = gs.grouphead[q].get(); n; n = n->next.get()) n->object->seenby[p] = 'n';
    freereplayrecords(gs, p);
}

void replaybattle(gamestate&) {}
void rollbackmapevents(gamestate&) {}
void replaymapevents(gamestate&) {}
void drawsightings(gamestate&) {}

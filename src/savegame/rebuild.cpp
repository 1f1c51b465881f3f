// A decoded saved game replacing the running one, and the loader's own
// steps after it: groups back on their cells, standing mine orders, no
// selection, the move stamps.
#include <cstring>

#include "platform/unitfigure.h"
#include "ai/aiplayer.h"
#include "savegame/headerfields.h"
#include "savegame/savegame.h"
#include "world/gamestate.h"

namespace {

template <class T>
void appendall(recordlist<T>& from, std::unique_ptr<listnode<T>>& head, listnode<T>*& tail,
               listnode<T>*& cursor) {
    for (owned<T>& t : from) appendnode(head, tail, cursor, std::move(t));
    from.clear();
}

void applyheader(gamestate& gs, const saveheader& h) {
    // The description, the two panel flags and the selection are not the
    // game's to keep.
    copyheaderfields(gs, h);
    std::memcpy(magictier, h.magictier, 8);
}

int countmoves(const gamestate& gs, int w) {
    int k = 0;
    for (const movenode* m = gs.movehead[w].get(); m; m = m->next.get()) ++k;
    return k;
}

// The move stamps: the file keeps each watcher's count modulo 256, and the
// count is the number of his recorded moves, so a larger count comes back
// whole when it agrees with the stored byte.
void restorestamps(gamestate& gs, const uint8_t low[6]) {
    for (int w = 0; w < playerslots; ++w) {
        int moves = w < gs.nplayers ? countmoves(gs, w) : 0;
        gs.eventstamp[w] = (moves & 0xFF) == low[w] ? moves : low[w];
    }
}

// Groups back on their cells, side by side in list order, each at the
// front; a group stored without orders on a cell its kind works as a mine
// gets the standing mine order back. Only those: a group passing over the
// mine keeps its route.
void placegroups(gamestate& gs) {
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) freemapcell(gs.map[l][r][c]);
    for (int s = 0; s <= gs.nplayers && s < playerslots; ++s)
        for (groupnode* n = gs.grouphead[s].get(); n; n = n->next.get()) {
            unitgroup* g = n->object.get();
            if (!g) continue;
            mapcell& cell = gs.map[g->level][g->row][g->col];
            celladdgroup(cell, g);
            if (cell.claim == 2 && g->orderlength == 0) {
                g->orderstring = std::make_unique<char[]>(2);
                g->orderstring[0] = 'm';
                g->orderstring[1] = 0;
            }
        }
}

void clearselection(gamestate& gs) {
    gs.selgroup = nullptr;
    gs.selcity = nullptr;
    gs.cityselected = 0;
}

}  // namespace

void installimage(gamestate& gs, saveimage& image, spelleffects* effects) {
    resetgamestate(gs);
    const saveheader& h = image.header;
    applyheader(gs, h);
    const int n = gs.nplayers;
    if (worldseams.setfightplayers) worldseams.setfightplayers(gs, n);
    gs.map = std::move(image.map);
    gs.marks.markall();
    gs.terrainbits.drop();
    gs.players = std::move(image.players);
    for (int s = 0; s < playerslots; ++s) {
        mapeventnode* nocursor = nullptr;  // map changes keep no cursor
        appendall(image.mapevents[s], gs.mapeventhead[s], gs.mapeventtail[s], nocursor);
        appendall(image.cities[s], gs.cityhead[s], gs.citytail[s], gs.citycursor[s]);
        appendall(image.groups[s], gs.grouphead[s], gs.grouptail[s], gs.groupcursor[s]);
        appendall(image.unitships[s], gs.unitshiphead[s], gs.unitshiptail[s], gs.unitshipcursor[s]);
        appendall(image.popships[s], gs.popshiphead[s], gs.popshiptail[s], gs.popshipcursor[s]);
        appendall(image.moves[s], gs.movehead[s], gs.movetail[s], gs.movecursor[s]);
        appendall(image.battles[s], gs.battlehead[s], gs.battletail[s], gs.battlecursor[s]);
        appendall(image.sightings[s], gs.sightinghead[s], gs.sightingtail[s], gs.sightingcursor[s]);
    }
    gs.mapeventcurrent = nullptr;
    for (int p = 0; p < n; ++p) {
        if (!image.computers[p]) continue;
        // Linked to this game's objects, as a new one is.
        aiplayer& ai = *image.computers[p];
        ai.itemtable = &gs.itemtable;
        ai.worldmap = &gs.map;
        ai.marks = &gs.marks;
        ai.terrainbits = &gs.terrainbits;
        ai.groupheads = gs.grouphead;
        ai.pathgridref = gs.paths.get();
        ai.playerrecord = &gs.players[p];
        ai.spelleffectsref = effects ? effects : gs.spells;
        ai.battleref = gs.fight.get();
        gs.ai[p] = std::move(image.computers[p]);
    }
    restorestamps(gs, h.stamplow);
    placegroups(gs);
    clearselection(gs);
}

void matchloadedgame(gamestate& gs) {
    const int n = gs.nplayers;
    uint8_t low[6];
    for (int w = 0; w < 6; ++w) low[w] = uint8_t(gs.eventstamp[w] & 0xFF);
    restorestamps(gs, low);
    for (int s = 0; s <= n && s < playerslots; ++s) {
        for (citynode* c = gs.cityhead[s].get(); c; c = c->next.get()) {
            if (!c->object) continue;
            c->object->oldterrain = 1;  // not kept: a destroyed loaded city leaves floor
            std::memset(c->object->name + 10, 0, sizeof c->object->name - 10);
        }
        player& p = gs.players[s];
        p.name[19] = 0;
        if (p.researchrecord) p.researchrecord->fresh = 0;
    }
    // Cursors as appending leaves them: on the last record.
    for (int s = 0; s < playerslots; ++s) {
        gs.groupcursor[s] = gs.grouptail[s];
        gs.citycursor[s] = gs.citytail[s];
        gs.unitshipcursor[s] = gs.unitshiptail[s];
        gs.popshipcursor[s] = gs.popshiptail[s];
        gs.movecursor[s] = gs.movetail[s];
        gs.battlecursor[s] = gs.battletail[s];
        gs.sightingcursor[s] = gs.sightingtail[s];
    }
    // What a computer player's object keeps that the file does not: as a
    // loaded one has it.
    for (int p = 0; p < n && p < playerslots; ++p) {
        aiplayer* ai = gs.ai[p].get();
        if (!ai) continue;
        for (float& b : ai->buildweights) b = 0;
        ai->reachmode = 0;
        ai->lastspellcol = ai->lastspellrow = ai->lastspelllevel = 0;
        ai->depositcursor = ai->deposits.get();
        ai->targetcursor = ai->targets.get();
        ai->frontcity = nullptr;
        ai->strikegroup = nullptr;
        ai->regroupedfirst = ai->regroupedlast = nullptr;
        ai->spellcitycursor = 0;
        ai->bronzestock = ai->ironstock = ai->mithrilstock = 0;
        ai->preferhuman = 0;
        for (int q = 0; q < playerslots; ++q) ai->armyshare[q] = 0;
        for (int q = n; q < playerslots; ++q) ai->threat[q] = 0, ai->intel[q] = aiintel{};
        for (int k = 0; k < 5; ++k) ai->citysitetries[k] = ai->minesitetries[k] = ai->exploretries[k] = 0;
        ai->aiownstrength = 0;
        ai->frontsearchfailed = 0;
    }
    gs.mapeventcurrent = nullptr;
    gs.citysizeflag = 0;
    gs.replaying = 0;
    gs.hidepath = 0;
    gs.stackviewwanted = 0;
    gs.cellcursorsave = nullptr;
    placegroups(gs);
    clearselection(gs);
}

/*
 * Sets up, empties and tears down the single gamestate object, and answers small questions about
 * its players and lists. initgamestate builds the buffers, the fog shape and a fresh map, and
 * calls the optional worldseams hooks for what other subsystems own. resetgamestate and
 * freegamestate share freegamelists, which must run while the map still exists because cells refer
 * to groups. A reset leaves a new map and no players; makeplayers then supplies the records that
 * iscomputer and computerof read.
 */
#include "world/gamestate.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/fatal.h"
#include "platform/machine/machine.h"
#include "platform/sprite.h"
#include "world/random.h"

namespace {

// The fog shape: spr\black.blk (50 x 50 bytes) encoded as the fog sprite.
void loadfog() {
    FILE* f = machine::dosopen("spr\\black.blk", "rb");
    // A missing fog shape used to end the game silently; name the file.
    if (!f) fatalopen("spr\\black.blk");
    size_t got = std::fread(fogblock, 1, sizeof fogblock, f);
    std::fclose(f);
    // A short file is refused; bytes beyond the block's size are not read.
    if (got != sizeof fogblock) fatalopen("spr\\black.blk");
    std::vector<uint8_t> encoded = encodesprite(fogblock, darkmasksize, darkmasksize);
    // The encoded length depends on the shape, so it is checked before the copy into the fixed
    // array.
    if (encoded.size() > sizeof fogsprite) fatalopen("spr\\black.blk");
    std::memcpy(fogsprite, encoded.data(), encoded.size());
    fogspritelength = static_cast<int32_t>(encoded.size());
}

// Also runs on lists that are already empty, as in initgamestate. Map events have no cursor per
// slot, so their head and tail are cleared by hand.
void clearlistpointers(gamestate& gs, int s) {
    freelist(gs.grouphead[s], gs.grouptail[s], gs.groupcursor[s]);
    // Without this, a grouporder built earlier would still match its stamp and hand out freed
    // nodes.
    ++gs.groupedits;
    freelist(gs.cityhead[s], gs.citytail[s], gs.citycursor[s]);
    freelist(gs.unitshiphead[s], gs.unitshiptail[s], gs.unitshipcursor[s]);
    freelist(gs.popshiphead[s], gs.popshiptail[s], gs.popshipcursor[s]);
    freelist(gs.movehead[s], gs.movetail[s], gs.movecursor[s]);
    freelist(gs.battlehead[s], gs.battletail[s], gs.battlecursor[s]);
    freelist(gs.sightinghead[s], gs.sightingtail[s], gs.sightingcursor[s]);
    gs.mapeventhead[s].reset();
    gs.mapeventtail[s] = nullptr;
}

// Frees everything of one game: lists, computer players, cities, events.
void freegamelists(gamestate& gs) {
    // These point at objects freed below, so they are dropped before their targets go.
    gs.selgroup = nullptr;
    gs.selcity = nullptr;
    gs.mapeventcurrent = nullptr;
    // Cells refer to groups: empty the cell lists first.
    if (gs.map) {
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) freemapcell(gs.map[l][r][c]);
    }
    // Every slot, not only those below nplayers: a stale count must not
    // leave anything behind.
    for (int s = 0; s < playerslots; ++s) {
        gs.mapeventhead[s].reset();
        gs.mapeventtail[s] = nullptr;
    }
    for (int s = 0; s < playerslots; ++s) {
        // Computer players hold references to groups, so a slot's computer goes before its groups.
        gs.ai[s].reset();
        freelist(gs.grouphead[s], gs.grouptail[s], gs.groupcursor[s]);
        ++gs.groupedits;
    }
    for (int s = 0; s < playerslots; ++s) freelist(gs.cityhead[s], gs.citytail[s], gs.citycursor[s]);
    // Groups, cities and map events are empty by now; this pass frees the shipment, move, battle
    // and sighting lists.
    for (int s = 0; s < playerslots; ++s) clearlistpointers(gs, s);
}

}  // namespace

gamestate& initgamestate(gamestate& gs, mousestate* mouse) {
    // 1. Panels, the item table, the battle.
    if (worldseams.makepanels) worldseams.makepanels(gs);
    loadstats(gs.itemtable);
    if (worldseams.makefight) worldseams.makefight(gs);
    gs.pcx.reset();
    // 2.
    gs.mouse = mouse;
    gs.controlpanelup = 0;
    gs.shipper = std::make_unique<popshipper>();
    gs.surrender = 0;
    gs.citysizeflag = 0;
    gs.replaying = 0;
    // 3. Buffers.
    gs.viewbuf = std::make_unique<uint8_t[]>(viewbufsize * viewbufsize);
    gs.minimapbuf = std::make_unique<uint8_t[]>(minimapbufsize * minimapbufsize);
    gs.minimapsoffscreen = 0;
    // 4. The fog shape.
    loadfog();
    // 7.
    for (auto& lock : gs.sliderlock)
        for (auto& b : lock) b = 0;
    seedrandom(clockseed(machine::clockseconds()));
    gs.turn = 1;
    gs.noblit = 0;
    gs.hidecomputerview = 1;
    gs.hidepath = 0;
    for (auto& m : gs.minimapmode) m = 0;
    gs.labourleft = gs.mineleft = 1.0f;
    // 8. The ghost group with one member.
    gs.ghost = std::make_unique<unitgroup>();
    initgroup(*gs.ghost);
    appendmember(*gs.ghost, std::make_unique<groupmember>());
    // 5, 9, 10: timers, sprite sets, weapon offsets, view animations and
    // figure buffers belong to the screen; then the panels and the battle.
    if (worldseams.loadmedia) worldseams.loadmedia(gs);
    if (worldseams.initpanels) worldseams.initpanels(gs);
    if (worldseams.initfight) worldseams.initfight(gs);
    // 11, 12.
    gs.replayingspells = 0;
    gs.stackpanelshown = 0;
    gs.viewlevel = gs.viewrow = gs.viewcol = 0;
    gs.mainbuttoncount = gs.mainlabelcount = 0;
    // 13. The map.
    gs.map = makemap();
    gs.marks.markall();
    gs.terrainbits.drop();
    // 14.
    for (int s = 0; s < playerslots; ++s) {
        clearlistpointers(gs, s);
        gs.eventstamp[s] = 0;
        gs.ai[s].reset();
    }
    // 15.
    gs.knowledgemode = 'b';
    gs.enemyview = 0;
    gs.singlehuman = 0;
    gs.extracities = 1;
    gs.stackviewwanted = 0;
    gs.orderpanelshown = 0;
    gs.orderpanelclosed = 0;
    gs.mapwindowcode = 100;
    gs.cityselected = 0;
    gs.showmoves = 1;
    gs.showmovescopy = 1;
    gs.battledisplay = 2;
    gs.mapkind = 1;
    // 16.
    if (worldseams.makepaths) worldseams.makepaths(gs);
    return gs;
}

void resetgamestate(gamestate& gs) {
    // Must precede the map and player resets below: it empties the cells through gs.map and skips
    // that step when there is no map.
    freegamelists(gs);
    for (auto& lock : gs.sliderlock)
        for (auto& b : lock) b = 0;
    gs.turn = 1;
    gs.curplayer = 0;
    gs.map.reset();
    gs.players.reset();
    gs.nplayers = 0;
    // A map must exist again, since gamestateisempty reports false without one.
    gs.map = makemap();
    gs.marks.markall();
    gs.terrainbits.drop();
    // Per-game fields back to their construction values: nothing of the
    // last game may reach the next one (a refused surrender included).
    gs.surrender = 0;
    gs.cityselected = 0;
    gs.selcol = gs.selrow = gs.sellevel = 0;
    gs.stackviewwanted = 0;
    gs.citysizeflag = 0;
    gs.replaying = 0;
    gs.replayingspells = 0;
    gs.hidepath = 0;
    gs.labourleft = gs.mineleft = 1.0f;
    for (int i = 0; i < 5; ++i) {
        gs.minimapmode[i] = 0;
        gs.lastbook[i] = 0;
        gs.lastspell[i] = 0;
    }
    for (auto& e : gs.eventstamp) e = 0;
    gs.fromowner = 10;
    gs.fromlevel = gs.fromrow = gs.fromcol = 0;
    gs.cellcursorsave = nullptr;
}

// The media hook runs first, while the buffers and panels still exist, and the lists go before the
// map. Unlike a reset, this makes no new map, so gamestateisempty gives false afterwards.
void freegamestate(gamestate& gs) {
    if (worldseams.freemedia) worldseams.freemedia(gs);
    gs.viewbuf.reset();
    gs.minimapbuf.reset();
    gs.paths.reset();
    gs.shipper.reset();
    gs.ghost.reset();
    freegamelists(gs);
    gs.map.reset();
    gs.mainbuttons.reset();
    gs.mainlabels.reset();
    gs.mainviewpics.reset();
    if (gs.mainviewfile) {
        std::fclose(gs.mainviewfile);
        // Nulled so that a second call does not close the same file twice.
        gs.mainviewfile = nullptr;
    }
    gs.players.reset();
    gs.nplayers = 0;
    gs.info.reset();
    gs.tech.reset();
    gs.fight.reset();
    freestats(gs.itemtable);
    gs.orders.reset();
    gs.question.reset();
    gs.stack.reset();
}

// Tests the owning heads, not tails or cursors. Each cell must have terrain 0, no owner, no group
// list and no claim; the first that differs ends the search.
bool gamestateisempty(const gamestate& gs) {
    if (gs.players || gs.nplayers != 0) return false;
    for (int s = 0; s < playerslots; ++s) {
        if (gs.grouphead[s] || gs.cityhead[s] || gs.unitshiphead[s] || gs.popshiphead[s] ||
            gs.movehead[s] || gs.mapeventhead[s] || gs.battlehead[s] || gs.sightinghead[s] ||
            gs.ai[s])
            return false;
    }
    if (!gs.map) return false;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                const mapcell& m = gs.map[l][r][c];
                if (m.terrain != 0 || m.owner != noowner || m.grouplist || m.claim) return false;
            }
    return true;
}

// Builds one record more than n for the extra side: n = 5 gives records 0 to 5 while nplayers is
// 5, so a loop below nplayers skips the last. An earlier array is freed, and pointers into it with
// it.
void makeplayers(gamestate& gs, int n) {
    gs.players = std::make_unique<player[]>(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) initplayer(gs.players[i]);
    gs.nplayers = static_cast<int16_t>(n);
}

// Index nplayers, the extra side, gives false, as do negative indexes and a state without players.
bool iscomputer(const gamestate& gs, int p) {
    return gs.players && p >= 0 && p < gs.nplayers && gs.players[p].human == 0;
}

aiplayer* computerof(gamestate& gs, int p) {
    // A defeated computer's slot is none: skip it.
    if (!iscomputer(gs, p) || p >= playerslots) return nullptr;
    return gs.ai[p].get();
}

// Walks the whole chain on each call, so the cost grows with the list. p indexes the head array
// unchecked and must be a valid slot.
int countgroups(const gamestate& gs, int p) {
    int n = 0;
    for (const groupnode* g = gs.grouphead[p].get(); g; g = g->next.get()) ++n;
    return n;
}

// Same walk, and same condition on p, as countgroups.
int countcities(const gamestate& gs, int p) {
    int n = 0;
    for (const citynode* c = gs.cityhead[p].get(); c; c = c->next.get()) ++n;
    return n;
}

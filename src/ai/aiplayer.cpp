/*
 * Makes, checks and releases the objects of the computer players and gives their groups path
 * orders. For a new game, setupcomputerplayers makes one object per non-human slot through
 * makecomputerplayer, which gives it to the game state and has initaiplayer fill it. The object
 * owns its lists and arrays but only borrows the map, paths, items and player record, so it must
 * not outlive them. Personality comes from the game's shared random numbers, so the order and
 * number of draws affect everything drawn afterwards.
 */
#include "ai/aiplayer.h"

#include <algorithm>

#include "ai/researchplan.h"
#include "rules/pathgrid.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace {

// Race 0-7: temperament, then research focus.
void drawtemperament(aiplayer& ai, int race) {
    // Races under default draw no number, so the race also decides how far the random sequence
    // moves on.
    switch (race) {
    case 1:
    case 5: {
        // randomint(n) gives 0 to n - 1, as its use as an index into evt below needs. Here 0-2
        // give 'w', 3 gives 's' and 4 gives 'm', odds of 3:1:1.
        int t = randomint(5);
        ai.temperament = t <= 2 ? 'w' : t == 3 ? 's' : 'm';
        break;
    }
    case 4: ai.temperament = randomint(3) == 0 ? 'm' : 's'; break;
    case 6: ai.temperament = randomint(4) == 0 ? 'm' : 'w'; break;
    default: ai.temperament = 'w'; break;  // troll, berg, gakkar, dwarf
    }
}

void drawfocus(aiplayer& ai, int race) {
    static const char evt[3] = {'e', 'v', 't'};
    switch (race) {
    case 0: {
        // 0, 1 and 2 pick 'e', 'v' and 't'; 3 to 5 leave no focus, so half the draws end in 'n'.
        int f = randomint(6);
        ai.researchfocus = f <= 2 ? evt[f] : 'n';
        break;
    }
    case 1:
    case 4:
    case 6: ai.researchfocus = evt[randomint(3)]; break;
    case 2: ai.researchfocus = randomint(3) == 0 ? 'v' : 'e'; break;
    case 5: ai.researchfocus = randomint(3) == 0 ? 'e' : 'v'; break;
    default: ai.researchfocus = 'n'; break;  // gakkar, dwarf
    }
}

}  // namespace

void drawpersonality(aiplayer& ai) {
    // Without a player record the draws are those of race 0.
    int race = ai.playerrecord ? ai.playerrecord->race : 0;
    drawtemperament(ai, race);
    drawfocus(ai, race);
}

aiplayer& initaiplayer(aiplayer& ai, int index, const itemtableholder* items,
                       std::unique_ptr<levelgrid[]>* map, pathgrid* paths, player* record,
                       int keepletters, spelleffects* spells, int playercount, battle* fight) {
    ai = aiplayer{};  // every field not named below starts at 0
    // 1.
    ai.ailevel = 0;
    ai.fallbackbuilds = 0;
    ai.phasecount = ai.marching = ai.mustering = 0;
    ai.targets.reset();
    ai.targetcursor = nullptr;
    ai.spareflag4 = ai.spareflag1 = ai.spareflag2 = 0;
    // 2. The stand-in group for estimates: 11 members, the cursor on the last.
    ai.scratchgroup = std::make_unique<unitgroup>();
    initgroup(*ai.scratchgroup);
    for (int i = 0; i < scratchmembers; ++i)
        appendmember(*ai.scratchgroup, std::make_unique<groupmember>());
    // The members were appended in order, so lastmember is the eleventh.
    ai.scratchgroup->membercursor = ai.scratchgroup->lastmember;
    // 3.
    ai.ownthreat = 0;
    ai.researchdone = 0;
    ai.armyshare = std::make_unique<float[]>(playerslots);
    ai.threat = std::make_unique<int32_t[]>(playerslots);
    ai.intel = std::make_unique<aiintel[]>(playerslots);
    ai.citiesfounded = 1;
    ai.workercount = 0;
    ai.battleref = fight;
    // 4. (make_unique value-initialises the six slots.)
    // 5.
    for (auto& e : ai.explorelevels) e = 0;
    ai.itemtable = items;
    ai.selfindex = int16_t(index);
    ai.worldmap = map;
    ai.playercount = uint8_t(playercount);
    ai.pathgridref = paths;
    ai.playerrecord = record;
    ai.spelleffectsref = spells;
    // 6.
    ai.regrouppool = std::make_unique<aipoolslot[]>(regrouppoolslots);
    ai.stance = 'n';
    // 7.
    if (!keepletters) {
        // Placed after the pointers are set because the draw reads the race through playerrecord.
        // With keepletters set, no personality is drawn and the loader supplies the letters.
        drawpersonality(ai);
        aiplanresearch(ai);
    }
    // 8.
    ai.zones = std::make_unique<zonelevel[]>(zonelevels);
    ai.totalstrength = 0;
    return ai;
}

// Leaves the borrowed pointers alone. The cursors are cleared with their lists because they point
// into them. Each step accepts an empty pointer, so a partly filled object or a second call does
// no harm.
void freeaiplayer(aiplayer& ai) {
    ai.threat.reset();
    ai.armyshare.reset();
    ai.intel.reset();
    ai.regrouppool.reset();
    if (ai.scratchgroup) freegroup(*ai.scratchgroup);
    ai.scratchgroup.reset();
    ai.zones.reset();
    ai.deposits.reset();
    ai.depositcursor = ai.depositlast = nullptr;
    ai.targets.reset();
    ai.targetcursor = nullptr;
}

aiplayer& makecomputerplayer(gamestate& gs, int p, int keepletters) {
    auto* ai = new aiplayer;
    // The slot takes ownership before the object is filled. Its deleter gets a plain void pointer,
    // so it casts back to aiplayer, releases the contents and then deletes the object.
    gs.ai[p] = owned<aiplayer>(ai, erasedelete{[](void* q) {
                                   auto* a = static_cast<aiplayer*>(q);
                                   freeaiplayer(*a);
                                   delete a;
                               }});
    // The map is passed as the address of its holder and follows a replaced map, but paths and
    // fight are plain pointers taken now: they must exist already and not be replaced while the
    // object lives.
    initaiplayer(*ai, p, &gs.itemtable, &gs.map, gs.paths.get(), &gs.players[p], keepletters, gs.spells,
                 gs.nplayers, gs.fight.get());
    // Set after initaiplayer, whose opening reset would clear them.
    ai->marks = &gs.marks;
    ai->terrainbits = &gs.terrainbits;
    ai->groupheads = gs.grouphead;
    return *ai;
}

uint8_t threatscalefor(int mapkind) { return mapkind == 0 ? 60 : 25; }

void setupcomputerplayers(gamestate& gs) {
    for (int p = 0; p < gs.nplayers; ++p) {
        if (gs.players[p].human) continue;
        aiplayer& ai = makecomputerplayer(gs, p, 0);
        // Overrides the 0 that initaiplayer has just stored, so it has to follow the call.
        ai.ailevel = gs.ailevel;
        gs.players[p].costlevel = float(gs.difficulty);
        ai.threatscale = threatscalefor(gs.mapkind);
    }
}

bool aiplayerissound(const aiplayer& ai, int nplayers) {
    // The loop ends at the set's terminator, so a zero letter matches nothing and an object whose
    // personality was never drawn or loaded is refused.
    auto oneof = [](char c, const char* set) {
        for (; *set; ++set)
            if (c == *set) return true;
        return false;
    };
    if (nplayers < 2 || nplayers > maxplayers) return false;
    if (ai.selfindex < 0 || ai.selfindex >= nplayers || ai.playercount != nplayers) return false;
    if (!oneof(ai.stance, "npwg") || !oneof(ai.temperament, "wsm") || !oneof(ai.researchfocus, "evtn"))
        return false;
    // These fields are unsigned, so only the upper bound needs a test.
    if (ai.ailevel > 6 || ai.targetplayer >= nplayers) return false;
    if (ai.rallylevel >= maplevels || ai.rallyrow >= maprows || ai.rallycol >= mapcols) return false;
    if (ai.citiesfounded < 0 || ai.workercount < -1000) return false;
    for (const aideposit* d = ai.deposits.get(); d; d = d->next.get())
        if (d->level >= maplevels || d->row >= maprows || d->col >= mapcols) return false;
    for (const aitarget* t = ai.targets.get(); t; t = t->next.get())
        if (t->level >= maplevels || t->row >= maprows || t->col >= mapcols) return false;
    // A missing zone grid is accepted. Otherwise codes run from 0 to 10 * nplayers + 11, which is
    // 61 for five players.
    if (ai.zones)
        for (int l = 0; l < zonelevels; ++l)
            for (auto& row : ai.zones[l])
                for (const aizone& z : row)
                    if (z.zonecode < 0 || z.zonecode > 10 * nplayers + 11) return false;
    return true;
}

int aimagiclevel(const player& p) {
    // No research record counts as level 0. With scrying 2, teleportation 0, monsters 3 and earth
    // magic 1 the result is 3: the levels are not added up.
    if (!p.researchrecord) return 0;
    const int16_t* lv = p.researchrecord->levels;
    return std::max({lv[areascrying], lv[areateleportation], lv[areamonsters], lv[areaearthmagic]});
}

// Uses the path held in gs.paths, so it must follow a successful search before another one
// replaces it. gs.paths must not be null; aipathto tests that for its callers.
void aiwritepath(gamestate& gs, unitgroup& g) {
    pathtoorders(*gs.paths, gs.map, g);
    // Mended: a new path kept the old dig's work counter, so the first step
    // used it up and the next wrapped it, stopping the group wherever that
    // step ended, on a cell already full.
    g.work = 'c';
}

bool aipathto(gamestate& gs, unitgroup& g, int level, int row, int col) {
    // The target comes first, then the group's own cell as the start. On failure no orders are
    // written and the work counter is not reset here.
    if (!gs.paths || !findaipath(*gs.paths, gs.map, g, level, row, col, g.level, g.row, g.col)) return false;
    aiwritepath(gs, g);
    return true;
}

// Transport, vision and summoning spells on a small game.
#include <gtest/gtest.h>

#include <vector>

#include "magic/casting.h"
#include "rules/cellunits.h"
#include "rules/replayrecords.h"
#include "magic/spelleffects.h"
#include "magicfixture.h"

namespace {

using magictest::caster;
using magictest::computer;
using magictest::watcher;

class spelltest : public magictest::fixture {
protected:
    // Walks the player's event list from its head and counts the nodes, so a test can tell how
    // many changes were recorded for him, zero included.
    int events(int p) {
        int n = 0;
        for (mapeventnode* e = gs->mapeventhead[p].get(); e; e = e->next.get()) ++n;
        return n;
    }
};

// The rows give the rule by example. A city of 30 sends 30 and still keeps 1, so the total grows
// by one. At 30.5 the result is the same and the fraction is lost. A city of 100 splits evenly, 50
// and 50.
TEST_F(spelltest, PopulationMoves) {
    struct {
        float from;
        float left, arrived;
    } rows[] = {{30.0f, 1.0f, 30.0f}, {30.5f, 1.0f, 30.0f}, {100.0f, 50.0f, 50.0f}};
    int n = 0;
    for (auto& r : rows) {
        city* a = town(caster, 0, 10, 10 + 3 * n);
        // The increment sits in the second call only, so both cities of a pair share a column and
        // each pair gets a fresh one: 10, then 13, then 16.
        city* b = town(caster, 0, 20, 10 + 3 * n++);
        a->population = r.from;
        b->population = 10.0f;
        movepopulation(fx, 0, a->row, a->col, 0, b->row, b->col);
        EXPECT_FLOAT_EQ(a->population, r.left);
        EXPECT_FLOAT_EQ(b->population, 10.0f + r.arrived);
    }
    // Onto itself: a city of 30 ends with 31, one of 100 keeps 100.
    city* c = town(caster, 0, 30, 30);
    c->population = 30.0f;
    // With source and target the same city, the source is cut first and the arrivals are added to
    // what is left: 1 + 30 = 31 here, and 50 + 50 = 100 below.
    movepopulation(fx, 0, 30, 30, 0, 30, 30);
    EXPECT_FLOAT_EQ(c->population, 31.0f);
    c->population = 100.0f;
    movepopulation(fx, 0, 30, 30, 0, 30, 30);
    EXPECT_FLOAT_EQ(c->population, 100.0f);
}

// Besides the new place, the teleport must clear what belonged to the old one: the moves of the
// group and of its members, the standing orders, and the entry in the source cell's list. The
// selection follows the group to its target.
TEST_F(spelltest, AFriendlyTeleportUsesUpTheMoves) {
    unitgroup* g = group(caster, 1, 5, 5, 2);
    setorders(*g, "666", 3);
    casttransport(fx, 3, 1, 5, 5, 1, 20, 30);
    EXPECT_EQ(g->row, 20);
    EXPECT_EQ(g->col, 30);
    EXPECT_EQ(g->moves, 0);
    EXPECT_EQ(g->firstmember->moves, 0);
    EXPECT_FALSE(g->orderstring);
    EXPECT_FALSE(cellhasgroups(cell(1, 5, 5)));
    EXPECT_EQ(cell(1, 20, 30).grouplist->group, g);
    EXPECT_EQ(gs->selrow, 20);
    EXPECT_EQ(gs->selcol, 30);
    // Seen by the watcher at both ends.
    EXPECT_EQ(events(watcher), 2);
    // The departure is recorded before the arrival, so the head of the list is the event of kind
    // 1.
    const mapevent& first = *gs->mapeventhead[watcher]->object;
    EXPECT_EQ(first.kind, 1);
    EXPECT_EQ(first.data[0], caster + 2);  // the body
    EXPECT_EQ(first.data[4], gs->players[caster].race);
}

TEST_F(spelltest, AnEnemyCellMovesWholeAndKeepsItsMoves) {
    // Two groups with different moves, 3 and 2, show that every group on the cell travels and that
    // each keeps its own count, unlike the friendly teleport, which sets it to zero.
    unitgroup* a = group(watcher, 2, 5, 5, 1, 3);
    unitgroup* b = group(watcher, 2, 5, 5, 1, 2);
    cell(2, 40, 40).known[watcher] = 'n';
    casttransport(fx, 8, 2, 5, 5, 3, 40, 40);
    EXPECT_EQ(a->level, 3);
    EXPECT_EQ(b->level, 3);
    EXPECT_EQ(a->moves, 3);
    EXPECT_EQ(b->moves, 2);
    EXPECT_FALSE(cellhasgroups(cell(2, 5, 5)));
    // The arrival is recorded for the other human, seen or not.
    bool arrival = false;
    // The departure heads the list, so the whole list is searched for an event of kind 2.
    for (mapeventnode* e = gs->mapeventhead[watcher].get(); e; e = e->next.get())
        if (e->object->kind == 2) arrival = true;
    EXPECT_TRUE(arrival);
    // The moved group is drawn in its owner's race.
    EXPECT_EQ(gs->mapeventhead[watcher]->object->data[4], gs->players[watcher].race);
}

// The owners of the groups the departure's whole view shows on the source
// cell (none when the picture leaves the cell's units out).
std::vector<int> shownowners;
bool departuredrawn = false;
// Stands in for the map drawing and notes who is on the source cell at the moment of the call.
// Only the first request 10 cells wide counts; the flag shuts out later ones, so a test must clear
// it before each cast. With a mode other than 0 the owner list stays empty. The returned buffer is
// zeroed and sized from the width and height asked for.
std::unique_ptr<uint8_t[]> departureregion(gamestate& gs, int col, int row, int& w, int& h, int&, int&, int mode) {
    if (w == 10 && !departuredrawn) {
        departuredrawn = true;
        shownowners.clear();
        if (mode == 0)
            for (cellnode* n = cellat(gs, gs.viewlevel, row, col).grouplist.get(); n; n = n->next.get())
                shownowners.push_back(n->group->owner);
    }
    return std::unique_ptr<uint8_t[]>(new uint8_t[size_t(w) * size_t(h) * 1296]());
}

// A teleport's departure leaves out only the caster's groups of the source
// cell (in the replay, the watcher's); another player's group stays drawn.
TEST_F(spelltest, TheDeparturePictureLeavesOutOnlyTheCastersGroups) {
    magicseams.drawregion = departureregion;
    group(watcher, 1, 5, 5);
    group(caster, 1, 5, 5);
    // New groups go to the front of the cell, so this one is the first there and is the one that
    // travels. The caster's other group stays behind, yet the picture must omit it too, which
    // leaves the watcher alone in the list.
    unitgroup* leaving = group(caster, 1, 5, 5);
    departuredrawn = false;
    casttransport(fx, 3, 1, 5, 5, 1, 20, 30);
    ASSERT_EQ(leaving->row, 20);
    EXPECT_EQ(shownowners, std::vector<int>{watcher});
    // The watcher's replay of the departure leaves out his own group.
    ASSERT_TRUE(gs->mapeventhead[watcher]);
    // The replay takes its viewpoint from the current player and its data from the current event,
    // so both are set before transfrompb() is called. The cell now holds one group of the caster
    // and one of the watcher, and only the caster's is shown.
    gs->curplayer = watcher;
    gs->mapeventcurrent = gs->mapeventhead[watcher]->object.get();
    departuredrawn = false;
    transfrompb(fx, 1, 5, 5);
    EXPECT_EQ(shownowners, std::vector<int>{caster});
    gs->curplayer = caster;
    // Both pictures leave the cell's list as it was.
    EXPECT_EQ(cell(1, 5, 5).grouplist->group->owner, caster);
    EXPECT_EQ(cell(1, 5, 5).grouplist->next->group->owner, watcher);
}

// A visible group would give the watcher two events, one for each end. An invisible one must give
// none at either end.
TEST_F(spelltest, AnInvisibleGroupRecordsNothing) {
    unitgroup* g = group(caster, 0, 5, 5);
    g->visibility = 'i';
    casttransport(fx, 4, 0, 5, 5, 0, 9, 9);
    EXPECT_EQ(events(watcher), 0);
}

TEST_F(spelltest, LeavingAWorkedMineFreesTheClaim) {
    mapcell& m = cell(0, 5, 5);
    m.terrain = 915, m.claim = 2, m.owner = caster;
    group(caster, 0, 5, 5);
    // The count is set by hand to agree with the claim on the cell, so that giving up the claim
    // brings it from 1 to exactly 0.
    gs->players[caster].minesworked = 1;
    casttransport(fx, 3, 0, 5, 5, 0, 9, 9);
    EXPECT_EQ(m.claim, 0);
    EXPECT_EQ(gs->players[caster].minesworked, 0);
}

// Terrain code and metal move together, and the source turns to bare floor with no metal and no
// claim. The owner's count of worked mines drops as well, since the claim does not travel with the
// mine.
TEST_F(spelltest, AMineTravelsWithItsMetal) {
    mapcell& m = cell(0, 5, 5);
    m.terrain = 914, m.metal = 700, m.claim = 1, m.owner = caster;
    gs->players[caster].minesworked = 1;
    casttransport(fx, 7, 0, 5, 5, 2, 9, 9);
    EXPECT_EQ(cell(2, 9, 9).terrain, 914);
    EXPECT_EQ(cell(2, 9, 9).metal, 700);
    EXPECT_EQ(m.terrain, terrainfloor);
    EXPECT_EQ(m.metal, 0);
    EXPECT_EQ(m.claim, 0);
    EXPECT_EQ(gs->players[caster].minesworked, 0);
    // Onto its own cell nothing happens.
    cell(0, 6, 6).terrain = 12;
    casttransport(fx, 7, 0, 6, 6, 0, 6, 6);
    EXPECT_EQ(cell(0, 6, 6).terrain, 12);
}

// A null result means the spell is allowed; otherwise the text is the reason. The cell tested is
// the one at the same row and column on the next level: raising from level 2 looks at level 1,
// sinking from level 2 looks at level 3. A group standing there blocks the way as closed terrain
// does.
TEST_F(spelltest, RaisingAndSinkingNeedOpenGround) {
    EXPECT_STREQ(levelrefusal(*gs, 1, 0, 5, 5), "Cannot go to the surface");
    EXPECT_STREQ(levelrefusal(*gs, 2, 4, 5, 5), "Cannot go deeper");
    EXPECT_EQ(levelrefusal(*gs, 1, 2, 5, 5), nullptr);
    for (int16_t t : {0, 3, 25, 15}) {
        cell(1, 5, 5).terrain = t;
        EXPECT_STREQ(levelrefusal(*gs, 1, 2, 5, 5), "Target must be open") << t;
    }
    cell(1, 5, 5).terrain = 12;
    EXPECT_EQ(levelrefusal(*gs, 1, 2, 5, 5), nullptr);
    group(watcher, 3, 5, 5);
    EXPECT_STREQ(levelrefusal(*gs, 2, 2, 5, 5), "Target must be open");
}

TEST_F(spelltest, MappingAndScrying) {
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) cell(0, r, c).known[caster] = 'n';
    cell(0, 2, 2).known[caster] = 'c';
    // Spell 0 reaches 3 cells each way, so from (1, 1) it covers rows and columns -2 to 4, cut off
    // at the map edge. Cell (4, 4) is therefore mapped and (5, 5) is not. A cell already at 'c'
    // must not fall back to 'm'.
    castvision(fx, 0, 0, 1, 1);
    EXPECT_EQ(cell(0, 0, 0).known[caster], 'm');
    EXPECT_EQ(cell(0, 4, 4).known[caster], 'm');
    EXPECT_EQ(cell(0, 5, 5).known[caster], 'n');
    EXPECT_EQ(cell(0, 2, 2).known[caster], 'c');
    unitgroup* hidden = group(watcher, 0, 30, 30);
    hidden->visibility = 'i';
    cell(0, 30, 30).known[caster] = 'm';
    castvision(fx, 2, 0, 30, 30);
    EXPECT_EQ(cell(0, 30, 30).known[caster], 'c');
    EXPECT_EQ(hidden->visibility, 'v');
    // Own group first: invisibility stays.
    unitgroup* theirs = group(watcher, 0, 40, 40);
    theirs->visibility = 'i';
    group(caster, 0, 40, 40);  // the newest group is first on the cell
    castvision(fx, 2, 0, 40, 40);
    EXPECT_EQ(theirs->visibility, 'i');
}

TEST_F(spelltest, LocatingArmies) {
    unitgroup* a = group(watcher, 1, 5, 5);
    unitgroup* b = group(watcher, 1, 6, 6);
    unitgroup* c = group(watcher, 1, 7, 7);
    c->visibility = 'i';
    (void)a, (void)b;
    cell(1, 5, 5).known[caster] = 'm';
    cell(1, 6, 6).known[caster] = 'n';
    cell(1, 7, 7).known[caster] = 'n';
    // The target passed is on level 0 while the groups stand on level 1, so the search does not
    // depend on it. What was known decides the new mark: 'm' becomes 'g' and 'n' becomes 'h'. The
    // invisible group leaves its cell unchanged.
    castvision(fx, 10, 0, 0, 0);
    EXPECT_EQ(cell(1, 5, 5).known[caster], 'g');
    EXPECT_EQ(cell(1, 6, 6).known[caster], 'h');
    EXPECT_EQ(cell(1, 7, 7).known[caster], 'n');
}

// Halving rounds down, 7 to 3, but a member with 1 hit point keeps it, so the spell alone cannot
// kill.
TEST_F(spelltest, TheEyeHalvesHitPoints) {
    unitgroup* g = group(watcher, 0, 5, 5, 2);
    g->firstmember->hp = 7;
    g->firstmember->next->hp = 1;
    castvision(fx, 14, 0, 5, 5);
    EXPECT_EQ(g->firstmember->hp, 3);
    EXPECT_EQ(g->firstmember->next->hp, 1);
    EXPECT_EQ(events(watcher), 1);
    EXPECT_EQ(gs->mapeventhead[watcher]->object->kind, 5);
    // A computer's group: nothing recorded.
    group(computer, 0, 6, 6);
    castvision(fx, 14, 0, 6, 6);
    EXPECT_EQ(events(computer), 0);
}

TEST_F(spelltest, InvisibilityAndLevelSpells) {
    unitgroup* g = group(caster, 0, 5, 5);
    castvision(fx, 4, 0, 5, 5);
    EXPECT_EQ(g->visibility, 'i');
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) cell(3, r, c).known[caster] = 'n';
    cell(3, 9, 9).terrain = 12;
    // Spell 3 marks the cell of terrain 12 and leaves its neighbour unknown; spell 9 then marks
    // the neighbour too. Both work far from the target (0, 0) that is passed.
    castvision(fx, 3, 3, 0, 0);
    EXPECT_EQ(cell(3, 9, 9).known[caster], 'm');
    EXPECT_EQ(cell(3, 9, 8).known[caster], 'n');
    castvision(fx, 9, 3, 0, 0);
    EXPECT_EQ(cell(3, 9, 8).known[caster], 'm');
}

TEST_F(spelltest, SummoningMakesTheCreature) {
    city* t = town(caster, 0, 10, 0);
    // Both casts here fit a body number of 81 plus the spell number: 13 gives 94, and 0 gives 81
    // below.
    castsummon(fx, 13, 0, 10, 0);
    mapcell& c = cell(0, 10, 0);
    ASSERT_TRUE(c.grouplist);
    EXPECT_EQ(c.grouplist->group->firstmember->body, 94);
    EXPECT_EQ(c.grouplist->group->owner, caster);
    EXPECT_EQ(countcellunits(*gs, 0, 10, 0), 1);
    (void)t;
    // A computer caster: the group, and the view stays.
    gs->curplayer = computer;
    gs->viewcol = 33;
    castsummon(fx, 0, 0, 12, 12);
    EXPECT_EQ(cell(0, 12, 12).grouplist->group->firstmember->body, 81);
    EXPECT_EQ(gs->viewcol, 33);
}

// The reach is counted in cells each way from the target, as the mapping test shows for spell 0. A
// spell without an area, such as 4, gives 0.
TEST(visionreach, AreaSizes) {
    EXPECT_EQ(visionreach(0), 3);
    EXPECT_EQ(visionreach(1), 7);
    EXPECT_EQ(visionreach(5), 14);
    EXPECT_EQ(visionreach(11), 14);
    EXPECT_EQ(visionreach(4), 0);
}

}  // namespace

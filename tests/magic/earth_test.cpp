// Earth spells: what each does to the cells, cities and counts.
#include <gtest/gtest.h>

#include "rules/cellunits.h"
#include "rules/recording.h"
#include "rules/replayrecords.h"
#include "magic/spelleffects.h"
#include "magic/spellview.h"
#include "magicfixture.h"
#include "world/random.h"

namespace {

using magictest::caster;
using magictest::computer;
using magictest::watcher;

using earthtest = magictest::fixture;

// castearth takes the spell, then the level, row and column, and changes the map at once, so these
// tests compare cells before and after without any script. Spell 0 takes 300 metal: 200 runs out,
// stops at 0 instead of going negative and leaves floor, while 900 falls to 600 and the mine keeps
// its terrain.
TEST_F(earthtest, WeakenMetalLeavesFloorOrTheMine) {
    cell(0, 5, 5).terrain = 915, cell(0, 5, 5).metal = 200;
    cell(0, 6, 6).terrain = 916, cell(0, 6, 6).metal = 900;
    castearth(fx, 0, 0, 5, 5);
    castearth(fx, 0, 0, 6, 6);
    EXPECT_EQ(cell(0, 5, 5).terrain, terrainfloor);
    EXPECT_EQ(cell(0, 5, 5).metal, 0);
    EXPECT_EQ(cell(0, 6, 6).terrain, 916);
    EXPECT_EQ(cell(0, 6, 6).metal, 600);
}

TEST_F(earthtest, AWorkedMineRunDryIsClosed) {
    mapcell& c = cell(0, 5, 5);
    // Exactly 300 metal, the amount the spell takes, so reaching 0 already counts as run dry.
    c.terrain = 915, c.metal = 300, c.claim = 2, c.owner = caster + 20;
    unitgroup* g = group(caster, 0, 5, 5);
    setorders(*g, "m", 0);
    gs->players[caster].minesworked = 3;
    castearth(fx, 0, 0, 5, 5);
    // Closing a mine touches four records that must agree: the player's count, the cell's claim,
    // its owner and the orders of the group working there. A leftover order would keep the group
    // mining bare floor.
    EXPECT_EQ(gs->players[caster].minesworked, 2);
    EXPECT_EQ(c.claim, 0);
    EXPECT_EQ(c.owner, noowner);
    EXPECT_FALSE(g->orderstring);
}

TEST_F(earthtest, StoneWallsFoodAndHoles) {
    cell(1, 2, 2).terrain = 3;
    cell(1, 3, 3).terrain = 13;
    cell(1, 3, 4).terrain = 11;
    // The cells were changed by hand, so the bit rows are built afresh here. The check at the end
    // then shows that the spells kept them in step, without another build.
    gs->terrainbits.build(gs->map.get());
    castearth(fx, 1, 1, 2, 2);
    EXPECT_EQ(cell(1, 2, 2).terrain, terrainfloor);
    castearth(fx, 7, 1, 2, 3);
    EXPECT_EQ(cell(1, 2, 3).terrain, terrainrock);
    // Spell 2 takes food down one step: 13 becomes 12, and 11, the poorest, becomes floor.
    castearth(fx, 2, 1, 3, 3);
    EXPECT_EQ(cell(1, 3, 3).terrain, 12);
    castearth(fx, 2, 1, 3, 4);
    EXPECT_EQ(cell(1, 3, 4).terrain, terrainfloor);
    // Spell 9 is the step up, taking the 12 left by spell 2 back to 13.
    castearth(fx, 9, 1, 3, 3);
    EXPECT_EQ(cell(1, 3, 3).terrain, 13);
    castearth(fx, 9, 1, 3, 3);  // rich food stays rich
    EXPECT_EQ(cell(1, 3, 3).terrain, 13);
    // A hole is written on two levels, facing each other: up on the level of the cast and down on
    // the level above. Spell 4 does the reverse with the level below.
    castearth(fx, 3, 2, 7, 7);
    EXPECT_EQ(cell(2, 7, 7).terrain, terrainholeup);
    EXPECT_EQ(cell(1, 7, 7).terrain, terrainholedown);
    castearth(fx, 4, 2, 8, 8);
    EXPECT_EQ(cell(2, 8, 8).terrain, terrainholedown);
    EXPECT_EQ(cell(3, 8, 8).terrain, terrainholeup);
    castearth(fx, 3, 0, 9, 9);  // no level above the top one
    EXPECT_EQ(cell(0, 9, 9).terrain, terrainfloor);
    EXPECT_TRUE(gs->terrainbits.holds(gs->map.get()));  // the computers' bit rows follow each spell
}

TEST_F(earthtest, DevastationTakesAQuarter) {
    // The level loses a quarter but does not fall below 10: 12 would give 9 and ends at 10, 100
    // gives 75, and 10 stays. The population has no such floor, so 2 falls to 1.5.
    struct {
        int level;
        float population;
        int expectlevel;
        float expectpopulation;
    } rows[] = {{12, 100.0f, 10, 75.0f}, {100, 40.0f, 75, 30.0f}, {10, 2.0f, 10, 1.5f}};
    int n = 0;
    for (auto& r : rows) {
        // Each case founds its city two columns further on, at 20, 22 and 24, so no case meets the
        // one before.
        city* t = town(watcher, 0, 20, 20 + 2 * n++);
        t->citylevel = uint8_t(r.level);
        t->population = r.population;
        castearth(fx, 5, 0, t->row, t->col);
        EXPECT_EQ(t->citylevel, r.expectlevel);
        EXPECT_FLOAT_EQ(t->population, r.expectpopulation);
    }
}

TEST_F(earthtest, BlessingKeepsTheWallShape) {
    mapcell& c = cell(0, 5, 5);
    // The hundreds carry the wall's shape and the rest the ore. The blessing lifts 15 to 16 inside
    // shape 2, so 215 becomes 216 and not 16.
    c.terrain = 215;
    classifycell(c);
    castearth(fx, 10, 0, 5, 5);
    EXPECT_EQ(c.terrain, 216);
    EXPECT_EQ(c.metal, 900);
    // A fresh cell classified as 216 shows what the blessed cell's display must be, which proves
    // that the spell reclassifies the cell after changing its terrain.
    mapcell plain;
    plain.terrain = 216;
    classifycell(plain);
    EXPECT_EQ(c.display, plain.display);
    // The richest ore has no step above it, so 16 stays as it is.
    cell(0, 6, 6).terrain = 16, cell(0, 6, 6).metal = 900;
    castearth(fx, 10, 0, 6, 6);
    EXPECT_EQ(cell(0, 6, 6).terrain, 16);
    cell(0, 7, 7).terrain = 20;
    castearth(fx, 10, 0, 7, 7);
    EXPECT_EQ(cell(0, 7, 7).terrain, 21);
    EXPECT_EQ(cell(0, 7, 7).metal, 600);
}

TEST_F(earthtest, FindingMetalMarksUnseenOre) {
    for (int r = 0; r < maprows; ++r)
        for (int c = 0; c < mapcols; ++c) cell(2, r, c).known[caster] = 'n';
    // Row 1 holds one cell for each state of knowledge. Unseen ore becomes 'm', 'g' and 'h' become
    // 'c' even without ore, and 'c' is not lowered.
    cell(2, 1, 1).terrain = 17;
    cell(2, 1, 2).known[caster] = 'g';
    cell(2, 1, 3).known[caster] = 'h';
    cell(2, 1, 4).terrain = 18, cell(2, 1, 4).known[caster] = 'c';
    cell(3, 1, 1).terrain = 17;
    // The target 0, 0 is not where the changes are looked for: the spell works across the level.
    castearth(fx, 6, 2, 0, 0);
    EXPECT_EQ(cell(2, 1, 1).known[caster], 'm');
    EXPECT_EQ(cell(2, 1, 2).known[caster], 'c');
    EXPECT_EQ(cell(2, 1, 3).known[caster], 'c');
    EXPECT_EQ(cell(2, 1, 4).known[caster], 'c');
    EXPECT_EQ(cell(2, 2, 2).known[caster], 'n');
    // The fixture lets everyone see every cell, so this one has to be hidden first. Spell 8 is
    // then cast on level 0 and still reaches ore on level 3.
    cell(3, 1, 1).known[caster] = 'n';
    castearth(fx, 8, 0, 0, 0);
    EXPECT_EQ(cell(3, 1, 1).known[caster], 'm');
}

TEST(earthreveal, TheRectangleAtTheMapsEdge) {
    gamestate gs;
    gs.viewcol = 5, gs.viewrow = 5;
    // With the view at 5, cell 10 starts at pixel 10 + 5 * 36 = 190 on the screen. The rectangle
    // starts 10 to its left and 25 above, at 180 and 165.
    revealrect r = earthrevealrect(gs, 10, 10, 3, 3, 9, 9);
    EXPECT_EQ(r.w, 56);
    EXPECT_EQ(r.h, 72);
    EXPECT_EQ(r.sx, 180);
    EXPECT_EQ(r.sy, 165);
    gs.viewcol = 0;
    // At column 0 there is no room for the left margin, so the rectangle starts at the window's
    // edge and its width shrinks from 56 to 44.
    r = earthrevealrect(gs, 0, 10, 2, 3, 0, 9);
    EXPECT_EQ(r.w, 44);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.sx, 10);
    EXPECT_EQ(r.sy, 165);
    // In a region that starts at cell 73, cell 74 lies 36 pixels in, which gives x = 36 - 10 = 26
    // and y = 36 - 25 = 11.
    r = earthrevealrect(gs, 74, 74, 2, 2, 73, 73);
    EXPECT_EQ(r.x, 26);
    EXPECT_EQ(r.h, 60);
    EXPECT_EQ(r.y, 11);
}

TEST_F(earthtest, WatchersGetEventsByWhatTheyKnow) {
    cell(0, 5, 5).terrain = 3;
    cell(0, 5, 5).known[watcher] = 'm';
    gs->eventstamp[watcher] = 7;
    castearth(fx, 1, 0, 5, 5);
    ASSERT_TRUE(gs->mapeventhead[watcher]);
    const mapevent& e = *gs->mapeventhead[watcher]->object;
    EXPECT_EQ(e.kind, 4);
    EXPECT_EQ(e.effect, 1);
    EXPECT_EQ(e.data[0], 1);
    EXPECT_EQ(e.terrainbefore, 3);
    // The event takes over the watcher's current stamp, set to 7 above so that it differs from a
    // cleared field.
    EXPECT_EQ(e.stamp, 7);
    EXPECT_FALSE(gs->mapeventhead[caster]);
    EXPECT_FALSE(gs->mapeventhead[computer]);
    // An unseen cell, a single human, or the option off: nothing.
    cell(0, 6, 6).known[watcher] = 'n';
    castearth(fx, 1, 0, 6, 6);
    gs->singlehuman = 1;
    castearth(fx, 1, 0, 5, 5);
    gs->singlehuman = 0, gs->showmoves = 0;
    castearth(fx, 1, 0, 5, 5);
    // The first event still stands alone in the list, so none of the three casts since has added
    // one.
    EXPECT_FALSE(gs->mapeventhead[watcher]->next);
}

}  // namespace

namespace {

// A 3 x 3 picture of one colour in place of the map's drawing.
std::unique_ptr<uint8_t[]> plainregion(gamestate&, int, int, int& w, int& h, int&, int&, int) {
    // A cell is 36 * 36 = 1296 pixels of a byte each. The trailing brackets clear the buffer,
    // which makes it one colour and the same in each run.
    return std::unique_ptr<uint8_t[]>(new uint8_t[size_t(w) * size_t(h) * 1296]());
}

TEST_F(earthtest, TheRevealDrawsTheGamesNumbersTheSameFromTheSameSeed) {
    magicseams.drawregion = plainregion;
    gs->viewcol = gs->viewrow = 0;
    int32_t after[2] = {};
    for (int run = 0; run < 2; ++run) {
        // The first run turned this wall into floor, so it is set again to give both runs the same
        // start.
        cell(0, 4, 4).terrain = 3;
        seedrandom(4242);
        castearth(fx, 1, 0, 4, 4);
        after[run] = randomseed;
    }
    // Shows that the cast really drew numbers; without it, two runs that drew nothing would also
    // match.
    EXPECT_NE(after[0], 4242);
    EXPECT_EQ(after[0], after[1]);
}

}  // namespace

namespace {

// A defeated human who has not yet been told (the flag still set) watches
// an earth spell as he watches a city's fall; once told, neither.
TEST_F(earthtest, ADefeatedHumanNotYetToldWatchesAsForACityChange) {
    struct row {
        uint8_t alive, toldeliminated;
        bool watches;
    };
    for (row r : {row{1, 0, true}, row{0, 1, true}, row{0, 0, false}}) {
        // Names the failing row as two digits: 10 is alive, 1 is beaten but not yet told, 0 is
        // beaten and told.
        SCOPED_TRACE(int(r.alive) * 10 + r.toldeliminated);
        gs->players[watcher].alive = r.alive;
        gs->players[watcher].toldeliminated = r.toldeliminated;
        cell(0, 5, 5).known[watcher] = 'c';
        // The spell's own test for a watcher and the general one for cell changes are asked in
        // turn and have to agree.
        EXPECT_EQ(spellview::earthwatcher(*gs, watcher), r.watches);
        EXPECT_EQ(watchescellchange(*gs, watcher, 0, 5, 5), r.watches);
    }
}

}  // namespace

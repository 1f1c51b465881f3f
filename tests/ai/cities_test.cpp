// Cities for a computer player: seizing, danger, holding a city just left
// and the front city.
#include <gtest/gtest.h>

#include "ai/cities.h"
#include "ai/reach.h"
#include "ai/zones.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Player 0 is a computer on open floor, rows and columns 2 to 30 of levels 0 to 2, with rock
// around it. The path grid is made last because it is marked from the terrain as it stands. Cities
// and units are then placed for either player, and the tests ask the city functions directly,
// without running a turn.
struct fixture : computerfixture {
    fixture() {
        restknowledge(*gs, 0);
        for (int l = 0; l < 3; ++l)
            for (int r = 2; r <= 30; ++r)
                for (int c = 2; c <= 30; ++c) setterrain(*gs, l, r, c, terrainfloor);
        makepaths(*gs);
    }
    // foundcity takes the owner from curplayer, so that is switched for the call and then set back
    // to player 0. The grid is marked again because the map has changed since it was made.
    city* cityof(int owner, int l, int r, int c) {
        gs->curplayer = int16_t(owner);
        city* made = foundcity(*gs, l, r, c);
        gs->curplayer = 0;
        markallpaths(*gs->paths, gs->map);
        return made;
    }
    // Every unit has the same design and starts idle, so a test's outcome turns on role, owner and
    // place.
    unitgroup* unit(int owner, int l, int r, int c, int32_t role = rolefield) {
        unitgroup* g = group(*gs, owner, l, r, c, 4, 14, 67);
        g->role = role;
        g->task = taskidle;
        return g;
    }
};

}  // namespace

TEST(AiCities, DangerFromAnUnbeatenEnemyNearFewOwnCells) {
    fixture f;
    city* c = f.cityof(0, 1, 10, 10);
    f.unit(1, 1, 14, 14);
    EXPECT_EQ(aicityindanger(*f.ai, *f.gs, *c), 1);  // no garrison: every enemy unbeaten
    f.unit(0, 1, 9, 9);
    f.unit(0, 1, 9, 11);
    EXPECT_EQ(aicityindanger(*f.ai, *f.gs, *c), 0);  // two own cells
    zoneof(*f.ai, 1, 10, 10).zonecode = 5;
    // These five and the one at row 14 make the six hostile cells.
    for (int k = 0; k < 5; ++k) f.unit(1, 1, 16, 12 + k);
    EXPECT_EQ(aicityindanger(*f.ai, *f.gs, *c), 1);  // contested: 2 + 3 < 6 hostile cells
}

TEST(AiCities, EmptyOwnCityWithAnEnemyNearHoldsTheGroup) {
    fixture f;
    f.cityof(0, 1, 10, 10);
    unitgroup* g = f.unit(0, 1, 10, 11);
    f.unit(1, 1, 12, 12);
    // Holding a city also raises both threat figures, so the test compares against their values
    // before the call.
    const int32_t threat = f.ai->threat[1], own = f.ai->ownthreat;
    EXPECT_EQ(aiholdcity(*f.ai, *f.gs, 1, 10, 10, *g, 1, 10, 11), 1);
    EXPECT_EQ(f.ai->threat[1], threat + 5);
    EXPECT_EQ(f.ai->ownthreat, own + 8);
    ASSERT_EQ(g->orderlength, 1);
    // Order 4 is a step one column back, from column 11 into the city at column 10.
    EXPECT_EQ(g->orderstring[0], '4');
    // An enemy four away is out of sight of a city the human does not see.
    fixture h;
    h.cityof(0, 1, 10, 10);
    unitgroup* k = h.unit(0, 1, 10, 11);
    h.unit(1, 1, 14, 14);
    EXPECT_EQ(aiholdcity(*h.ai, *h.gs, 1, 10, 10, *k, 1, 10, 11), 0);
}

TEST(AiCities, NoHoldAboveTenUnitsDiggingUnitsCountingEleven) {
    fixture f;
    f.cityof(0, 1, 10, 10);
    // This one group stands in the city and counts as eleven units, which is over the limit of ten
    // before g is added.
    unitgroup* engineer = group(*f.gs, 0, 1, 10, 10, 1, 22);
    engineer->role = roleworker;
    unitgroup* g = f.unit(0, 1, 10, 11);
    f.unit(1, 1, 12, 12);
    EXPECT_EQ(aiholdcity(*f.ai, *f.gs, 1, 10, 10, *g, 1, 10, 11), 0);
    EXPECT_EQ(g->orderlength, 0);
}

TEST(AiCities, SeizesEmptyCitiesButNeverGarrisonsItsOwnWithWorkersOrFieldArmies) {
    fixture f;
    f.cityof(0, 1, 12, 12);
    // Neither role may take orders to enter the player's own empty city two cells away.
    for (int32_t role : {int32_t(rolefield), int32_t(roleworker)}) {
        unitgroup* g = f.unit(0, 1, 10, 10, role);
        aiseizecities(*f.ai, *f.gs, *g);
        EXPECT_EQ(g->orderlength, 0) << role;
    }
    // An attacking group does go in, and becomes the city's garrison.
    unitgroup* g = f.unit(0, 1, 10, 10, roleattack);
    aiseizecities(*f.ai, *f.gs, *g);
    EXPECT_EQ(g->task, tasktakecity);
    EXPECT_EQ(g->role, rolegarrison);
    // A city of another straight below is never taken; one beside it is.
    fixture o;
    o.cityof(1, 2, 10, 10);
    unitgroup* w = o.unit(0, 1, 10, 10, roleworker);
    aiseizecities(*o.ai, *o.gs, *w);
    EXPECT_EQ(w->orderlength, 0);
    // Same level and two columns away: now the worker goes, and it keeps its role, unlike the
    // attacker above.
    o.cityof(1, 1, 10, 12);
    aiseizecities(*o.ai, *o.gs, *w);
    EXPECT_EQ(w->task, tasktakecity);
    EXPECT_EQ(w->role, roleworker);
}

TEST(AiCities, FrontCityKeptUntilMoreThanEightShipToIt) {
    fixture f;
    city* producer = f.cityof(0, 1, 5, 5);
    city* front = f.cityof(0, 1, 20, 20);
    for (int zr = 1; zr <= 15; ++zr)
        for (int zc = 1; zc <= 15; ++zc) f.ai->zones[1][zr][zc].landletter = 'v';
    // Zones are five cells wide and counted from 1, so row 20 lies in zone 5, next to the
    // contested zone 6, while the producer at row 5 is far off in zone 2.
    f.ai->zones[1][6][6].zonecode = 5;  // rows and columns 25-29: contested
    EXPECT_EQ(aichoosefrontcity(*f.ai, *f.gs, *producer), front);
    EXPECT_EQ(aichoosefrontcity(*f.ai, *f.gs, *producer), front);
    // Nine cities on level 0, at rows 3 to 27, all ship to the front city: one more than the eight
    // allowed.
    for (int k = 0; k < 9; ++k) {
        city* s = f.cityof(0, 0, 3 + 3 * k, 3);
        s->shipunits = 1, s->shipcol = 20, s->shiprow = 20, s->shiplevel = 1;
    }
    EXPECT_EQ(aichoosefrontcity(*f.ai, *f.gs, *producer), nullptr);
    EXPECT_EQ(f.ai->frontcity, nullptr);
}

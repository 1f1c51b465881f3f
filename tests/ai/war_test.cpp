// War planning: the enemy's centre, the rally city, the muster and the
// gathering at the rally cell.
#include <gtest/gtest.h>

#include "ai/war.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Checks how computer player 0 plans a war: where the enemy's centre lies, which city becomes the
// rally point, which cities muster and when the gathering starts or ends. The fixture lays one
// large floor on level 1 and builds the paths, so distance and city size decide rather than
// terrain. aiplanattack starts the muster and fills the target list; aigatherarmy then moves the
// mustered groups and can end the muster. The tests read the outcome from the aiplayer, the cities
// and the groups' orders.
struct fixture : computerfixture {
    fixture() {
        restknowledge(*gs, 0);
        for (int r = 2; r <= 60; ++r)
            for (int c = 2; c <= 60; ++c) setterrain(*gs, 1, r, c, terrainfloor);
        makepaths(*gs);
    }
    city* cityof(int owner, int r, int c, float people, bool garrison = false) {
        gs->curplayer = int16_t(owner);
        // The city goes to the current player, so curplayer is switched for the call and put back
        // to 0, the player under test.
        city* made = foundcity(*gs, 1, r, c);
        gs->curplayer = 0;
        made->population = people;
        if (garrison) group(*gs, owner, 1, r, c, 4, 14, 67)->role = rolegarrison;
        return made;
    }
    int targets() const {
        int n = 0;
        for (const aitarget* t = ai->targets.get(); t; t = t->next.get()) ++n;
        return n;
    }
};

}  // namespace

TEST(AiWar, EnemyCentreWeightedByPeople) {
    fixture f;
    f.cityof(1, 10, 10, 100);
    f.cityof(1, 30, 50, 300);
    int l, r, c;
    aienemycentre(*f.ai, f.gs->cityhead[1].get(), l, r, c);
    EXPECT_EQ(l, 1);
    // Row (10 * 100 + 30 * 300) / 400 = 25 and column (10 * 100 + 50 * 300) / 400 = 40.
    EXPECT_EQ(r, 25);
    EXPECT_EQ(c, 40);
    setterrain(*f.gs, 1, 25, 40, terrainrock);  // on stone: the first city
    aienemycentre(*f.ai, f.gs->cityhead[1].get(), l, r, c);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(c, 10);
}

TEST(AiWar, MusterNeedsABigCityNearAndListsTheFirstCityAlways) {
    for (float people : {40.0f, 41.0f}) {
        fixture f;
        f.cityof(0, 20, 20, 50, true);
        f.cityof(1, 20, 30, people);
        f.cityof(1, 20, 40, 20);  // small: never a target but the first
        aiplanattack(*f.ai, *f.gs, 1);
        // The limit is strict: 40 people are not enough for a muster, 41 are.
        EXPECT_EQ(f.ai->mustering, people > 40.0f ? 1 : 0) << people;
        EXPECT_EQ(f.ai->rallyrow, 20);
        EXPECT_EQ(f.ai->rallycol, 20);
        if (people > 40.0f) {
            EXPECT_EQ(f.targets(), 1);
            EXPECT_EQ(f.ai->targets->col, 30);
        }
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) ASSERT_EQ(f.gs->map[1][r][c].known[0], 99);
    }
}

TEST(AiWar, NoRallyCityWithoutAGarrison) {
    fixture f;
    // The same kind of city as in the test before but with no garrison group in it, which alone
    // rules it out as a rally city.
    f.cityof(0, 20, 20, 50);
    f.cityof(1, 20, 30, 100);
    aiplanattack(*f.ai, *f.gs, 1);
    EXPECT_EQ(f.ai->mustering, 0);
    EXPECT_EQ(f.ai->targets, nullptr);
}

TEST(AiWar, TenMusterCitiesAtMostNoneBelowTheAverage) {
    fixture f;
    f.cityof(0, 20, 20, 50, true);
    // Two rows of six cities with 60 to 71 people. With the cities of 50 and 1 the average is 837
    // / 14, about 59.8, so twelve cities qualify for ten places.
    for (int k = 0; k < 12; ++k) f.cityof(0, 40 + (k / 6) * 6, 4 + (k % 6) * 8, 60.0f + k);
    f.cityof(0, 56, 50, 1);  // below the average
    f.cityof(1, 20, 30, 100);
    aiplanattack(*f.ai, *f.gs, 1);
    ASSERT_EQ(f.ai->mustering, 1);
    int muster = 0;
    for (citynode* n = f.gs->cityhead[0].get(); n; n = n->next.get()) {
        const city& c = *n->object;
        if (c.aibuild != rolemuster) continue;
        ++muster;
        // The ten largest are taken, 62 to 71 people; the cities of 60 and 61 qualify but are left
        // out.
        EXPECT_GE(c.population, 62.0f);
        EXPECT_EQ(c.shipunits, 1);
        EXPECT_EQ(c.shiprow, 20);
        EXPECT_EQ(c.shipcol, 20);
    }
    EXPECT_EQ(muster, 10);
}

TEST(AiWar, RallyCellGathersFromTenUnitsAndEndsWithoutRoom) {
    fixture f;
    f.cityof(0, 20, 20, 50);
    f.ai->mustering = 1;
    for (int k = 0; k < 9; ++k) group(*f.gs, 0, 1, 20, 20, 4, 14, 67)->role = rolemuster;
    unitgroup* beside = group(*f.gs, 0, 1, 20, 21, 4, 14, 67);
    beside->role = rolemuster;
    aigatherarmy(*f.ai, *f.gs, 1, 20, 20);
    EXPECT_EQ(f.ai->mustering, 1);
    // Nine units on the rally cell are too few, so the group beside it gets no orders until the
    // tenth arrives.
    EXPECT_EQ(beside->orderlength, 0);
    group(*f.gs, 0, 1, 20, 20, 4, 14, 67)->role = rolemuster;
    aigatherarmy(*f.ai, *f.gs, 1, 20, 20);
    EXPECT_EQ(f.ai->mustering, 1);
    EXPECT_GT(beside->orderlength, 0);  // toward the first free cell, (19, 19)
    clearorders(*beside);
    // Every cell around taken by others: the muster ends.
    for (int r = 19; r <= 21; ++r)
        for (int c = 19; c <= 21; ++c)
            if (r != 20 || c != 20) group(*f.gs, 1, 1, r, c, 1);
    aigatherarmy(*f.ai, *f.gs, 1, 20, 20);
    EXPECT_EQ(f.ai->mustering, 0);
}

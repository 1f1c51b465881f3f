// The computer spell planner: creatures ordered for cities and the rally
// city, and the earth spells' conditions.
#include <gtest/gtest.h>

#include "ai/spellplan.h"
#include "aitesting.h"

using namespace aitest;

namespace {

struct fixture : computerfixture {
    player* pl;
    fixture() {
        pl = &gs->players[0];
        for (int r = 2; r <= 30; ++r)
            for (int c = 2; c <= 30; ++c) setterrain(*gs, 1, r, c, terrainfloor);
        for (int l = 0; l < zonelevels; ++l)
            for (int zr = 0; zr < zonerows; ++zr)
                for (int zc = 0; zc < zonecols; ++zc) {
                    ai->zones[l][zr][zc] = aizone{};
                    ai->zones[l][zr][zc].landletter = ai->zones[l][zr][zc].armyletter = 'v';
                }
        pl->researchrecord->levels[areamonsters] = 5;
        pl->magicpoints = 20000;
    }
    city* garrisoncity(int r, int c) {
        city* made = foundcity(*gs, 1, r, c);
        made->aibuild = int16_t(rolegarrison);
        made->aibyte = nosummon;
        made->newcity = 0;
        return made;
    }
};

}  // namespace

TEST(AiSpellPlan, CitiesGetTheBestCreatureAndPayAtOnceButNotBesideADigger) {
    fixture f;
    city* a = f.garrisoncity(10, 10);
    city* b = f.garrisoncity(20, 20);
    group(*f.gs, 0, 1, 20, 20, 1, 22);  // a digging unit fills the cell
    aicastspells(*f.ai, *f.gs);
    ASSERT_GT(int(a->aibyte), 80);
    EXPECT_LT(int(a->aibyte), 94);
    EXPECT_EQ(b->aibyte, nosummon);
    EXPECT_EQ(f.pl->magicpoints, 20000 - aiitem(*f.ai, a->aibyte).summoncost);
}

TEST(AiSpellPlan, MusterOnCreaturesOrdersUnpaidTheRallyCreatureFirst) {
    fixture f;
    city* rally = f.garrisoncity(10, 10);
    city* other = f.garrisoncity(20, 20);
    f.ai->mustering = 1;
    f.ai->rallylevel = 1, f.ai->rallyrow = 10, f.ai->rallycol = 10;
    for (int k = 0; k < 9; ++k) group(*f.gs, 0, 1, 10, 10, 4, 14);
    aicastspells(*f.ai, *f.gs);
    EXPECT_GT(int(rally->aibyte), 80);
    EXPECT_EQ(other->aibyte, nosummon);
    EXPECT_EQ(f.pl->magicpoints, 20000);
    // A tenth unit there: the planner goes on to the cities, and orders
    // without paying (the turn charges each creature of the muster).
    rally->aibyte = nosummon;
    group(*f.gs, 0, 1, 10, 10, 4, 14);
    aicastspells(*f.ai, *f.gs);
    EXPECT_GT(int(other->aibyte), 80);
    EXPECT_EQ(f.pl->magicpoints, 20000);
}

TEST(AiSpellPlan, FindMetalNeedsMoreThanFiveHundredUnexploredZones) {
    for (int unexplored : {500, 501}) {
        fixture f;
        f.pl->researchrecord->levels[areamonsters] = 0;
        f.pl->researchrecord->levels[areaearthmagic] = 4;
        f.pl->magicpoints = 6000;
        // 100 a level (none for the one-level search), one more on level 0.
        const int n = unexplored;
        for (int l = 0; l < zonelevels; ++l)
            for (int k = 0; k < 100 + (l == 0 && unexplored > 500); ++k)
                f.ai->zones[l][k / 15 + 1][k % 15 + 1].landletter = 'n';
        aicastspells(*f.ai, *f.gs);
        int left = 0;
        for (int l = 0; l < zonelevels; ++l)
            for (int zr = 1; zr <= 15; ++zr)
                for (int zc = 1; zc <= 15; ++zc) left += f.ai->zones[l][zr][zc].landletter == 'n';
        EXPECT_EQ(left, unexplored > 500 ? 0 : n) << unexplored;
    }
}

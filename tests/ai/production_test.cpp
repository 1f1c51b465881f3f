// The production choice: modes, presets, the worker, the design.
#include <gtest/gtest.h>

#include "ai/production.h"
#include "ai/zones.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Sets up one city of computer player 0, lets aichoosebuild() decide for it, and reads the choice
// back from the city's build fields. The city starts with 50 people, no metal and no summoning,
// and each test changes just what its case needs. A role written into aibuild beforehand steers
// the choice. Stocks exist twice, as the player's own and as the computer's working copies, and
// stocks() keeps the two equal at the start.
struct fixture {
    std::unique_ptr<gamestate> gs;
    aiplayer* ai;
    city* c;
    explicit fixture(int race = 1) {
        const int races[2] = {race, 3};
        gs = makegame(2, 1, races);
        ai = gs->ai[0].get();
        ai->temperament = 'w';
        gs->map[0][0][0].known[0] = 'c';  // zones entered: no explorers
        airesetzones(*ai);
        auto made = makeowned<city>();
        // The pointer is taken before the list becomes the owner; the city itself does not move,
        // so c stays valid as long as the game does.
        c = made.get();
        c->level = 1, c->row = 30, c->col = 30;
        c->population = 50.0f;
        c->productivity = 3;
        c->aibyte = nosummon;
        appendnode(gs->cityhead[0], gs->citytail[0], gs->citycursor[0], std::move(made));
        stocks(0, 0, 0);
    }
    void stocks(int b, int i, int m) {
        player& p = gs->players[0];
        ai->bronzestock = p.bronze = b;
        ai->ironstock = p.iron = i;
        ai->mithrilstock = p.mithril = m;
    }
    void weapons(int w) { gs->players[0].researchrecord->levels[areaweapons] = int16_t(w); }
};

}  // namespace

TEST(AiProduction, CostFactorByDifficulty) {
    const float expected[7] = {1.5f, 1.3f, 1.15f, 1.0f, 0.6f, 0.45f, 0.3f};
    for (int level = 0; level < 7; ++level) {
        fixture human(1), dwarf(7);
        human.gs->players[0].costlevel = float(level);
        dwarf.gs->players[0].costlevel = float(level);
        // Race 7 pays three quarters of what race 1 pays at the same level: 1.125 instead of 1.5
        // at level 0, 0.75 instead of 1.0 at level 3.
        EXPECT_FLOAT_EQ(aicostfactor(*human.ai), expected[level]);
        EXPECT_FLOAT_EQ(aicostfactor(*dwarf.ai), expected[level] * 0.75f);
    }
}

TEST(AiProduction, SmallCityBuildsNothing) {
    fixture f;
    f.c->population = 34.0f;
    // A cost left from an earlier choice, which must be cleared along with the role when nothing
    // is built.
    f.c->buildcost = 55;
    aichoosebuild(*f.ai, *f.gs, *f.c);
    EXPECT_EQ(f.c->buildcost, 0);
    EXPECT_EQ(f.c->aibuild, 0);
}

TEST(AiProduction, FirstCityWithoutGarrisonGuardsItself) {
    fixture f;
    f.stocks(300, 0, 0);
    aichoosebuild(*f.ai, *f.gs, *f.c);
    EXPECT_EQ(f.c->aibuild, rolegarrison);
    // With no group on its cell, the city puts its whole production into the garrison.
    EXPECT_EQ(f.c->shareproduction, 1.0f);
    EXPECT_GT(f.c->buildcost, 0);
}

TEST(AiProduction, WorkerCap) {
    fixture f;
    const struct {
        int cities;
        char temperament;
        int cap;
    } cases[] = {{3, 'w', 6}, {8, 'w', 24}, {20, 'w', 30}, {20, 'm', 8}, {3, 'm', 6}};
    // The cap is no fixed multiple of the cities: with 'w', 3, 8 and 20 cities give 6, 24 and 30.
    // With 'm' it is the same 6 for three cities but only 8 for twenty.
    for (auto k : cases) {
        f.ai->citiesfounded = int16_t(k.cities);
        f.ai->temperament = k.temperament;
        EXPECT_EQ(aiworkercap(*f.ai), k.cap) << k.cities << k.temperament;
    }
}

TEST(AiProduction, NoMetalFallsBackToTheClub) {
    fixture f;
    f.c->aibuild = int16_t(rolefield);
    f.weapons(0);
    aichoosebuild(*f.ai, *f.gs, *f.c);
    // Without metal or weapon research the choice ends at item 8 with an empty second slot, and
    // the fallback is counted.
    EXPECT_EQ(f.c->builditem1, 8);
    EXPECT_EQ(f.c->builditem2, 0);
    EXPECT_EQ(f.ai->fallbackbuilds, 1);
    EXPECT_EQ(f.c->buildbody, 1);
}

TEST(AiProduction, Explorer) {
    for (int w : {0, 1}) {
        fixture f;
        f.c->aibuild = int16_t(roleexplorer);
        f.c->aibyte = 0;
        f.weapons(w);
        aichoosebuild(*f.ai, *f.gs, *f.c);
        EXPECT_EQ(f.c->builditem1, 8);
        // One level of weapons adds item 67, yet the cost stays 10. An aibyte of 0 becomes 1 in
        // both cases.
        EXPECT_EQ(f.c->builditem2, w ? 67 : 0);
        EXPECT_EQ(f.c->buildcost, 10);
        EXPECT_EQ(f.c->aibyte, 1);
    }
    fixture f;  // a pending creature stays what it is
    f.c->aibuild = int16_t(roleexplorer);
    // Any value but 0 would do to tell it from the case above, where the choice overwrites the
    // byte.
    f.c->aibyte = 85;
    aichoosebuild(*f.ai, *f.gs, *f.c);
    EXPECT_EQ(f.c->aibyte, 85);
}

TEST(AiProduction, WorkerInAStronghold) {
    fixture f;
    f.c->population = 60.0f;
    f.stocks(1000, 0, 0);
    f.ai->stance = 'p';
    zoneof(*f.ai, 1, 30, 30).zonecode = 1;
    // A garrison is there already: G above the room.
    for (int i = 0; i < 3; ++i) group(*f.gs, 0, 1, 30, 30, 1, 8)->role = rolegarrison;
    aichoosebuild(*f.ai, *f.gs, *f.c);
    // Field or attack preset first, then the worker takes over.
    EXPECT_EQ(f.c->aibuild, roleworker);
    EXPECT_EQ(f.c->builditem1, 22);
    EXPECT_EQ(f.c->buildcost, 100);
    EXPECT_EQ(f.c->shareproduction, 1.0f);
}

TEST(AiProduction, LaterCitiesSeeTheLoweredStocks) {
    fixture f;
    // Ample metal and research let the choice take costly items, so that the drop in the stocks
    // can be measured.
    f.stocks(2000, 2000, 2000);
    f.weapons(5);
    f.gs->players[0].researchrecord->levels[areacaveliving] = 5;
    f.gs->players[0].researchrecord->levels[areaengines] = 5;
    f.c->aibuild = int16_t(rolefield);
    seedrandom(11);
    aichoosebuild(*f.ai, *f.gs, *f.c);
    const int32_t after = f.ai->bronzestock + f.ai->ironstock + f.ai->mithrilstock;
    EXPECT_LT(after, 6000);
    EXPECT_EQ(f.gs->players[0].bronze, 2000);  // only the copies are spent
    const itemstat* it = f.gs->itemtable.get();
    const float cf = aicostfactor(*f.ai);
    // The costs are added first and cut to a whole number once. At a factor of 1.5, costs of 5 and
    // 5 make 15, while cutting each one first would make 14. Slots holding 0 are empty and cost
    // nothing.
    const int spent = int(cf * float(it[f.c->builditem1].bronzecost +
                                     (f.c->builditem2 ? it[f.c->builditem2].bronzecost : 0) +
                                     (f.c->builditem3 ? it[f.c->builditem3].bronzecost : 0)));
    EXPECT_EQ(f.ai->bronzestock, 2000 - spent);
}

// Reactions on the march: enemies near a worker, its flight, the tunnel,
// the eye and banishing.
#include <gtest/gtest.h>

#include <string>

#include "ai/march.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Calls the reactions one by one for computer player 0 and checks orders, magic points and where
// groups end up. The fixture lays a wide floor on level 1 before it makes the paths, so that tests
// can place groups and cities freely. cityof() switches the current player while founding, because
// foundcity() takes the owner from there, and then switches back to 0.
struct fixture {
    std::unique_ptr<gamestate> gs;
    aiplayer* ai;
    explicit fixture(int players = 3) {
        const int races[3] = {1, 3, 4};
        gs = makegame(players, 1, races);
        gs->curplayer = 0;
        ai = gs->ai[0].get();
        restknowledge(*gs, 0);
        for (int r = 2; r <= 60; ++r)
            for (int c = 2; c <= 60; ++c) setterrain(*gs, 1, r, c, terrainfloor);
        makepaths(*gs);
    }
    city* cityof(int owner, int r, int c, float people) {
        gs->curplayer = int16_t(owner);
        city* made = foundcity(*gs, 1, r, c);
        gs->curplayer = 0;
        made->population = people;
        return made;
    }
};

std::string ordersof(const unitgroup& g) {
    return g.orderstring ? std::string(g.orderstring.get(), g.orderlength) : std::string();
}

}  // namespace

TEST(AiMarch, EnemyNearOnlyAsAFirstGroupWithinFiveOnTheLevel) {
    fixture f;
    group(*f.gs, 1, 1, 10, 16, 4, 14);  // six away
    group(*f.gs, 1, 2, 10, 12, 4, 14);  // another level
    EXPECT_EQ(aienemynear(*f.ai, 1, 10, 10), 0);
    group(*f.gs, 1, 1, 10, 13, 4, 14);
    // The newest group comes first on its cell, so placing the own group second hides the enemy at
    // (10, 13) from the search.
    group(*f.gs, 0, 1, 10, 13, 1);  // the player's own group comes first
    EXPECT_EQ(aienemynear(*f.ai, 1, 10, 10), 0);
    group(*f.gs, 1, 1, 12, 12, 4, 14);
    EXPECT_EQ(aienemynear(*f.ai, 1, 10, 10), 1);
}

TEST(AiMarch, WorkerFleesToACellClearOfTheEnemy) {
    fixture f;
    unitgroup* w = group(*f.gs, 0, 1, 10, 10, 1, 22);
    w->role = roleworker;
    setorders(*w, "666", 3);
    group(*f.gs, 1, 1, 10, 14, 4, 14, 67);
    // With 0 as the last argument the worker stays on its old orders; with 3 it gets new ones.
    EXPECT_EQ(aifleeenemy(*f.ai, *f.gs, *w, 0), 0);
    EXPECT_EQ(ordersof(*w), "666");
    ASSERT_EQ(aifleeenemy(*f.ai, *f.gs, *w, 3), 1);
    int r = w->row, c = w->col;
    // Walks the orders as keypad digits: '7' gives 6 / 3 - 1 = 1 row up and 6 % 3 - 1 = -1 column,
    // '6' one column right.
    for (char k : ordersof(*w)) {
        r -= (k - '1') / 3 - 1;
        c += (k - '1') % 3 - 1;
    }
    EXPECT_GT(std::max(std::abs(r - 10), std::abs(c - 14)), 3);
    // The flight must leave no step counts behind in what the player knows of the level.
    for (int y = 0; y < maprows; ++y)
        for (int x = 0; x < mapcols; ++x) ASSERT_EQ(f.gs->map[1][y][x].known[0], 99);
}

TEST(AiMarch, TunnelAndEyeChargeTheComputersOwnPrices) {
    fixture f;
    player& pl = f.gs->players[0];
    pl.magicpoints = 6000;
    setterrain(*f.gs, 1, 30, 61, terrainrock);
    aitunnel(*f.ai, *f.gs, 1, 30, 61);
    EXPECT_EQ(f.gs->map[1][30][61].terrain, terrainfloor);
    EXPECT_EQ(pl.magicpoints, 5850);
    unitgroup* d = group(*f.gs, 1, 1, 20, 20, 4, 14);
    d->firstmember->hp = 301;
    aicasteye(*f.ai, *f.gs, 1, 20, 20);
    EXPECT_EQ(pl.magicpoints, 850);
    // An odd 301 hit points become 150, half with the fraction dropped. The eye costs 5000, the
    // tunnel before it 150.
    EXPECT_EQ(d->firstmember->hp, 150);
}

TEST(AiMarch, BanishSparesSmallCitiesAndLandsAwayFromOwnCities) {
    fixture f;
    f.cityof(1, 20, 20, 99);
    group(*f.gs, 1, 1, 20, 20, 4, 14);
    f.cityof(2, 40, 40, 50);
    player& pl = f.gs->players[0];
    pl.magicpoints = 9000;
    aibanish(*f.ai, *f.gs, 1, 20, 20);
    EXPECT_EQ(pl.magicpoints, 9000);
    // 100 people are enough to banish, so now it is the own city at (45, 45) that prevents it:
    // even (39, 39) lies only 6 away.
    f.gs->cityhead[1]->object->population = 100;
    f.cityof(0, 45, 45, 50);  // within 10 of every cell around player 2's city
    aibanish(*f.ai, *f.gs, 1, 20, 20);
    EXPECT_EQ(pl.magicpoints, 9000);
    EXPECT_TRUE(f.gs->map[1][20][20].grouplist);
    fixture g;
    g.cityof(1, 20, 20, 150);
    group(*g.gs, 1, 1, 20, 20, 4, 14);
    g.cityof(2, 40, 40, 50);
    g.gs->players[0].magicpoints = 9000;
    aibanish(*g.ai, *g.gs, 1, 20, 20);
    EXPECT_EQ(g.gs->players[0].magicpoints, 4000);
    EXPECT_FALSE(g.gs->map[1][20][20].grouplist);
    // The group lands on the upper left neighbour of player 2's city, for 5000 points.
    EXPECT_TRUE(g.gs->map[1][39][39].grouplist);
}

TEST(AiMarch, BanishBetweenTwoPlayersGivesUpAfterFortyOneDraws) {
    fixture f(2);
    f.cityof(1, 20, 20, 150);
    group(*f.gs, 1, 1, 20, 20, 4, 14);
    seedrandom(5);
    // Replays 41 draws to learn the state they leave. With no third player to send the group to,
    // the spell must stop at exactly that state.
    for (int i = 0; i < 41; ++i) randomint(2);
    const int32_t after = randomseed;
    seedrandom(5);
    aibanish(*f.ai, *f.gs, 1, 20, 20);
    EXPECT_EQ(randomseed, after);
    EXPECT_TRUE(f.gs->map[1][20][20].grouplist);
}

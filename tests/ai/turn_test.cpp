// The computer player's turn inside the start of turn: when builds are
// chosen, the army shares, the phase counters, new paths that give up the
// work under way, and whole rounds that replay exactly.
#include <gtest/gtest.h>

#include <cstring>

#include "ai/turn.h"
#include "aigame.h"
#include "aitesting.h"
#include "rules/cellunits.h"
#include "rules/orders.h"

using namespace aitest;

TEST(AiTurn, WhenCitiesChooseABuild) {
    auto gs = makegame(2, 1);
    aiplayer& ai = *gs->ai[0];
    const struct {
        int turn;
        char stance;
        int extra;
        bool chooses;
    } cases[] = {{1, 'p', 1, false}, {3, 'n', 0, false}, {3, 'p', 0, true},
                 {3, 'n', 1, true},  {6, 'n', 0, true}};
    for (auto k : cases) {
        gs->turn = k.turn;
        ai.stance = k.stance;
        gs->extracities = uint8_t(k.extra);
        EXPECT_EQ(aichoosesbuildnow(ai, *gs), k.chooses) << k.turn << k.stance << k.extra;
    }
}

TEST(AiTurn, ArmySharesWithoutUnitsAreZero) {
    auto gs = makegame(3, 2);
    setterrain(*gs, 0, 5, 5, 1);
    group(*gs, 1, 0, 5, 5, 1);
    group(*gs, 1, 0, 5, 5, 1);
    setterrain(*gs, 0, 6, 6, terraincity);
    group(*gs, 1, 0, 6, 6, 1);
    aiarmyshares(*gs->ai[0], *gs);
    EXPECT_EQ(gs->ai[0]->armyshare[0], 0.0f);
    EXPECT_FLOAT_EQ(gs->ai[0]->armyshare[1], 2.0f / 3.0f);
}

TEST(AiTurn, MusterAndMarchRunOut) {
    auto gs = makegame(2, 1);
    aiplayer& ai = *gs->ai[0];
    ai.mustering = 1;
    int turns = 0;
    while (ai.mustering && turns < 100) {
        ++turns;
        aiafterbuilds(*gs, 0, ai);
    }
    EXPECT_EQ(turns, 26);
    ai.marching = 1;
    turns = 0;
    while (ai.marching && turns < 100) {
        ++turns;
        aiafterbuilds(*gs, 0, ai);
    }
    EXPECT_EQ(turns, 36);
}

TEST(AiTurn, GarrisonAndWorkerCitiesProduceOnly) {
    auto gs = makegame(2, 1);
    aiplayer& ai = *gs->ai[0];
    gs->curplayer = 0;
    city* c = foundcity(*gs, 0, 10, 10);
    c->aibuild = int16_t(rolegarrison);
    c->aibyte = nosummon;
    aiafterbuilds(*gs, 0, ai);
    EXPECT_EQ(c->shareproduction, 1.0f);
    EXPECT_EQ(c->shareresearch, 0.0f);
    c->aibuild = int16_t(rolefield);
    aiafterbuilds(*gs, 0, ai);
    EXPECT_EQ(c->shareproduction, gs->players[0].shareproduction);
}

TEST(AiTurn, CreatureComesForthInTheCity) {
    auto gs = makegame(2, 1);
    aiplayer& ai = *gs->ai[0];
    gs->curplayer = 0;
    city* c = foundcity(*gs, 0, 10, 10);
    c->aibuild = 0;
    c->aibyte = 85;
    const int before = countgroups(*gs, 0);
    aiafterbuilds(*gs, 0, ai);
    EXPECT_EQ(countgroups(*gs, 0), before + 1);
    EXPECT_EQ(gs->grouptail[0]->object->role, rolegarrison);
    EXPECT_EQ(gs->grouptail[0]->object->firstmember->body, 85);
    EXPECT_EQ(c->aibyte, nosummon);
}

TEST(AiTurn, WholeRoundsReplayExactly) {
    uint64_t first[12] = {};
    for (int run = 0; run < 2; ++run) {
        auto gs = aigame::newgame(5, 4, 4242);
        for (int round = 0; round < 12; ++round) {
            aigame::playround(*gs);
            EXPECT_EQ(aigame::checkround(*gs), "") << round;
            const uint64_t d = aigame::digest(*gs);
            if (run == 0) {
                first[round] = d;
            } else {
                EXPECT_EQ(d, first[round]) << round;
            }
        }
        int units = 0;
        for (int p = 0; p < 4; ++p)
            for (groupnode* n = gs->grouphead[p].get(); n; n = n->next.get()) units += countmembers(*n->object);
        EXPECT_GT(units, 0);
    }
}

// A worker one call from finishing a dig, beside another player's mine,
// is sent to a city site past a cell where another engineer stands: its new
// path gives the dig up, so it walks on past and never stops there.
TEST(AiTurn, ANewPathGivesUpTheDigUnderWay) {
    computerfixture f;
    gamestate& gs = *f.gs;
    restknowledge(gs, 0);
    f.ai->bronzedivisor = f.ai->irondivisor = f.ai->mithrildivisor = f.ai->fooddivisor = 1.0f;
    gs.players[0].iron = gs.players[0].mithril = 0;
    // A corridor east of the worker opens on a room.
    for (int c = 19; c <= 23; ++c) setterrain(gs, 4, 40, c, terrainfloor);
    for (int r = 37; r <= 43; ++r)
        for (int c = 24; c <= 30; ++c) setterrain(gs, 4, r, c, terrainfloor);
    setterrain(gs, 4, 39, 18, 917);
    gs.map[4][39][18].owner = 1;
    makepaths(gs);
    unitgroup* other = group(gs, 0, 4, 40, 20, 1, 22);
    other->role = roleworker;
    unitgroup* w = group(gs, 0, 4, 40, 19, 1, 22);
    w->role = roleworker;
    w->task = taskdigging2;
    setorders(*w, "x4", 2);
    w->work = 1;
    w->moves = 10;
    for (groupmember* m = w->firstmember.get(); m; m = m->next.get()) m->moves = 10;
    aigroupturn(gs, 0, *f.ai, *w, 50);
    ASSERT_EQ(w->task, taskcitysite);
    EXPECT_EQ(w->work, 'c');
    gs.selgroup = w;
    runorders(gs);
    EXPECT_LE(countcellunits(gs, 4, 40, 20), cellcapacity);
    EXPECT_GT(w->col, 20);
}

namespace {

// Computer 0 with a garrison city at (1, 10, 10) and the monsters level
// given; its zones counted, so that nothing holds its creatures back.
struct spellfixture : computerfixture {
    player& pl;
    city* home;
    explicit spellfixture(int monsters) : pl(gs->players[0]) {
        for (int r = 2; r <= 30; ++r)
            for (int c = 2; c <= 30; ++c) setterrain(*gs, 1, r, c, terrainfloor);
        for (int l = 0; l < zonelevels; ++l)
            for (int zr = 0; zr < zonerows; ++zr)
                for (int zc = 0; zc < zonecols; ++zc) ai->zones[l][zr][zc].landletter = 'v';
        pl.researchrecord->levels[areamonsters] = int16_t(monsters);
        home = garrison(10, 10);
    }
    city* garrison(int r, int c) {
        city* made = foundcity(*gs, 1, r, c);
        made->aibuild = int16_t(rolegarrison);
        made->aibyte = nosummon;
        made->newcity = 0;
        return made;
    }
    // The cheapest creature the monsters level allows.
    int32_t cheapest(int monsters) const {
        int32_t least = 0;
        for (int item = 81; item <= 93; ++item) {
            const itemstat& s = aiitem(*ai, item);
            if (s.researchlevel <= monsters && (least == 0 || s.summoncost < least)) least = s.summoncost;
        }
        return least;
    }
};

}  // namespace

// The spell planner is asked at every earth magic level; 1000 points are
// held back from it only while earth magic is above 0.
TEST(AiTurn, SpellsAtEveryEarthLevelPointsHeldBackAboveZero) {
    for (int earth : {0, 1}) {
        spellfixture f(1);
        f.pl.researchrecord->levels[areaearthmagic] = int16_t(earth);
        const int32_t start = 1000 + f.cheapest(1);
        f.pl.magicpoints = start;
        const int before = countgroups(*f.gs, 0);
        aiafterbuilds(*f.gs, 0, *f.ai);
        const mapcell& cell = f.gs->map[1][10][10];
        if (earth == 0) {
            ASSERT_EQ(countgroups(*f.gs, 0), before + 1);
            const int body = cell.grouplist->group->firstmember->body;
            EXPECT_EQ(f.pl.magicpoints, start - aiitem(*f.ai, body).summoncost);
        } else {
            // The planner saw only the cheapest creature's cost: not enough.
            EXPECT_EQ(countgroups(*f.gs, 0), before);
            EXPECT_EQ(f.pl.magicpoints, start);
        }
    }
}

// While the army musters on creatures, a city's creatures are paid once:
// by the turn, for each creature it brings forth.
TEST(AiTurn, MusterCreaturesArePaidOnce) {
    spellfixture f(5);
    f.ai->mustering = 1;
    f.ai->rallylevel = 1, f.ai->rallyrow = 20, f.ai->rallycol = 20;
    f.garrison(20, 20);
    for (int k = 0; k < 10; ++k) group(*f.gs, 0, 1, 20, 20, 4, 14);  // the rally city is full
    f.pl.magicpoints = 20000;
    aiafterbuilds(*f.gs, 0, *f.ai);
    int made = 0, body = 0;
    for (const cellnode* n = f.gs->map[1][10][10].grouplist.get(); n; n = n->next.get())
        for (const groupmember* m = n->group->firstmember.get(); m; m = m->next.get()) ++made, body = m->body;
    ASSERT_GT(made, 0);
    EXPECT_EQ(f.pl.magicpoints, 20000 - made * aiitem(*f.ai, body).summoncost);
}

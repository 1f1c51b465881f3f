// The computer player's own earth spells: holes between levels and the
// stone around its large cities.
#include <gtest/gtest.h>

#include "ai/holes.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Runs the computer's digging spells on hand-made zones, then checks the terrain they change and
// the magic points they cost. The fixture gives player 0 earth magic 2 and resets every zone to
// letter 'v', so that only the zone set by front() stands out, with the zones right above and
// below it marked as well. count() then tells how many cells of a level carry a given terrain.
struct fixture {
    std::unique_ptr<gamestate> gs;
    aiplayer* ai;
    player* pl;
    fixture() {
        gs = makegame(2, 1);
        gs->curplayer = 0;
        ai = gs->ai[0].get();
        pl = &gs->players[0];
        pl->researchrecord->levels[areaearthmagic] = 2;
        for (int l = 0; l < zonelevels; ++l)
            for (int zr = 0; zr < zonerows; ++zr)
                for (int zc = 0; zc < zonecols; ++zc) {
                    aizone& z = ai->zones[l][zr][zc];
                    z = aizone{};
                    z.landletter = 'v';
                }
    }
    // Zone (l, 3, 3) held and raided lately, enemy ground above and below.
    void front(int l) {
        aizone& z = ai->zones[l][3][3];
        z.landletter = 'm';
        z.zonecode = 1;
        z.ownstrength = 10;
        for (int o : {l - 1, l + 1})
            if (o >= 0 && o < zonelevels) ai->zones[o][3][3].zonecode = 12;
    }
    int count(int l, int16_t code) const {
        int n = 0;
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) n += gs->map[l][r][c].terrain == code;
        return n;
    }
};

}  // namespace

// A hole costs 600 points. With 599 the expected count is 599 / 600 = 0 and all 599 stay; with 600
// it is 1 and nothing is left. Digging also turns the zone's letter from 'm' to 'c'.
TEST(AiHoles, SixHundredPointsDigOneHole) {
    for (int points : {599, 600}) {
        fixture f;
        f.front(2);
        f.pl->magicpoints = points;
        seedrandom(3);
        aiholespells(*f.ai, *f.gs);
        const int holes = f.count(2, terrainholeup) + f.count(2, terrainholedown);
        EXPECT_EQ(holes, points / 600) << points;
        EXPECT_EQ(f.pl->magicpoints, points % 600) << points;
        if (holes) {
            EXPECT_EQ(f.ai->zones[2][3][3].landletter, 'c');
        }
    }
}

TEST(AiHoles, TopLevelDigsOnlyDownAndDrawsNothing) {
    fixture f;
    f.front(0);
    f.pl->magicpoints = 5000;
    // The sequence is read one number ahead and then rewound, so the comparison after the call
    // fails if the spell draws.
    seedrandom(7);
    const int32_t next = randomint(1000);
    seedrandom(7);
    aiholespells(*f.ai, *f.gs);
    EXPECT_EQ(f.count(0, terrainholedown), 1);
    EXPECT_EQ(f.count(0, terrainholeup), 0);
    EXPECT_EQ(f.count(1, terrainholeup), 1);
    EXPECT_EQ(randomint(1000), next);
    // The window's first cell (rows 10-19, columns 10-19) took it.
    EXPECT_EQ(f.gs->map[0][10][10].terrain, terrainholedown);
}

TEST(AiHoles, BottomLevelNeverDigsDownAndHolesStayOffFarmlandAndOre) {
    fixture f;
    f.front(4);
    f.pl->magicpoints = 5000;
    for (int c = 10; c <= 19; ++c) setterrain(*f.gs, 4, 10, c, 13);
    for (int c = 10; c <= 19; ++c) setterrain(*f.gs, 3, 11, c, 15);
    // Digging changes the letter, so it is set back to 'm' before each call. Twenty calls must
    // still leave a single hole, though 5000 points would pay for eight.
    for (int i = 0; i < 20; ++i) {
        f.ai->zones[4][3][3].landletter = 'm';
        aiholespells(*f.ai, *f.gs);
    }
    EXPECT_EQ(f.count(4, terrainholedown), 0);
    ASSERT_EQ(f.count(4, terrainholeup), 1);
    // Row 10 is barred on level 4 and row 11 on level 3, so row 12 is the first where both ends
    // fit.
    EXPECT_EQ(f.gs->map[4][12][10].terrain, terrainholeup);
    EXPECT_EQ(f.gs->map[3][12][10].terrain, terrainholedown);
}

TEST(AiHoles, WindowWithAHoleUpMayStillGetAHoleDown) {
    fixture f;
    f.front(2);
    setterrain(*f.gs, 2, 19, 19, terrainholeup);  // the window's last cell
    f.pl->magicpoints = 5000;
    aiholespells(*f.ai, *f.gs);
    EXPECT_EQ(f.count(2, terrainholeup), 1);
    EXPECT_EQ(f.count(2, terrainholedown), 1);
    EXPECT_EQ(f.pl->magicpoints, 4400);
}

TEST(AiHoles, StoneOpenedAroundCitiesAboveTwoHundred) {
    for (float people : {200.0f, 200.5f}) {
        fixture f;
        city* c = foundcity(*f.gs, 1, 0, 0);  // a corner: four cells examined
        c->population = people;
        f.pl->magicpoints = 650;
        // Finds a seed whose first randomint(5) is 0, then sets it again so that the spell meets
        // that same draw.
        for (int s = 1; s < 200; ++s) {
            seedrandom(s);
            if (randomint(5) == 0) {
                seedrandom(s);
                break;
            }
        }
        aiearthspells(*f.ai, *f.gs);
        const int opened = (f.gs->map[1][0][1].terrain != 0) + (f.gs->map[1][1][0].terrain != 0) +
                           (f.gs->map[1][1][1].terrain != 0);
        // The limit is strict and compared with its fraction: 200.0 opens nothing, 200.5 opens all
        // three neighbours for 600 points in all.
        EXPECT_EQ(opened, people > 200.0f ? 3 : 0) << people;
        EXPECT_EQ(f.pl->magicpoints, people > 200.0f ? 50 : 650);
    }
}

// Reach maps on small fixtures, the dig route and the strike test.
#include <gtest/gtest.h>

#include <random>

#include "ai/reach.h"
#include "rules/knowledge.h"
#include "aigame.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Builds step maps on small caves and compares single cells, or whole maps, with counts worked out
// by hand or by a slower method. The maps live in player 0's known bytes, which at() reads and
// writes: a builder fills them with step counts, a goal byte stays, and aiwipe() sets the rest
// back to reachblocked. Since all builders share these bytes, a test has to wipe between maps and
// copy what it wants to keep before the next one is built.
struct fixture {
    std::unique_ptr<gamestate> gs = makegame(3, 2);
    // Must stay below gs: members are initialised in the order they are declared, and this
    // reference reaches into the game.
    aiplayer& ai = *gs->ai[0];
    uint8_t& at(int l, int r, int c) { return gs->map[l][r][c].known[0]; }
    void floor(int l, int r0, int r1, int c0, int c1) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) setterrain(*gs, l, r, c, 1);
    }
};

}  // namespace

TEST(AiReach, NoMovesReachesOnlyTheStart) {
    fixture f;
    f.floor(2, 10, 20, 10, 20);
    unitgroup* g = group(*f.gs, 0, 2, 15, 15, 1, 8);
    f.at(2, 15, 16) = 'm';
    // With no moves the start still gets its 0, but the neighbour keeps the 'm' it held.
    aigroupreach(f.ai, *g, 0);
    EXPECT_EQ(f.at(2, 15, 15), 0);
    EXPECT_EQ(f.at(2, 15, 16), 'm');
}

TEST(AiReach, PointReachStepsAndHoles) {
    fixture f;
    f.floor(2, 10, 20, 10, 20);
    f.floor(3, 10, 20, 10, 20);
    setterrain(*f.gs, 2, 12, 15, 24);  // a hole down two steps away
    f.at(2, 16, 16) = reachgoal;
    aipointreach(f.ai, 2, 10 + 4, 15, 6);
    EXPECT_EQ(f.at(2, 14, 15), 0);
    EXPECT_EQ(f.at(2, 13, 15), 1);
    // The count is the larger of the row and column distance, since a diagonal step costs the same
    // as a straight one.
    EXPECT_EQ(f.at(2, 14, 18), 3);
    EXPECT_EQ(f.at(2, 12, 15), 2);
    EXPECT_EQ(f.at(3, 12, 15), 3);  // reached at wave 1: the other end gets 1 + 2
    EXPECT_EQ(f.at(3, 11, 15), 4);
    // The goal lies only two steps from the start, yet neither the waves nor the wipe below
    // replace its byte.
    EXPECT_EQ(f.at(2, 16, 16), reachgoal);
    EXPECT_EQ(f.at(2, 14, 9), reachblocked);  // rock inside the window
    aiwipe(f.ai, 1, 3, 8, 20, 9, 21);
    EXPECT_EQ(f.at(2, 13, 15), reachblocked);
    EXPECT_EQ(f.at(2, 16, 16), reachgoal);
}

// A point map kept aside runs its waves on bit rows. Whatever the cave, it
// reaches the cells the whole map gives a step count within its radius:
// holes both ways, some without their other end, goals, walls, and step
// counts left around the window.
TEST(AiReach, AMapKeptAsideReachesWhatTheWholeMapReaches) {
    constexpr int L = 2, R = 22, C = 22, radius = 10;
    for (uint32_t trial = 0; trial < 30; ++trial) {
        fixture f;
        // Seeding with the trial number lets a failing trial be played again on its own.
        std::mt19937 draw(trial);
        auto pick = [&](int n) { return int(draw() % uint32_t(n)); };
        for (int l = 1; l <= 3; ++l)
            for (int r = 8; r <= 36; ++r)
                for (int c = 8; c <= 36; ++c) setterrain(*f.gs, l, r, c, pick(10) < 7 ? terrainfloor : terrainrock);
        for (int k = 0; k < 40; ++k) {
            const int l = 1 + pick(2), r = 10 + pick(25), c = 10 + pick(25);
            setterrain(*f.gs, l, r, c, terrainholedown);
            // About one hole in four gets no other end, so the maps also have to agree on holes
            // that lead onto plain floor or into rock.
            if (pick(4) > 0) setterrain(*f.gs, l + 1, r, c, terrainholeup);
            const int u = 2 + pick(2), y = 10 + pick(25), x = 10 + pick(25);
            setterrain(*f.gs, u, y, x, terrainholeup);
        }
        // The random holes and rock may have covered the start, so it is made floor last.
        setterrain(*f.gs, L, R, C, terrainfloor);
        aiwipe(f.ai, 0, 4, 0, 74, 0, 74);
        for (int k = 0; k < 6; ++k) aisetknown(f.ai, 1 + pick(3), 12 + pick(21), 12 + pick(21), reachgoal);
        // Step counts just outside the window, which start waves of their
        // own (into the window only once the waves have come to its edge).
        for (int k = 0; k < 12; ++k) {
            // The window spans rows 12 to 32, so these counts go into row 11 or 33. Two out of
            // three are 9, the last count that can still spread within a radius of 10; the others
            // are 0 to 9.
            const int side = R + (pick(2) ? radius + 1 : -radius - 1);
            const int v = pick(3) ? radius - 1 : pick(radius);
            aisetknown(f.ai, 1 + pick(3), side, C - radius + pick(2 * radius), uint8_t(v));
        }
        ASSERT_TRUE(aipointreachaside(f.ai, L, R, C, radius)) << trial;
        bool aside[maplevels][maprows][mapcols] = {};
        // Copied out before the whole map is built. The area compared reaches past the window, so
        // a cell wrongly reached outside it shows up too.
        for (int l = 1; l <= 3; ++l)
            for (int r = 5; r <= 40; ++r)
                for (int c = 5; c <= 40; ++c) aside[l][r][c] = aireachedaside(f.ai, l, r, c);
        aipointreach(f.ai, L, R, C, radius);
        int differ = 0;
        for (int l = 1; l <= 3; ++l)
            for (int r = 5; r <= 40; ++r)
                for (int c = 5; c <= 40; ++c) differ += aside[l][r][c] != (f.at(l, r, c) <= radius);
        EXPECT_EQ(differ, 0) << trial;
    }
}

TEST(AiReach, EnclosedDistanceMap) {
    fixture f;
    f.floor(0, 5, 6, 5, 6);
    f.floor(4, 30, 40, 30, 40);
    aidistancemap(f.ai, 0, 5, 5);
    EXPECT_EQ(f.at(0, 5, 5), 0);
    EXPECT_EQ(f.at(0, 6, 6), 1);
    // Floor that the waves cannot come to reads worldopen, while rock reads worldblocked, so the
    // two stay distinguishable.
    EXPECT_EQ(f.at(4, 35, 35), worldopen);
    EXPECT_EQ(f.at(1, 35, 35), worldblocked);
}

TEST(AiReach, StoneCostsByCaveLiving) {
    // The cost is 5 - (k + 1) / 2 in whole numbers: level 2 gives 5 - 1 = 4, level 5 gives 5 - 3 =
    // 2. A floor step costs 1 at any level.
    const int expected[6] = {5, 4, 4, 3, 3, 2};
    for (int k = 0; k < 6; ++k) {
        fixture f;
        f.gs->players[0].researchrecord->levels[areacaveliving] = int16_t(k);
        setterrain(*f.gs, 1, 20, 20, 1);
        setterrain(*f.gs, 1, 20, 21, 1);
        aidigmap(f.ai, 1, 20, 20);
        EXPECT_EQ(f.at(1, 20, 21), 1);
        EXPECT_EQ(f.at(1, 19, 19), expected[k]) << k;
    }
}

TEST(AiReach, DigRouteWalksDownTheMap) {
    fixture f;
    setterrain(*f.gs, 1, 20, 20, 1);
    // The map starts at the destination, so the route from the group leads towards lower counts.
    aidigmap(f.ai, 1, 20, 20);
    unitgroup* g = group(*f.gs, 0, 1, 23, 23, 1, 22);
    aidigroute(f.ai, *g, 20, 20);
    ASSERT_EQ(g->orderlength, 6);
    // Each step takes two characters, 'x' and a keypad digit: three steps up and left bring (23,
    // 23) to (20, 20).
    EXPECT_STREQ(g->orderstring.get(), "x7x7x7");
    // Far away: at most 26 steps.
    unitgroup* far = group(*f.gs, 0, 1, 50, 50, 1, 22);
    aidigroute(f.ai, *far, 20, 20);
    // The way is 30 diagonal steps long, so the limit of 26 steps, 52 characters, cuts it short.
    // An odd length would mean an 'x' without its direction.
    EXPECT_LE(far->orderlength, 52);
    EXPECT_EQ(far->orderlength % 2, 0);
}

TEST(AiReach, StrongDefendersBlockTheWave) {
    fixture f;
    f.floor(2, 10, 20, 10, 20);
    unitgroup* g = group(*f.gs, 0, 2, 15, 15, 1, 8);
    for (int i = 0; i < 8; ++i) group(*f.gs, 1, 2, 15, 17, 2, 14, 67);
    for (int mode : {0, 1, 2}) {
        f.ai.reachmode = uint8_t(mode);
        aigroupreach(f.ai, *g, 4);
        EXPECT_EQ(f.at(2, 15, 17), reachblocked) << mode;
        // The detour over (14, 16) and (14, 17) takes three steps, as many as the straight way
        // through the defenders would.
        EXPECT_EQ(f.at(2, 15, 18), 3) << mode;  // around them
        // Without this the next mode would start on the counts of the last one.
        aiwipe(f.ai, 1, 3, 10, 20, 10, 20);
    }
}

TEST(AiReach, WorthStriking) {
    fixture f;
    f.floor(2, 10, 20, 10, 20);
    EXPECT_EQ(aiworthstriking(f.ai, 2, 12, 12), 1);  // nobody there
    group(*f.gs, 1, 2, 12, 12, 5);
    int passed = 0;
    for (int32_t s = 1; s <= 200; ++s) {
        seedrandom(s);
        // The same seed is set twice, once to foretell the draw and once for the call. A draw of 1
        // to 29 out of 100 spares the lone unarmoured unit.
        const int expected = randomint(100) + 1 < 30 ? 0 : 1;
        seedrandom(s);
        EXPECT_EQ(aiworthstriking(f.ai, 2, 12, 12), expected);
        passed += expected == 0;
    }
    // Makes sure that the seeds tried included at least one where the strike was declined.
    EXPECT_GT(passed, 0);
    group(*f.gs, 1, 2, 12, 12, 5, 8, 67);  // armour: always worth it
    EXPECT_EQ(aiworthstriking(f.ai, 2, 12, 12), 1);
}

namespace {

// The world map as the plain scan makes it: every wave looks at every cell
// of the rectangle.
void plaindistancemap(gamestate& gs, int self, int L, int R, int C, uint8_t out[5][75][75]) {
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < 75; ++r)
            for (int c = 0; c < 75; ++c) {
                uint8_t v = gs.map[l][r][c].known[self];
                // The outermost rows and columns keep the byte they had, and so do goals. As scans
                // stay within 1 to 73, looking at all eight neighbours never leaves the array.
                if (r >= 1 && r <= 73 && c >= 1 && c <= 73 && v != reachgoal)
                    v = aipassable(gs.map[l][r][c].terrain) ? worldopen : worldblocked;
                out[l][r][c] = v;
            }
    out[L][R][C] = 0;
    // The rectangle starts as the 3 by 3 cells around the start and grows by one on a side only
    // when a cell on that side was reached. It applies to all levels at once.
    int r0 = R - 1, r1 = R + 1, c0 = C - 1, c1 = C + 1;
    auto cl = [](int v) { return v < 1 ? 1 : v > 73 ? 73 : v; };
    r0 = cl(r0), r1 = cl(r1), c0 = cl(c0), c1 = cl(c1);
    // The last wave is 169, so the highest number written is 171, which fits a byte.
    for (int w = 0; w < 170; ++w) {
        bool changed = false, gt = false, gb = false, gl = false, gr = false;
        for (int l = 0; l < 5; ++l)
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    if (out[l][r][c] != worldopen) continue;
                    bool next = false;
                    for (int y = r - 1; y <= r + 1; ++y)
                        for (int x = c - 1; x <= c + 1; ++x)
                            next |= (y != r || x != c) && out[l][y][x] == w;
                    if (!next) continue;
                    out[l][r][c] = uint8_t(w + 1);
                    changed = true;
                    gt |= r == r0, gb |= r == r1, gl |= c == c0, gr |= c == c1;
                    const int16_t t = gs.map[l][r][c].terrain;
                    // Terrain 23 leads a level up and 24 a level down. A hole numbered w + 1 gives
                    // its other end w + 2, so that end spreads two waves later. It has the same
                    // row and column and thus lies within the rectangle already.
                    const int e = t == 23 ? l - 1 : t == 24 ? l + 1 : -1;
                    if (e >= 0 && e < 5 && out[e][r][c] == worldopen) out[e][r][c] = uint8_t(w + 2);
                }
        if (gt) r0 = cl(r0 - 1);
        if (gb) r1 = cl(r1 + 1);
        if (gl) c0 = cl(c0 - 1);
        if (gr) c1 = cl(c1 + 1);
        if (!changed) break;
    }
}

}  // namespace

TEST(AiReach, DistanceMapOfTheFixedWorldIsThePlainScans) {
    auto gs = aigame::newgame(5, 5, 99);
    aiplayer& ai = *gs->ai[0];
    // Static because its 28125 bytes would weigh on the stack.
    static uint8_t expected[5][75][75];
    for (int p = 0; p < 5; ++p) {
        const city& c = *gs->cityhead[p]->object;
        // Has to run before aidistancemap(), which overwrites the known bytes that this scan
        // reads.
        plaindistancemap(*gs, 0, c.level, c.row, c.col, expected);
        aidistancemap(ai, c.level, c.row, c.col);
        int differ = 0;
        for (int l = 0; l < 5; ++l)
            for (int r = 0; r < 75; ++r)
                for (int k = 0; k < 75; ++k) differ += gs->map[l][r][k].known[0] != expected[l][r][k];
        EXPECT_EQ(differ, 0) << p;
        // Clears the counts so that the map from the next player's city starts afresh.
        aiwipe(ai, 0, 4, 1, 73, 1, 73);
    }
}

// A wipe visits only the cells marked as holding something other than 'c'
// or a goal. Whatever wrote the bytes, the builders, a goal, the sight of a
// walk or a wipe before, it must leave what a wipe of every cell leaves.
TEST(AiReach, AWipeLeavesWhatAWipeOfEveryCellLeaves) {
    fixture f;
    for (int l = 1; l <= 3; ++l) f.floor(l, 5, 40, 5, 40);
    setterrain(*f.gs, 2, 12, 15, terrainholedown);
    setterrain(*f.gs, 2, 20, 20, terrainholeup);
    unitgroup* g = group(*f.gs, 0, 2, 15, 15, 1, 8);
    aiwipe(f.ai, 0, 4, 0, 74, 0, 74);
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers, and the fixture
        // and group come in as arguments.
        void (*write)(fixture&, unitgroup&);
        int l0, l1, r0, r1, c0, c1;  // the window wiped after
    } steps[] = {
        {"group map", [](fixture& x, unitgroup& u) { aigroupreach(x.ai, u, 12); }, 1, 3, 3, 27, 3, 27},
        {"a smaller window than the map's", [](fixture& x, unitgroup& u) { aigroupreach(x.ai, u, 12); }, 2, 2, 10, 20, 10, 20},
        {"what that one left", [](fixture&, unitgroup&) {}, 1, 3, 0, 74, 0, 74},
        {"point map and a goal",
         [](fixture& x, unitgroup&) {
             // The goal is set after the map, in the middle of cells that hold counts, and has to
             // outlast the wipe around it.
             aipointreach(x.ai, 2, 30, 30, 8);
             aisetknown(x.ai, 2, 31, 31, reachgoal);
         },
         1, 3, 20, 40, 20, 40},
        {"digging map", [](fixture& x, unitgroup&) { aidigmap(x.ai, 2, 15, 15); }, 2, 2, 0, 74, 0, 74},
        {"distance map", [](fixture& x, unitgroup&) { aidistancemap(x.ai, 2, 15, 15); }, 0, 4, 0, 74, 0, 74},
        {"sight of a hidden group",
         [](fixture& x, unitgroup&) { setknown(*x.gs, 3, 8, 9, 0, 'm'); }, 3, 3, 0, 74, 0, 74},
    };
    // The steps build on each other: the second wipes only level 2, rows and columns 10 to 20, of
    // a map that can reach from 3 to 27, and the third writes nothing and wipes what was left
    // over.
    for (const auto& s : steps) {
        s.write(f, *g);
        uint8_t expected[maplevels][maprows][mapcols];
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    const uint8_t v = f.at(l, r, c);
                    const bool inside = l >= s.l0 && l <= s.l1 && r >= s.r0 && r <= s.r1 && c >= s.c0 && c <= s.c1;
                    // The expected bytes are worked out before the wipe: goals and cells outside
                    // the window keep their value, the others become reachblocked.
                    expected[l][r][c] = inside && v != reachgoal ? reachblocked : v;
                }
        aiwipe(f.ai, s.l0, s.l1, s.r0, s.r1, s.c0, s.c1);
        int differ = 0;
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) differ += f.at(l, r, c) != expected[l][r][c];
        EXPECT_EQ(differ, 0) << s.what;
    }
}

// New games: start cities, neutral cities and garrisons, start knowledge,
// for every player count and kind of world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "world/setupsteps.h"
#include "world/worldgen.h"
#include "worldtesting.h"

using namespace worldtest;

namespace {

// Null for a player without cities. The tests dereference the result directly, so the city count
// should be checked first, as expectsoundgame does.
city* firstcity(gamestate& gs, int p) { return gs.cityhead[p] ? gs.cityhead[p]->object.get() : nullptr; }

// A breadth-first search from a city over open cells in four directions. Cells enter seen when
// they are queued, so none is queued twice and the loop ends. The start cell is taken without a
// test of its own, but a hole is found only if cellisopen accepts it, since neighbours pass that
// test before they are queued.
bool reacheshole(gamestate& gs, int l, int r0, int c0) {
    std::set<std::pair<int, int>> seen{{r0, c0}};
    std::deque<std::pair<int, int>> q{{r0, c0}};
    while (!q.empty()) {
        auto [r, c] = q.front();
        q.pop_front();
        int16_t t = gs.map[l][r][c].terrain;
        if (t == terrainholeup || t == terrainholedown) return true;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& s : d) {
            int y = r + s[0], x = c + s[1];
            // onmap has to come first: the terrain is read only when the cell lies on the map.
            if (!onmap(l, y, x) || seen.count({y, x}) || !cellisopen(gs.map[l][y][x].terrain)) continue;
            seen.insert({y, x});
            q.emplace_back(y, x);
        }
    }
    return false;
}

// Counts diagonal neighbours too, unlike reacheshole, so a city can pass here and still have no
// way out in four directions. That is why kind 0 is tested with both.
bool openneighbour(gamestate& gs, int l, int r, int c) {
    for (int y = r - 1; y <= r + 1; ++y)
        for (int x = c - 1; x <= c + 1; ++x)
            if ((y != r || x != c) && onmap(l, y, x) && cellisopen(gs.map[l][y][x].terrain)) return true;
    return false;
}

// What every new game must hold.
void expectsoundgame(gamestate& gs, int kind, int& neutral) {
    const int n = gs.nplayers;
    EXPECT_EQ(gs.curplayer, 0);
    std::set<int> levels;
    for (int p = 0; p < n; ++p) {
        SCOPED_TRACE(p);
        // Must stop the function on failure, because the next lines use the city without a null
        // test.
        ASSERT_EQ(countcities(gs, p), 1);
        city* c = firstcity(gs, p);
        EXPECT_EQ(c->oldterrain, 1);
        EXPECT_FLOAT_EQ(c->population, 50.0f);
        mapcell& m = gs.map[c->level][c->row][c->col];
        EXPECT_EQ(m.terrain, terraincity);
        EXPECT_EQ(m.owner, p);
        EXPECT_TRUE(openneighbour(gs, c->level, c->row, c->col)) << "sealed in rock";
        if (kind == 0) { EXPECT_TRUE(reacheshole(gs, c->level, c->row, c->col)); }
        levels.insert(c->level);
        EXPECT_EQ(countgroups(gs, p), 0);
    }
    // The set drops repeated levels, so a size of n means that no two players start on the same
    // level. Only kind 0 promises this.
    if (kind == 0) { EXPECT_EQ(static_cast<int>(levels.size()), n); }
    // Neutral cities with their garrisons of 2 to 5 groups of one design.
    int perlevel[5] = {};
    for (citynode* cn = gs.cityhead[n].get(); cn; cn = cn->next.get()) {
        city* c = cn->object.get();
        ++perlevel[c->level];
        EXPECT_GE(c->population, 91.0f);
        EXPECT_LE(c->population, 150.0f);
        mapcell& m = gs.map[c->level][c->row][c->col];
        EXPECT_EQ(m.owner, n);
        EXPECT_EQ(m.display, 15);
        int groups = 0;
        const groupmember* first = nullptr;
        for (cellnode* g = m.grouplist.get(); g; g = g->next.get()) {
            ++groups;
            EXPECT_EQ(g->group->owner, n);
            const groupmember* mem = g->group->firstmember.get();
            // The first group found sets the pattern, and the others in the garrison are compared
            // with its body and first item.
            if (!first) first = mem;
            EXPECT_EQ(mem->body, first->body);
            EXPECT_EQ(mem->item1, first->item1);
            EXPECT_LT(mem->body, 8);
            EXPECT_TRUE(mem->item1 >= 24 && mem->item1 <= 30 && mem->item1 != 29);
            EXPECT_TRUE(mem->item2 == 0 || mem->item2 == 71 || mem->item2 == 72);
            EXPECT_GE(mem->upkeep, 1);
        }
        EXPECT_GE(groups, 2);
        EXPECT_LE(groups, 5);
    }
    for (int l = 0; l < 5; ++l) {
        EXPECT_LE(perlevel[l], kind == 0 ? 10 : 8);
        neutral += perlevel[l];
    }
    // Every 25 is a city; no two cities closer than the neutral rule allows
    // to a neutral city.
    int sites = 0;
    forcells(gs, [&](int, int, int, mapcell& m) { sites += m.terrain == terraincity; });
    // Compares the map with the lists: a city cell without a city record, or a record whose cell
    // was overwritten, makes the two sums differ.
    EXPECT_EQ(sites, n + countcities(gs, n));
    EXPECT_EQ(gs.players[n].food, 0);
    EXPECT_EQ(gs.players[n].bronze, 0);
}

// Gives a test its own working directory, so that the ran.bin files of different runs do not meet.
// The old path is stored by the member initialiser before the constructor changes directory, and
// the destructor returns there before it deletes the tree. Create the game state before this
// object, since building a state reads its data files from the working directory.
struct tempdir {
    std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::path dir;
    tempdir() {
        dir = std::filesystem::temp_directory_path() /
              ("kelvorin-world-" + std::to_string(getpid()) + "-" + std::to_string(std::rand()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~tempdir() {
        std::filesystem::current_path(here);
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

TEST(WorldSetup, FixedWorldTwoPlayersUseLevelsOneToThree) {
    for (int32_t seed = 1; seed <= 20; ++seed) {
        auto gs = makestate();
        newgame(*gs, 2, 0, seed);
        for (int p = 0; p < 2; ++p) {
            int l = firstcity(*gs, p)->level;
            EXPECT_GE(l, 1);
            EXPECT_LE(l, 3);
        }
        EXPECT_NE(firstcity(*gs, 0)->level, firstcity(*gs, 1)->level);
    }
}

TEST(WorldSetup, EveryCountAndKindHoldsTogether) {
    for (int kind : {0, 1})
        for (int n = 2; n <= 5; ++n)
            for (int extra : {0, 1}) {
                SCOPED_TRACE("kind " + std::to_string(kind) + " players " + std::to_string(n) +
                             " extra " + std::to_string(extra));
                auto gs = makestate();
                newgame(*gs, n, kind, 1000 + n, "map.dat", extra);
                int neutral = 0;
                expectsoundgame(*gs, kind, neutral);
                // Asks for 80 percent of the full number: 10 x 5 x 8 / 10 = 40 of 50 for kind 0,
                // and 32 of 40 for kind 1. Multiplying before dividing keeps the whole-number
                // result exact.
                EXPECT_GE(neutral, (kind == 0 ? 10 : 8) * 5 * 8 / 10);
            }
}

// Passages come in pairs: a hole down at level l needs a hole up at the same row and column of
// level l + 1. The ASSERTs on the level keep the lookup inside the map, as the lowest level may
// have no hole down and the top one no hole up.
TEST(WorldSetup, KindOneHasItsOwnPassages) {
    auto gs = makestate();
    newgame(*gs, 3, 1, 77);
    for (int l = 0; l < 5; ++l) {
        int holes = 0;
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) {
                int16_t t = gs->map[l][r][c].terrain;
                if (t == terrainholedown) {
                    ++holes;
                    ASSERT_LT(l, 4);
                    EXPECT_EQ(gs->map[l + 1][r][c].terrain, terrainholeup);
                }
                if (t == terrainholeup) {
                    ++holes;
                    ASSERT_GT(l, 0);
                    EXPECT_EQ(gs->map[l - 1][r][c].terrain, terrainholedown);
                }
            }
        EXPECT_GE(holes, 5) << l;
    }
}

TEST(WorldSetup, StartKnowledgeByOption) {
    for (uint8_t mode : {uint8_t('b'), uint8_t('m'), uint8_t('c')}) {
        auto gs = makestate();
        // Has to be set before newgame, which fills the known marks from it. Mode 'b' is stored as
        // 'n', while 'm' and 'c' are stored as they are.
        gs->knowledgemode = mode;
        newgame(*gs, 2, 0, 3);
        uint8_t want = mode == 'b' ? 'n' : mode;
        bool all = true;
        forcells(*gs, [&](int, int, int, mapcell& m) {
            for (uint8_t k : m.known) all = all && k == want;
        });
        EXPECT_TRUE(all) << mode;
    }
}

TEST(WorldSetup, SameSeedSameGame) {
    auto a = makestate();
    auto b = makestate();
    newgame(*a, 5, 1, 4242);
    newgame(*b, 5, 1, 4242);
    // Runs to 5 inclusive to take in the neutral side, which the loop over start cities below
    // leaves out.
    for (int p = 0; p <= 5; ++p) {
        ASSERT_EQ(countcities(*a, p), countcities(*b, p));
        ASSERT_EQ(countgroups(*a, p), countgroups(*b, p));
    }
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(firstcity(*a, p)->level, firstcity(*b, p)->level);
        EXPECT_EQ(firstcity(*a, p)->row, firstcity(*b, p)->row);
    }
}

TEST(WorldSetup, GeneratedWorldThreePlayersGetRichFood) {
    for (int32_t seed : {11, 12, 13}) {
        auto gs = makestate();
        tempdir here;
        seedrandom(seed);
        ASSERT_TRUE(generateworld(50.0f, 50.0f, 50.0f, 3, 1, 5));
        EXPECT_EQ(std::filesystem::file_size("ran.bin"), static_cast<uintmax_t>(worldfilesize));
        makegameplayers(*gs, 3);
        // The kind is set by hand because this test calls setupnewgame directly and not through
        // newgame. It must be in place before the call, like the players.
        gs->mapkind = 2;
        setupnewgame(*gs, "ran.bin");
        int neutral = 0;
        expectsoundgame(*gs, 2, neutral);
        for (int p = 0; p < 3; ++p) {
            city* c = firstcity(*gs, p);
            int rich = 0;
            // Looks through the five by five square around the city, cut at the map's edge, where
            // at least one rich food cell must lie.
            for (int r = c->row - 2; r <= c->row + 2; ++r)
                for (int col = c->col - 2; col <= c->col + 2; ++col)
                    if (onmap(c->level, r, col) && gs->map[c->level][r][col].terrain == terrainrichfood) ++rich;
            EXPECT_GE(rich, 1) << "player " << p;
        }
    }
}

TEST(WorldSetup, FivePlayersOnAGeneratedWorldFromASeed) {
    std::vector<int> levels[2];
    for (int run = 0; run < 2; ++run) {
        auto gs = makestate();
        tempdir here;
        seedrandom(555);
        ASSERT_TRUE(generateworld(60.0f, 40.0f, 70.0f, 5, 1, 5));
        makegameplayers(*gs, 5, 2);
        gs->mapkind = 2;
        setupnewgame(*gs, "ran.bin");
        int neutral = 0;
        expectsoundgame(*gs, 2, neutral);
        // Packs row and column into one number, so row 12 and column 34 give 1234. Both runs start
        // from the same seed and must agree for all five players.
        for (int p = 0; p < 5; ++p) levels[run].push_back(firstcity(*gs, p)->row * 100 + firstcity(*gs, p)->col);
    }
    EXPECT_EQ(levels[0], levels[1]);
}

TEST(WorldSetupDeath, MissingOrShortWorldFileEnds) {
    auto gs = makestate();
    tempdir here;
    makegameplayers(*gs, 2);
    // The exit happens in a child process, so the parent's state is unchanged and can be used
    // again for the short file below.
    EXPECT_EXIT(setupnewgame(*gs, "map.dat"), ::testing::ExitedWithCode(1), "");
    FILE* f = std::fopen("ran.bin", "wb");
    std::vector<uint8_t> half(worldfilesize / 2, 0);
    std::fwrite(half.data(), 1, half.size(), f);
    std::fclose(f);
    EXPECT_EXIT(setupnewgame(*gs, "ran.bin"), ::testing::ExitedWithCode(1), "");
}

TEST(WorldSetupDeath, MoreStartSitesThanPlayersEndInsteadOfHanging) {
    auto gs = makestate();
    tempdir here;
    std::vector<uint8_t> sites(worldfilesize, 0);
    // Puts the city code in the first byte of each pair, which makes every cell a start site. With
    // far more sites than the two players, set-up has to end with exit code 1 and not go on
    // drawing.
    for (size_t i = 0; i < sites.size(); i += 2) sites[i] = terraincity;
    FILE* f = std::fopen("ran.bin", "wb");
    std::fwrite(sites.data(), 1, sites.size(), f);
    std::fclose(f);
    makegameplayers(*gs, 2);
    gs->mapkind = 2;
    EXPECT_EXIT(setupnewgame(*gs, "ran.bin"), ::testing::ExitedWithCode(1), "");
}

// With no players made, setupnewgame returns 0 and does not end the program.
TEST(WorldSetup, NoPlayersNoGame) {
    auto gs = makestate();
    EXPECT_EQ(setupnewgame(*gs, "map.dat"), 0);
}

// Many seeds on the fixed world: no draw loop reaches its bound, every
// player gets a first city, and nearly all neutral cities are placed.
TEST(WorldSetupSoak, TwoHundredSeedsPerSetting) {
    for (int kind : {0, 1})
        for (int n = 2; n <= 5; ++n)
            for (int extra : {0, 1}) {
                auto gs = makestate();
                int neutral = 0, games = 0;
                for (int32_t seed = 1; seed <= 200; ++seed) {
                    // One state serves all 200 seeds of a setting, so the reset is also tried many
                    // times on a played set-up.
                    resetgamestate(*gs);
                    newgame(*gs, n, kind, seed * 7919, "map.dat", extra);
                    for (int p = 0; p < n; ++p) { ASSERT_EQ(countcities(*gs, p), 1); }
                    neutral += countcities(*gs, n);
                    ++games;
                }
                int want = (kind == 0 ? 10 : 8) * 5;
                // The bar is 90 percent over all games and not for each one: kind 0 needs 200 x 50
                // x 9 / 10 = 9000 cities. A single crowded map may fall short.
                EXPECT_GE(neutral, games * want * 9 / 10)
                    << "kind " << kind << " players " << n << " extra " << extra;
            }
}

namespace {

// The level steps of four players whose sites may share levels, as the
// game gives them: two picks, each followed with chance 1 in 5 by a step;
// a step reset to 2 at or beyond the edge levels; two picks, each followed
// with chance 1 in 6 by a step, reset likewise.
std::vector<int> fourplayerlevels(int base) {
    // Draws one number either way; upfirst only decides which result means up. With step(true) a 1
    // goes up, with step(false) a 1 goes down, so swapping them changes the levels but not the
    // number of draws.
    auto step = [](bool upfirst) { return (randomint(2) != 0) == upfirst ? 1 : -1; };
    auto reset = [](int l) { return l <= 0 || l >= 4 ? 2 : l; };
    std::vector<int> out;
    // Gives level 1 or 2 for base 0 and level 2 or 3 for base 1.
    int l = base + randomint(2) + 1;
    for (int k = 0; k < 2; ++k) {
        out.push_back(l);
        // No reset here, so the level may leave the map for a moment: from 3, two steps up give 5.
        // The middle step makes that 4 or 6, and both go back to 2 before the next pick.
        if (randomint(5) == 0) l += step(true);
    }
    l = reset(l + step(false));
    for (int k = 0; k < 2; ++k) {
        out.push_back(l);
        if (randomint(6) == 0) l = reset(l + step(true));
    }
    return out;
}

}  // namespace

TEST(WorldSetup, FourSharedSitesFollowTheLevelStepsUnclamped) {
    // About one set-up in 400 steps off the map before the middle step.
    for (int32_t seed = 1; seed <= 4000; ++seed) {
        for (int base = 0; base < 2; ++base) {
            seedrandom(seed);
            const std::vector<int> want = fourplayerlevels(base);
            const int32_t after = randomseed;
            seedrandom(seed);
            std::vector<int> got;
            sharedsitelevels(4, base, [&](int level) { got.push_back(level); });
            ASSERT_EQ(got, want) << "seed " << seed << " base " << base;
            // Equal levels are not enough. The seed must match too, because one draw more or less
            // would change whatever is drawn after this step.
            EXPECT_EQ(randomseed, after);
            for (int l : got) ASSERT_TRUE(l >= 0 && l < maplevels);
        }
    }
}

TEST(WorldSetup, TheRichFarmDrawsForEveryRowOffTheMapToo) {
    // A city in the top row, rock all round but for one floor cell two rows
    // down: every row of the square draws its width, also those above row 0.
    auto gs = makestate();
    gs->map = makemap();
    for (int32_t seed : {3, 4, 5, 6}) {
        forcells(*gs, [](int, int, int, mapcell& m) { m.terrain = terrainrock; });
        cellat(*gs, 1, 0, 10).terrain = terraincity;
        seedrandom(seed);
        // Repeats the expected draws in advance: one for the reach dr, then one for each of the 2
        // x dr + 1 rows. With dr = 2 that is five rows, of which two lie above the map. The seed
        // after them is what giverichfarm must leave.
        const int dr = randomint(2) + 1;
        for (int y = -dr; y <= dr; ++y) randomint(2);
        const int32_t want = randomseed;
        // Offset 0 lies in the row whatever width is drawn, so this cell is reached and is the
        // only floor to turn into rich food. With dr = 1 the square ends a row earlier, so no
        // floor is placed and only the draws are compared.
        if (dr == 2) cellat(*gs, 1, 2, 10).terrain = terrainfloor;
        seedrandom(seed);
        giverichfarm(*gs, 1, 0, 10);
        EXPECT_EQ(randomseed, want) << "seed " << seed << ", dr " << dr;
        if (dr == 2) { EXPECT_EQ(cellat(*gs, 1, 2, 10).terrain, terrainrichfood); }
    }
}

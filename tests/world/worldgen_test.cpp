// The world generator: its parameters, fixed seeds against checked-in
// fixtures, and what every generated world must hold.
//
// Fixtures (fixtures/world-<seed>.txt) hold a hash of the whole world and
// level 2 cell by cell. Regenerate them only on purpose, after a deliberate
// change of the generator: KELVORIN_REGENERATE_FIXTURES=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <array>
#include <unistd.h>

#include "world/mapcell.h"
#include "world/random.h"
#include "world/worldcheck.h"
#include "world/worldgen.h"

namespace {

// Cells lie level by level, then row by row. Level 2, row 10, column 5 is (2 * 75 + 10) * 75 + 5 =
// 12005. The index is not checked, so callers keep to 5 levels of 75 by 75.
int16_t at(const std::vector<int16_t>& w, int l, int r, int c) { return w[(l * 75 + r) * 75 + c]; }

// Seeding just before the build is what makes a world repeatable: the same seed and settings must
// give the same codes. A failed build is recorded as a test failure, but the caller still gets the
// vector and carries on.
std::vector<int16_t> world(int32_t seed, float s1, float s2, float s3, int n, int extra, int levels) {
    std::vector<int16_t> codes;
    seedrandom(seed);
    EXPECT_TRUE(buildworld(codes, s1, s2, s3, n, extra, levels));
    return codes;
}

// Takes each code as one 16-bit unit, not as two bytes. Changing the constants, the unit or the
// cell order changes the hash in every fixture.
uint64_t fnv(const std::vector<int16_t>& w) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t v : w) {
        // The cast stops a negative code from spreading its sign over the upper bits. The product
        // wraps at 64 bits, as unsigned arithmetic does.
        h = (h ^ static_cast<uint16_t>(v)) * 1099511628211ull;
    }
    return h;
}

std::string fixturetext(const std::vector<int16_t>& w) {
    std::ostringstream o;
    o << "hash " << fnv(w) << "\n";
    for (int r = 0; r < 75; ++r) {
        // one row of level 2, as code*run
        int c = 0;
        while (c < 75) {
            // The run's code is read before the inner loop moves c. That loop tests c before
            // reading, so a run ends at column 75 and does not go on into the next row.
            int v = at(w, 2, r, c), n = 0;
            while (c < 75 && at(w, 2, r, c) == v) ++c, ++n;
            // Three cells of 0 followed by 72 of 14 give "0*3 14*72". The space is left out after
            // the last run, so lines have no trailing blank.
            o << v << "*" << n << (c < 75 ? " " : "");
        }
        o << "\n";
    }
    return o.str();
}

// The path is built from this source file's own location, so the test needs the source tree at
// hand when it runs.
std::filesystem::path fixturepath(int32_t seed) {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" /
           ("world-" + std::to_string(seed) + ".txt");
}

// A negative level, the default, counts over all five levels.
int count(const std::vector<int16_t>& w, int16_t code, int level = -1) {
    int n = 0;
    for (int l = 0; l < 5; ++l)
        if (level < 0 || level == l)
            for (int r = 0; r < 75; ++r)
                for (int c = 0; c < 75; ++c) n += at(w, l, r, c) == code;
    return n;
}

}  // namespace

TEST(WorldGenParams, WorkedValues) {
    const struct {
        float s1, s2, s3;
        int levels, rooms, veins, farms;
    } cases[] = {
        {50, 50, 50, 5, 12, 16, 17}, {8, 50, 0, 5, 8, 9, 8},      {0, 0, 0, 5, 8, 8, 4},
        {100, 100, 100, 5, 17, 25, 40}, {50, 50, 75, 5, 14, 16, 22}, {50, 50, 76, 5, 15, 16, 22},
        {50, 50, 70, 1, 17, 16, 25},
    };
    // The rows for 75 and 76 stand on either side of a step: rooms go from 14 to 15 while veins
    // and farms stay the same. The messages print the settings, to tell which row failed.
    for (auto& c : cases) {
        worldparams p = worldparamsfor(c.s1, c.s2, c.s3, c.levels);
        EXPECT_EQ(p.rooms, c.rooms) << c.s3;
        EXPECT_EQ(p.veins, c.veins) << c.s1;
        EXPECT_EQ(p.farms, c.farms) << c.s2 << "/" << c.s3;
    }
    EXPECT_LE(worldparamsfor(8, 0, 0, 5).veins, 9);  // so no mithril veins
}

TEST(WorldGenParams, LevelsInUse) {
    // Row 0 is filler so that the choice, 1 to 5, is the index. Choice 1 uses level 2 alone and
    // choice 5 uses all of levels 0 to 4.
    const int want[6][2] = {{0, 0}, {2, 2}, {1, 2}, {1, 3}, {0, 3}, {0, 4}};
    for (int choice = 1; choice <= 5; ++choice) {
        worldparams p = worldparamsfor(50, 50, 50, choice);
        EXPECT_EQ(p.firstlevel, want[choice][0]);
        EXPECT_EQ(p.lastlevel, want[choice][1]);
    }
}

TEST(WorldGen, FixedSeedsMatchTheirFixtures) {
    // Being set is enough: even an empty value or 0 turns regeneration on.
    bool regen = std::getenv("KELVORIN_REGENERATE_FIXTURES") != nullptr;
    for (int32_t seed : {31419, 8675309}) {
        std::vector<int16_t> w = world(seed, 50, 50, 50, 4, 1, 5);
        std::string text = fixturetext(w);
        std::filesystem::path p = fixturepath(seed);
        // In this mode nothing is compared, so a pass says nothing about the fixtures. The
        // fixtures directory must already exist, as opening a file does not create it.
        if (regen) {
            std::ofstream(p) << text;
            continue;
        }
        std::ifstream in(p);
        ASSERT_TRUE(in) << "missing fixture " << p.filename();
        std::stringstream want;
        want << in.rdbuf();
        // Compare line by line so that a failure names the row.
        std::istringstream a(text), b(want.str());
        std::string la, lb;
        int line = 0;
        while (std::getline(b, lb)) {
            ASSERT_TRUE(std::getline(a, la));
            EXPECT_EQ(la, lb) << "seed " << seed << " line " << line;
            ++line;
        }
    }
}

TEST(WorldGen, EveryWorldHoldsItsSitesAndNoWorkingCodes) {
    for (int n = 2; n <= 5; ++n)
        for (int extra : {0, 1})
            for (int32_t seed : {1, 2, 3}) {
                // The player count is part of the seed, so different counts do not share one: the
                // seeds run from 33 to 98.
                std::vector<int16_t> w = world(seed * 31 + n, 50, 50, 50, n, extra, 5);
                SCOPED_TRACE(std::to_string(n) + " players, extra " + std::to_string(extra));
                EXPECT_EQ(count(w, terrainseed), 0);
                EXPECT_EQ(count(w, terraincity), n);
                for (int16_t v : w) {
                    // ASSERT stops at the first bad cell; a broken world could otherwise report
                    // thousands of them.
                    ASSERT_FALSE(v >= 900);
                    ASSERT_GE(v, 0);
                }
                // Without extra, players get a level each, which works because there are at most
                // five players for five levels.
                if (extra == 0)
                    for (int l = 0; l < 5; ++l) { EXPECT_LE(count(w, terraincity, l), 1); }
            }
}

TEST(WorldGen, HolesComeInPairs) {
    std::vector<int16_t> w = world(99, 50, 50, 50, 3, 1, 5);
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < 75; ++r)
            for (int c = 0; c < 75; ++c) {
                // Both directions are checked, so neither a way down nor a way up can be left
                // without its other end in the same row and column.
                if (at(w, l, r, c) == terrainholedown) { EXPECT_EQ(at(w, l + 1, r, c), terrainholeup); }
                if (at(w, l, r, c) == terrainholeup) { EXPECT_EQ(at(w, l - 1, r, c), terrainholedown); }
            }
    EXPECT_GE(count(w, terrainholedown), 4);
}

TEST(WorldGen, OneLevelPutsEverySiteOnLevelTwo) {
    // One player a level: the levels choice plays no part, so three players
    // get levels 1, 2 and 3, their sites left in the rock of unused levels.
    std::vector<int16_t> alone = world(70, 50, 50, 70, 3, 0, 1);
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(count(alone, terraincity, l), 1) << l;
    for (int extra : {0, 1}) {
        std::vector<int16_t> w = world(70, 50, 50, 70, 3, extra, 1);
        if (extra == 1) {
            EXPECT_EQ(count(w, terraincity, 2), 3);
        }
        // With extra 0 this scan also meets the cities on levels 1 and 3, so the accepted range
        // has to take in their code.
        for (int l : {0, 1, 3, 4}) {
            for (int r = 0; r < 75; ++r)
                for (int c = 0; c < 75; ++c) {
                    int16_t v = at(w, l, r, c);
                    ASSERT_TRUE(v == 0 || (v >= 14 && v <= 25)) << "unused levels are rock";
                }
        }
    }
}

TEST(WorldGen, SharedLevelsKeepSitesApart) {
    for (int32_t seed = 1; seed <= 10; ++seed) {
        std::vector<int16_t> w = world(seed, 50, 50, 50, 5, 1, 5);
        std::vector<std::array<int, 3>> sites;
        for (int l = 0; l < 5; ++l)
            for (int r = 0; r < 75; ++r)
                for (int c = 0; c < 75; ++c)
                    if (at(w, l, r, c) == terraincity) sites.push_back({l, r, c});
        ASSERT_EQ(sites.size(), 5u);
        for (size_t i = 0; i < sites.size(); ++i)
            for (size_t j = i + 1; j < sites.size(); ++j)
                if (sites[i][0] == sites[j][0]) {
                    // More than 3 apart in either direction is enough. Sites at (10, 10) and (14,
                    // 10) pass, while (10, 10) and (13, 13) are too close. Sites on different
                    // levels are not compared.
                    EXPECT_TRUE(std::abs(sites[i][1] - sites[j][1]) > 3 || std::abs(sites[i][2] - sites[j][2]) > 3);
                }
    }
}

// Many seeds, every player count, start-site mode and levels choice: the
// generator never reaches a draw bound and always places every site.
TEST(WorldGenSoak, EverySettingBuilds) {
    for (int levels = 1; levels <= 5; ++levels)
        for (int n = 2; n <= 5; ++n)
            for (int extra : {0, 1})
                for (int32_t seed = 1; seed <= 12; ++seed) {
                    std::vector<int16_t> codes;
                    // levels * 10 + n stays between 12 and 55, far below the seed's step, so no
                    // two settings share a seed. Both values of extra get the same one on purpose
                    // of comparison: only the mode differs between them.
                    seedrandom(seed * 104729 + levels * 10 + n);
                    // Spreads the settings over 0 to 100: seed 3 gives 111 % 101 = 10, and the
                    // second setting is then 90. In all, 480 worlds are built.
                    float s = static_cast<float>((seed * 37) % 101);
                    ASSERT_TRUE(buildworld(codes, s, 100.0f - s, s, n, extra, levels))
                        << levels << " " << n << " " << extra << " " << seed;
                    ASSERT_EQ(count(codes, terraincity), n);
                }
}

TEST(WorldGen, WritesRanBin) {
    namespace fs = std::filesystem;
    fs::path here = fs::current_path();
    fs::path dir = fs::temp_directory_path() / ("kelvorin-gen-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // generateworld takes no path and writes to the current directory, so the test works in one of
    // its own.
    fs::current_path(dir);
    seedrandom(5);
    EXPECT_TRUE(generateworld(50, 50, 50, 2, 0, 5));
    EXPECT_EQ(fs::file_size("ran.bin"), static_cast<uintmax_t>(worldfilesize));
    // A ran.bin that cannot be created: the generator says so.
    fs::remove("ran.bin");
    // A directory of that name makes opening the file fail whatever the user's rights. The real
    // file has to be removed first, or the directory could not be made.
    fs::create_directories("ran.bin");
    EXPECT_FALSE(generateworld(50, 50, 50, 2, 0, 5));
    // The next test opens map.dat by its bare name, so the old directory must be restored.
    fs::current_path(here);
    fs::remove_all(dir);
}

TEST(WorldMapFile, FixedWorldPassesItsChecks) {
    FILE* f = std::fopen("map.dat", "rb");
    ASSERT_NE(f, nullptr);
    // The spare byte shows up a file that is too long: fread then returns worldfilesize + 1. With
    // an exact buffer it would look right.
    std::vector<uint8_t> raw(worldfilesize + 1);
    size_t got = std::fread(raw.data(), 1, raw.size(), f);
    std::fclose(f);
    ASSERT_EQ(got, static_cast<size_t>(worldfilesize));
    std::vector<int16_t> w(worldfilesize / 2);
    // Codes are stored low byte first, so the bytes 2C 01 make 300.
    for (size_t i = 0; i < w.size(); ++i) w[i] = static_cast<int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    // An empty string means that no fault was found; otherwise it holds a message.
    EXPECT_EQ(checkfixedworld(w), "");
    for (int l = 0; l < 5; ++l) { EXPECT_EQ(count(w, terraincity, l), 1); }
    EXPECT_EQ(count(w, terrainseed), 0);
    // Each of the four pairs of neighbouring levels needs at least one complete hole, so every
    // level can be reached from the others by holes.
    for (int l = 0; l < 4; ++l) {
        int pairs = 0;
        for (int r = 0; r < 75; ++r)
            for (int c = 0; c < 75; ++c)
                pairs += at(w, l, r, c) == terrainholedown && at(w, l + 1, r, c) == terrainholeup;
        EXPECT_GE(pairs, 1) << l;
    }
    // Level 0 has nothing above it and level 4 nothing below, so a hole leading there would have
    // no other end.
    EXPECT_EQ(count(w, terrainholeup, 0), 0);
    EXPECT_EQ(count(w, terrainholedown, 4), 0);
}

TEST(WorldMapFile, CheckerFindsFaults) {
    // The right size but all rock, so it is refused for what it holds. The short world below is
    // refused for its size, with that exact message.
    std::vector<int16_t> w(5 * 75 * 75, 0);
    EXPECT_NE(checkfixedworld(w), "");
    std::vector<int16_t> short_(100, 0);
    EXPECT_EQ(checkfixedworld(short_), "wrong size");
}

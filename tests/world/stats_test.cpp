// The item table: the loader, and stats.bin as the game's rules need it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "world/itemstat.h"

namespace {

// All zero bytes at exactly the size parsestats accepts, so a test writes in just the bytes it is
// about. Names left alone come out empty and fields come out 0.
std::vector<uint8_t> blankimage() { return std::vector<uint8_t>(itemcount * itemrecordsize, 0); }

// SetUp runs before each test, so every test gets a freshly loaded table. loadstats takes no path:
// stats.bin must lie in the current directory, and a failed load exits the whole test program with
// code 1 instead of failing one test.
struct statsfile : ::testing::Test {
    itemtableholder table;
    void SetUp() override { loadstats(table); }
    const itemstat& at(int n) { return table[n]; }
    // The copy into std::string makes == compare text and gives the tests size() and find().
    std::string name(int n) { return table[n].itemname; }
};

// Both ends of a range count, so a single number is written as a pair of itself, such as {19, 19}.
bool inlist(int n, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [a, b] : ranges)
        if (n >= a && n <= b) return true;
    return false;
}

// The three metal tests split items 8 to 80 without gap or overlap: 8-22, 23-42 and 43-62, then
// 63-70, 71-75 and 76-80. An item moved to another number changes the metal it is checked for.
bool isbronze(int n) { return inlist(n, {{8, 22}, {63, 70}}); }
bool isiron(int n) { return inlist(n, {{23, 42}, {71, 75}}); }
bool ismithril(int n) { return inlist(n, {{43, 62}, {76, 80}}); }
// Item 20 is left out between 19 and 21 because it is the one item of class 12. Items 22, 42 and
// 62 are left out too, though they share class 6 with some crews.
bool iscrew(int n) { return inlist(n, {{19, 19}, {21, 21}, {37, 41}, {57, 61}}); }

// The battle show's name tests, exactly one of which a shooter must meet.
int shootertests(const std::string& s) {
    // These must match the whole name. "Sniper Rifle" therefore counts once and does not count
    // again as "Rifle".
    static const char* exact[] = {"Rocket Launcher", "Catapult",     "Rifle",         "Flintlock Rifle",
                                  "Submachine Gun",  "Cannon",       "Sniper Rifle",  "Assault Rifle",
                                  "Tank",            "Assault Buggy", "Artillery"};
    // The matches are counted, not just detected, so that a name meeting two tests shows up as 2.
    int n = 0;
    for (const char* e : exact) n += s == e;
    // The length check comes first because size() - 6 is unsigned and would wrap for a shorter
    // name, making compare throw.
    n += s.size() >= 6 && s.compare(s.size() - 6, 6, "Pistol") == 0;
    // "ow" may stand anywhere, so "Crossbow" counts here. A name like "Bow Pistol" would score 2,
    // once here and once for its ending.
    n += s.find("ow") != std::string::npos;
    return n;
}

}  // namespace

TEST(WorldStats, NameEndsAtTheLastTab) {
    auto img = blankimage();
    // The tabs are at bytes 3 and 8. The one at 8 ends the name and drops the "x", while the one
    // at 3 stays part of it.
    std::memcpy(img.data(), "Two\tTabs\tx", 10);
    std::memcpy(img.data() + itemrecordsize, "NoTabAtAll", 10);
    img[2 * itemrecordsize] = '\t';  // byte 0 is never examined
    std::memcpy(img.data() + 2 * itemrecordsize + 1, "Lead", 4);
    // parsestats is given a bare pointer with no length for its output, so the target must already
    // hold itemcount entries.
    std::vector<itemstat> t(itemcount);
    ASSERT_TRUE(parsestats(img.data(), img.size(), t.data()));
    EXPECT_STREQ(t[0].itemname, "Two\tTabs");
    EXPECT_STREQ(t[1].itemname, "NoTabAtAll");
    EXPECT_STREQ(t[2].itemname, "\tLead");
}

TEST(WorldStats, FullFortyCharacterNameStillEnds) {
    auto img = blankimage();
    // This fills the whole name field and leaves no zero byte. The last character has to give way
    // to the terminator, hence 39; without one, strlen would run on past the name.
    std::memset(img.data(), 'A', 40);
    std::vector<itemstat> t(itemcount);
    ASSERT_TRUE(parsestats(img.data(), img.size(), t.data()));
    EXPECT_EQ(std::strlen(t[0].itemname), 39u);
}

TEST(WorldStats, FieldsAtTheirOffsets) {
    auto img = blankimage();
    // A record other than the first is used so that a wrong record stride shows as well as a wrong
    // field offset.
    uint8_t* rec = img.data() + 5 * itemrecordsize;
    for (int f = 0; f < 24; ++f) {
        // Field f lies at byte 40 + 2f, low byte first, and holds f + 1. The values all differ, so
        // two swapped fields cannot pass. For example, productioncost reads 16, which is field 15
        // at byte 70.
        rec[40 + 2 * f] = static_cast<uint8_t>(f + 1);
        // Field 7 gets the bytes 08 FF, which read low byte first make 0xFF08, or -248 as a signed
        // value. Read the other way round they would give 2303.
        rec[41 + 2 * f] = f == 7 ? 0xFF : 0;  // moves -> a negative value
    }
    std::vector<itemstat> t(itemcount);
    ASSERT_TRUE(parsestats(img.data(), img.size(), t.data()));
    EXPECT_EQ(t[5].itemclass, 1);
    EXPECT_EQ(t[5].attack, 2);
    EXPECT_EQ(t[5].moves, static_cast<int16_t>(0xFF08));
    EXPECT_EQ(t[5].productioncost, 16);
    EXPECT_EQ(t[5].aivalue2, 24);
}

// The size must match exactly: one byte too few and one too many are both refused.
TEST(WorldStats, WrongSizeIsRefused) {
    auto img = blankimage();
    std::vector<itemstat> t(itemcount);
    EXPECT_FALSE(parsestats(img.data(), img.size() - 1, t.data()));
    img.push_back(0);
    EXPECT_FALSE(parsestats(img.data(), img.size(), t.data()));
}

TEST(WorldStatsDeath, MissingOrShortFileEndsWithTheOpenError) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("kelvorin-stats-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path here = fs::current_path();
    // loadstats looks in the current directory, so moving to an empty one is what makes the file
    // missing.
    fs::current_path(dir);
    itemtableholder t;
    // EXPECT_EXIT runs the call in a child process, so the exit does not end this one. The empty
    // pattern accepts any error output.
    EXPECT_EXIT(loadstats(t), ::testing::ExitedWithCode(1), "");
    {
        FILE* f = std::fopen("stats.bin", "wb");
        // A record is 40 name bytes and 24 two-byte fields, 88 in all. 95 records make 8360 bytes,
        // so this file is one short.
        std::vector<uint8_t> shortimg(8359, 0);
        std::fwrite(shortimg.data(), 1, shortimg.size(), f);
        // Closing flushes the bytes to disk before the child process opens the file.
        std::fclose(f);
    }
    EXPECT_EXIT(loadstats(t), ::testing::ExitedWithCode(1), "");
    // Go back before deleting the directory, or later tests would look for stats.bin in a place
    // that is gone.
    fs::current_path(here);
    fs::remove_all(dir);
}

// Number 0 is both the first race's body and the mark of an empty slot in a design. Whatever is
// summed over the slots must therefore get nothing from it.
TEST_F(statsfile, EmptySlotCostsNothing) {
    const itemstat& z = at(0);
    EXPECT_EQ(z.productioncost, 0);
    EXPECT_EQ(z.bronzecost + z.ironcost + z.mithrilcost + z.summoncost, 0);
    EXPECT_EQ(z.researchlevel, 0);
    EXPECT_EQ(z.rangedattackadd, 0);
}

TEST_F(statsfile, RacesAreSoundBodies) {
    for (int n = 0; n <= 7; ++n) {
        const itemstat& b = at(n);
        SCOPED_TRACE(name(n));
        EXPECT_EQ(b.itemclass, 1);
        EXPECT_GT(b.hp, 0);
        // The low byte alone is taken as a body's moves, the same reading that movesof uses
        // further down.
        EXPECT_GE(b.moves & 0xFF, 1);
        EXPECT_GT(b.attack + b.defence + b.rangedattack, 0);
        EXPECT_EQ(b.range, 0);
        EXPECT_EQ(b.rangedattack, 0);
        EXPECT_EQ(b.productioncost, 0);
        EXPECT_EQ(b.aivalue1, 0);
    }
}

TEST_F(statsfile, EveryNameIsPlainAndShort) {
    for (int n = 0; n < itemcount; ++n) {
        std::string s = name(n);
        SCOPED_TRACE(n);
        EXPECT_GE(s.size(), 1u);
        EXPECT_LE(s.size(), 20u);
        EXPECT_EQ(s.find('\t'), std::string::npos);
        EXPECT_NE(s, "<None>");
        // This holds whether char is signed or not: a byte of 128 or more is either negative and
        // fails the first half, or too large and fails the second.
        for (char ch : s) { EXPECT_TRUE(ch >= 32 && ch < 127); }
        // The equality works both ways: a class 9 item must have "Artillery" in its name, and an
        // item of another class must not.
        EXPECT_EQ(at(n).itemclass == 9, s.find("Artillery") != std::string::npos);
        EXPECT_LT(at(n).itemclass, 13);
    }
}

TEST_F(statsfile, WeaponsMeleeOrRanged) {
    for (int n = 8; n <= 62; ++n) {
        const itemstat& w = at(n);
        if (w.itemclass != 2) continue;
        SCOPED_TRACE(name(n));
        EXPECT_NE(w.hpadd, 0);
        // Range decides the kind. At 0 the weapon needs an attack; otherwise attack must be 0,
        // with a range of 2 or more and some ranged attack. A range of 1 fits neither kind.
        if (w.range == 0) {
            EXPECT_GT(w.attack, 0);
        } else {
            EXPECT_EQ(w.attack, 0);
            EXPECT_GE(w.range, 2);
            EXPECT_GE(w.rangedattack, 1);
        }
    }
    // Cheap, early melee weapons, with each metal represented: 8 and 14 are bronze, 26 is iron and
    // 46 is mithril.
    for (int n : {8, 14, 26, 46}) {
        EXPECT_EQ(at(n).range, 0) << n;
        EXPECT_LE(at(n).researchlevel, 1) << n;
        EXPECT_LE(at(n).productioncost, 30) << n;
    }
    EXPECT_EQ(at(8).researchlevel, 0);
}

TEST_F(statsfile, ShootersMeetExactlyOneNameTest) {
    for (int n = 0; n < itemcount; ++n) {
        const itemstat& w = at(n);
        SCOPED_TRACE(name(n));
        bool shooter = w.range >= 2 && w.rangedattack >= 1;
        // Creatures and the wizard's item must match no name test even if they shoot, as creatures
        // 86 and 92 do with ranges 6 and 8.
        if (w.itemclass == 10 || w.itemclass == 12) {
            EXPECT_EQ(shootertests(name(n)), 0);
        } else if (shooter) {
            EXPECT_EQ(shootertests(name(n)), 1);
        }
    }
}

TEST_F(statsfile, ClassesOfTheFixedItems) {
    EXPECT_EQ(at(20).itemclass, 12);
    int wizards = 0;
    // Counting over the whole table, together with the check on item 20, proves that no other item
    // has class 12.
    for (int n = 0; n < itemcount; ++n) wizards += at(n).itemclass == 12;
    EXPECT_EQ(wizards, 1);
    for (int n : {22, 42, 62}) {
        EXPECT_EQ(at(n).itemclass, 6) << n;
        EXPECT_GE(at(n).attack, 1);
        EXPECT_EQ(at(n).range, 0);
    }
    // These three items are paid for in their own metal alone, which is stricter than the rule for
    // the iron and mithril bands in MetalsAndTiers.
    EXPECT_EQ(at(22).bronzecost > 0 && at(22).ironcost == 0 && at(22).mithrilcost == 0, true);
    EXPECT_EQ(at(42).ironcost > 0 && at(42).bronzecost == 0 && at(42).mithrilcost == 0, true);
    EXPECT_EQ(at(62).mithrilcost > 0 && at(62).bronzecost == 0 && at(62).ironcost == 0, true);
    EXPECT_EQ(at(22).researchlevel, 0);
    EXPECT_EQ(at(22).secondlevel, 0);
    for (int n = 0; n < itemcount; ++n) {
        if (!iscrew(n)) continue;
        int c = at(n).itemclass;
        EXPECT_TRUE(c == 6 || c == 7 || c == 8 || c == 9 || c == 11) << n;
    }
    for (int n = 63; n <= 66; ++n) {
        EXPECT_EQ(at(n).itemclass, 4);
        EXPECT_NE(at(n).hpadd, 0);
    }
    for (int n = 67; n <= 80; ++n) {
        EXPECT_EQ(at(n).itemclass, 3);
        EXPECT_EQ(at(n).hp, 0);
    }
    EXPECT_EQ(at(67).researchlevel, 0);
    EXPECT_LT(int16_t(at(75).moves), 0);
    EXPECT_LT(int16_t(at(80).moves), 0);
}

TEST_F(statsfile, MetalsAndTiers) {
    for (int n = 8; n <= 80; ++n) {
        const itemstat& it = at(n);
        SCOPED_TRACE(name(n));
        // A bronze item need not cost bronze, but may not cost a higher metal. Iron and mithril
        // items must cost their own metal and may cost others too. aivalue2 follows the band as 1,
        // 2 or 3.
        if (isbronze(n)) {
            EXPECT_EQ(it.ironcost, 0);
            EXPECT_EQ(it.mithrilcost, 0);
            EXPECT_EQ(it.aivalue2, 1);
        }
        if (isiron(n)) {
            EXPECT_GT(it.ironcost, 0);
            EXPECT_EQ(it.aivalue2, 2);
        }
        if (ismithril(n)) {
            EXPECT_GT(it.mithrilcost, 0);
            EXPECT_EQ(it.aivalue2, 3);
        }
        EXPECT_GE(it.researchlevel, 0);
        EXPECT_LE(it.researchlevel, 5);
    }
    for (int n = 63; n <= 66; ++n) { EXPECT_EQ(at(n).ironcost + at(n).mithrilcost, 0); }
}

TEST_F(statsfile, FlagsAndMoveSums) {
    for (int n = 0; n < itemcount; ++n) {
        const itemstat& it = at(n);
        SCOPED_TRACE(name(n));
        // For class 9 this field is a number from 2 to 100; for every other class it is a plain 0
        // or 1 flag.
        if (it.itemclass == 9) {
            EXPECT_GE(it.rangedattackadd, 2);
            EXPECT_LE(it.rangedattackadd, 100);
        } else {
            EXPECT_TRUE(it.rangedattackadd == 0 || it.rangedattackadd == 1);
        }
        // With the flag at 0 the item's moves replace the total, so a negative value would leave
        // the unit with negative moves.
        if (int16_t(it.moves) < 0) { EXPECT_NE(it.movesadd, 0); }
        for (int16_t v : {it.attack, it.defence, it.hp, it.combatmove, it.range, it.rangedattack})
            EXPECT_GE(v, 0);
    }
    // Every design a city can build: moves stay in 1..20, combat moves <= 20.
    auto movesof = [&](int body, int i1, int i2, int i3) {
        int m = body > 10 ? 0 : at(body).moves & 0xFF;
        for (int i : {i1, i2, i3}) {
            if (!i) continue;
            int v = at(i).moves;
            // A set flag adds and a clear one replaces. From a running 3, an item with moves 2
            // gives 5 or 2. Slot order matters, since a replacement discards what came before it.
            m = at(i).movesadd ? m + v : v;
        }
        return m;
    };
    for (int body = 0; body <= 7; ++body)
        for (int i1 = 0; i1 <= 62; ++i1) {
            // Items 1 to 7 are race bodies, not equipment; 0 stays in as the empty slot.
            if (i1 && i1 < 8) continue;
            bool crew = iscrew(i1);
            for (int i2 : {0, 67, 70, 75, 80})
                for (int i3 : {0, 63, 64, 65, 66}) {
                    // A crew fills the design by itself. That leaves 12 crews alone and 44 other
                    // first slots with 25 pairings each: 1112 designs a body, 8896 in all.
                    if (crew && (i2 || i3)) continue;
                    int m = movesof(body, i1, i2, i3);
                    ASSERT_GE(m, 1) << body << " " << i1 << " " << i2 << " " << i3;
                    ASSERT_LE(m, 20);
                    int cm = at(body).combatmove;
                    for (int i : {i1, i2, i3})
                        if (i) cm = at(i).combatmoveadd ? cm + at(i).combatmove : at(i).combatmove;
                    ASSERT_LE(cm, 20);
                }
        }
}

TEST_F(statsfile, CreaturesAsTheBookShowsThem) {
    // The eight arrays run in parallel, with index s standing for item 81 + s. Index 5 is item 86:
    // cost 1300, tier 3, range 6. A creature added or moved must change in all of them.
    const int cost[] = {450, 400, 450, 900, 650, 1300, 1100, 1200, 1400, 1600, 1900, 1700, 2300, 1400};
    const int tier[] = {1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 4, 5, 5};
    const int hp[] = {8, 12, 6, 10, 20, 10, 8, 8, 10, 15, 25, 20, 25, 60};
    const int mv[] = {6, 5, 10, 8, 6, 11, 11, 6, 10, 7, 11, 8, 8, 5};
    const int cm[] = {2, 1, 4, 2, 1, 2, 4, 1, 3, 2, 4, 2, 6, 1};
    const int rg[] = {0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 8, 0, 0};
    // The underscore keeps this array from hiding the fixture's at(), which the loop below calls.
    const int at_[] = {5, 4, 3, 9, 7, 9, 11, 12, 11, 10, 14, 13, 15, 17};
    const int df[] = {4, 1, 3, 6, 2, 6, 6, 10, 9, 12, 9, 8, 13, 1};
    for (int s = 0; s < 14; ++s) {
        const itemstat& c = at(81 + s);
        SCOPED_TRACE(name(81 + s));
        EXPECT_EQ(c.itemclass, 10);
        EXPECT_EQ(c.summoncost, cost[s]);
        EXPECT_EQ(c.researchlevel, tier[s]);
        EXPECT_EQ(c.aivalue1, tier[s]);
        EXPECT_EQ(c.hp, hp[s]);
        EXPECT_EQ(c.moves, mv[s]);
        EXPECT_EQ(c.combatmove, cm[s]);
        EXPECT_EQ(c.range, rg[s]);
        EXPECT_EQ(c.attack, at_[s]);
        EXPECT_EQ(c.defence, df[s]);
        // Creatures are paid for through summoncost alone.
        EXPECT_EQ(c.productioncost + c.bronzecost + c.ironcost + c.mithrilcost, 0);
        if (rg[s]) { EXPECT_GE(c.rangedattack, 1); }
    }
}

// What the turn rules read of the table: an empty first slot never gives a
// stealthy unit away (class below 6), the wizard's item is the only one of
// class 12, and a first-slot item that replaces the hit points (flag 0) is
// a crew, which no design puts beside a mount.
TEST_F(statsfile, WhatTheStealthAndHitPointRulesRead) {
    EXPECT_LT(at(0).itemclass, 6);
    EXPECT_EQ(at(5).itemclass, 1);  // the stealthy race's body
    for (int n = 8; n <= 62; ++n) {
        SCOPED_TRACE(name(n));
        // Class 6 is allowed beside iscrew because items 22, 42 and 62 have that class but are not
        // in the crew list.
        if (at(n).hpadd == 0 && at(n).hp != 0) { EXPECT_TRUE(iscrew(n) || at(n).itemclass == 6); }
    }
}

// Damaged, cut and foreign files are refused with the game's message and
// leave the running game as it was; a file written by hand from the layout
// reads back field by field.
#include <gtest/gtest.h>

#include "layoutcheck.h"
#include "rules/invariants.h"
#include "savefixture.h"

using namespace savetest;

namespace {

// Bytes of a file built by hand, field by field.
struct handfile {
    std::vector<uint8_t> b;
    void u8(int v) { b.push_back(uint8_t(v)); }
    void i16(int v) { u8(v & 0xFF), u8((v >> 8) & 0xFF); }
    void i32(int32_t v) {
        for (int i = 0; i < 4; ++i) u8((uint32_t(v) >> (8 * i)) & 0xFF);
    }
    void f32(float f) {
        int32_t v;
        std::memcpy(&v, &f, 4);
        i32(v);
    }
    void text(const char* s, size_t n) {
        size_t k = std::strlen(s);
        for (size_t i = 0; i < n; ++i) u8(i < k ? s[i] : 0);
    }
    void zeros(size_t n) { b.insert(b.end(), n, 0); }
};

// Two humans; player 1 has one city and one group; a move for watcher 0.
std::vector<uint8_t> writtenbyhand() {
    handfile f;
    f.text("By hand", 20);
    f.i16(2);
    f.u8(1), f.u8(1);                       // panels open: skipped
    for (int i = 0; i < 18; ++i) f.i16(i % 5);  // saved views
    f.i16(10), f.i16(1), f.i16(2), f.i16(3);  // last step
    f.u8(1), f.i16(4), f.i16(5), f.i16(6);    // a city selected at 4,5,6
    f.i16(1);                                // current player
    f.i16(3), f.i16(60), f.i16(61);
    f.f32(0.5f), f.f32(0.25f);
    f.u8(1), f.u8(0), f.u8('m'), f.u8(1);
    f.i32(77);
    f.u8(0);
    for (int i = 0; i < 15; ++i) f.u8(i % 4);
    f.u8(1);
    for (int i = 0; i < 5; ++i) f.i32(1000 + i);
    f.zeros(8 + 5);
    for (int i = 0; i < 20; ++i) f.u8(i == 5);  // player 1's production lock
    f.u8(1), f.zeros(5), f.u8(0);             // stamps, replay flag
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < 75; ++r)
            for (int c = 0; c < 75; ++c) {
                bool city = l == 2 && r == 10 && c == 20;
                f.i16(city ? 25 : 1), f.i16(city ? 0x30 : 1), f.i16(l == 4 ? 500 : 0);
                f.u8(0), f.u8(city ? 1 : 10);
                for (int k = 0; k < 5; ++k) f.u8(k == 1 && city ? 'c' : 'n');
                f.u8(17);
            }
    f.i16(0), f.i16(0);  // map changes
    f.i16(0), f.i16(1);  // cities: one of player 1's
    f.text("Handmade", 10), f.f32(123.5f);
    f.u8(30), f.u8(1), f.u8(20), f.u8(10), f.u8(2), f.u8('v');
    f.u8(20), f.u8(10), f.u8(2), f.u8(0), f.u8(0), f.u8(0), f.u8(0);
    f.u8(2), f.u8(3), f.u8(1), f.u8(8), f.u8(67), f.u8(0);
    f.i16(2), f.i16(40), f.i16(11);
    f.f32(0.4f), f.f32(0.3f), f.f32(0.2f), f.f32(0.1f);
    f.u8(0), f.u8(1), f.u8(1), f.u8(0), f.u8(0);
    f.i32(1234), f.i16(6666), f.u8(0), f.u8(1), f.u8(3), f.u8(0);
    f.i16(0);  // none of the extra side's
    f.i16(0), f.i16(1);  // groups: one of player 1's
    f.i32(10000), f.i32(10001), f.i32(55);
    f.u8(20), f.u8(11), f.u8(2), f.u8(1), f.u8(2), f.text("66", 2);
    f.u8('c'), f.u8(3), f.u8('v');
    f.text("nmnnn", 5), f.u8(0), f.u8(1), f.u8('4');
    f.i16(1), f.u8(1), f.u8(8), f.u8(67), f.u8(63), f.i16(25), f.i16(3), f.u8(4);
    f.i16(0);
    for (int s = 0; s < 3; ++s) {
        f.text(s == 0 ? "Ann" : s == 1 ? "Bob" : "", 20);
        f.i16(s), f.u8(1), f.u8(1), f.u8(1), f.i32(90), f.i16(0);
        f.i32(250), f.i32(1), f.i32(2), f.i32(3), f.i32(10), f.i32(0), f.i32(250);
        f.i16(0), f.i16(s == 2 ? 8 : s), f.i16(s == 2 ? 8 : s);
        for (int i = 0; i < 5; ++i) f.f32(0.2f);
        f.f32(3.0f), f.u8(0), f.u8(0);
        f.u8(0), f.i16(s == 2 ? 8 : s);
        for (int a = 0; a < 7; ++a) f.i16(a == 6 ? 5 : 1);
        for (int a = 0; a < 7; ++a) f.i32(100 * a);
        for (int a = 0; a < 7; ++a) f.f32(0.14f);
        for (int a = 0; a < 7; ++a) f.f32(1.0f);
        for (int a = 0; a < 7; ++a) f.i32(2000 + a);
        for (int k = 0; k < 7; ++k) f.u8(k == 3);  // the earth-magic row: area 6
    }
    f.i16(0), f.i16(0), f.i16(0), f.i16(0);  // unit and population shipments
    f.i16(1);                                // one move for watcher 0
    f.i32(55), f.u8('6'), f.u8(1), f.u8(8), f.u8(67), f.u8(63), f.u8('v'), f.u8('n'), f.u8(1);
    f.u8(21), f.u8(11), f.u8(2), f.u8(20), f.u8(11), f.u8(2);
    f.i16(0);
    f.i16(0), f.i16(0), f.i16(0), f.i16(0);  // battles, sightings
    f.i32(1234567890);
    return f.b;
}

TEST(SaveReading, AFileWrittenByHand) {
    std::vector<uint8_t> bytes = writtenbyhand();
    ASSERT_TRUE(layout::read(bytes).ok) << layout::read(bytes).error;
    auto gs = emptystate();
    saveimage image;
    std::string message;
    ASSERT_TRUE(decodegame(bytes.data(), bytes.size(), image, message)) << message;
    installimage(*gs, image, nullptr);
    EXPECT_EQ(gs->nplayers, 2);
    EXPECT_EQ(gs->curplayer, 1);
    EXPECT_EQ(gs->viewlevel, 3);
    EXPECT_EQ(gs->viewrow, 60);
    EXPECT_EQ(gs->viewcol, 61);
    EXPECT_EQ(gs->turn, 77);
    EXPECT_EQ(gs->knowledgemode, 'm');
    EXPECT_FLOAT_EQ(gs->labourleft, 0.5f);
    EXPECT_EQ(gs->floorseed[3], 1003);
    EXPECT_EQ(gs->sliderlock[1][1], 1);  // player 1, research
    EXPECT_EQ(gs->eventstamp[0], 1);
    EXPECT_EQ(gs->cityselected, 0);  // the selection is not restored
    EXPECT_EQ(gs->savedviewrow[0], 6 % 5);
    EXPECT_EQ(gs->map[2][10][20].terrain, 25);
    EXPECT_EQ(gs->map[2][10][20].known[1], 'c');
    EXPECT_EQ(gs->map[4][0][0].metal, 500);
    ASSERT_EQ(countcities(*gs, 1), 1);
    const city& c = *gs->cityhead[1]->object;
    EXPECT_STREQ(c.name, "Handmade");
    EXPECT_FLOAT_EQ(c.population, 123.5f);
    EXPECT_EQ(c.citylevel, 30);
    EXPECT_EQ(c.col, 20);
    EXPECT_EQ(c.row, 10);
    EXPECT_EQ(c.level, 2);
    EXPECT_EQ(c.designstate1, 2);
    EXPECT_EQ(c.designstate2, 3);
    EXPECT_EQ(c.builditem2, 67);
    EXPECT_EQ(c.buildcost, 40);
    EXPECT_FLOAT_EQ(c.sharemagic, 0.1f);
    EXPECT_EQ(c.lockresearch, 1);
    EXPECT_EQ(c.lockfifth, 1);
    EXPECT_EQ(c.levelpoints, 1234);
    EXPECT_EQ(c.aibuild, 6666);
    EXPECT_EQ(c.newcity, 1);
    ASSERT_EQ(countgroups(*gs, 1), 1);
    const unitgroup& g = *gs->grouphead[1]->object;
    EXPECT_EQ(g.id, 55);
    EXPECT_EQ(std::string(g.orderstring.get(), g.orderlength), "66");
    EXPECT_EQ(g.moves, 3);
    EXPECT_EQ(g.seenby[1], 'm');
    EXPECT_EQ(g.digflag, 1);
    EXPECT_EQ(g.firstmember->hp, 25);
    EXPECT_EQ(g.firstmember->upkeep, 3);
    EXPECT_EQ(g.firstmember->moves, 4);
    EXPECT_EQ(gs->map[2][11][20].grouplist->group, &g);
    EXPECT_STREQ(gs->players[1].name, "Bob");
    EXPECT_EQ(gs->players[1].race, 1);
    EXPECT_EQ(gs->players[1].researchrecord->thresholds[6], 2006);
    EXPECT_EQ(gs->players[1].researchrecord->finished[6], 1);
    EXPECT_EQ(gs->players[1].researchrecord->levels[6], 5);
    ASSERT_TRUE(gs->movehead[0]);
    const moveevent& m = *gs->movehead[0]->object;
    EXPECT_EQ(m.endcol, 21);
    EXPECT_EQ(m.startcol, 20);
    EXPECT_EQ(m.step, '6');
}

// A digest of the running game: its encoding.
std::vector<uint8_t> digest(const gamestate& gs) { return encode(gs, "digest"); }

void expectrefused(gamestate& gs, const std::vector<uint8_t>& bytes, const char* message) {
    std::vector<uint8_t> before = digest(gs);
    saveimage image;
    std::string got;
    EXPECT_FALSE(decodegame(bytes.data(), bytes.size(), image, got));
    EXPECT_EQ(got, message);
    EXPECT_TRUE(digest(gs) == before);
}

TEST(SaveReading, CutOrLengthenedFilesFailTheTrailer) {
    auto gs = newgame(3, 1);
    fillgame(*gs);
    std::vector<uint8_t> bytes = encode(*gs);
    layout::report r = layout::read(bytes);
    ASSERT_TRUE(r.ok);
    // Cut at every block boundary, one byte short, one byte long.
    std::vector<size_t> cuts = r.boundaries;
    cuts.push_back(20), cuts.push_back(136), cuts.push_back(176), cuts.push_back(bytes.size() - 1);
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        expectrefused(*gs, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)), badtrailertext);
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    expectrefused(*gs, longer, badtrailertext);
    expectrefused(*gs, {}, badtrailertext);
}

// A cut that keeps a trailer: the records stop short of it.
TEST(SaveReading, CutsBeforeANewTrailerAreDamage) {
    auto gs = newgame(3, 1);
    fillgame(*gs);
    std::vector<uint8_t> bytes = encode(*gs);
    layout::report r = layout::read(bytes);
    for (size_t cut : r.boundaries) {
        if (cut <= savefixedsize) continue;
        SCOPED_TRACE(cut);
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + long(cut));
        const uint8_t trailer[4] = {0xD2, 0x02, 0x96, 0x49};
        part.insert(part.end(), trailer, trailer + 4);
        expectrefused(*gs, part, badcontenttext);
    }
}

TEST(SaveReading, DamagedValuesAreRefused) {
    auto gs = newgame(3, 1);
    fillgame(*gs);
    const std::vector<uint8_t> good = encode(*gs);
    layout::report r = layout::read(good);
    ASSERT_TRUE(r.ok);
    // Offsets from the layout: the boundaries in order are 3 map-change
    // lists, 4 city lists, 4 group lists, 4 players, 1 computer, then the
    // shipments, moves, battles and sightings (3 lists each).
    const size_t mapchanges0 = r.boundaries[0], cities0 = r.boundaries[3];
    // The first side with groups; its first group has no orders.
    size_t side = 0;
    while (r.groups[side] == 0) ++side;
    ASSERT_TRUE(r.orders[side][0].empty());
    const size_t groups0 = r.boundaries[7 + side];
    const size_t player1 = r.boundaries[12], battles0 = r.boundaries[25];
    struct damage {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    const damage cases[] = {
        {"six players", 20, {6, 0}},
        {"one player", 20, {1, 0}},
        {"current player past the players", 75, {3, 0}},
        {"view row past 65", 79, {66, 0}},
        {"a count of -1", mapchanges0, {0xFF, 0xFF}},
        {"a count past the trailer", cities0, {0xFF, 0x7F}},
        {"a city on row 75", cities0 + 2 + 17, {75}},
        {"a group on level 5", groups0 + 2 + 14, {5}},
        {"a member item past the table", groups0 + 2 + 30 + 0, {95}},
        {"human flag 2", player1 + 22, {2}},
        {"race 9", player1 + 63, {9, 0}},
        {"weapons 6", player1 + 94, {6, 0}},
        {"engines 6", player1 + 96, {6, 0}},
        {"earth magic -1", player1 + 106, {0xFF, 0xFF}},
        {"sides after 'n'", battles0 + 2 + 9, {'s'}},
        {"a cell owner of 7", 176 + 7, {7}},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.what);
        std::vector<uint8_t> bad = good;
        std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + long(d.at));
        expectrefused(*gs, bad, badcontenttext);
    }
}

// Random damage never crashes the reader; what it accepts passes the second
// reader too.
TEST(SaveReading, FuzzedFilesNeverCrash) {
    auto gs = newgame(2, 1);
    fillgame(*gs);
    const std::vector<uint8_t> good = encode(*gs);
    uint32_t x = 12345;
    auto next = [&x] { return x = x * 1103515245u + 12345u; };
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bad = good;
        int flips = 1 + int(next() % 8);
        for (int i = 0; i < flips; ++i) {
            // Mostly the variable part, where the counts are.
            size_t at = next() % 4 ? savefixedsize + next() % (bad.size() - 4 - savefixedsize) : next() % bad.size();
            bad[at] = uint8_t(next() >> 16);
        }
        saveimage image;
        std::string message;
        if (decodegame(bad.data(), bad.size(), image, message)) {
            EXPECT_TRUE(layout::read(bad).ok) << layout::read(bad).error;
        }
    }
}

// Damage the reader cannot tell from the layout: each value fits its field,
// but the game made of it breaks the rules. Refused like any damaged file.
TEST(SaveReading, AFileTheRulesCannotPlayIsRefused) {
    auto gs = newgame(3, 1);
    fillgame(*gs);
    struct damage {
        const char* what;
        void (*spoil)(gamestate&);
    };
    const damage cases[] = {
        {"a city off its city cell", [](gamestate& g) { g.cityhead[1]->object->col ^= 1; }},
        {"a group in another side's list", [](gamestate& g) { g.grouphead[g.nplayers]->object->owner = 2; }},
        {"negative metal on a cell", [](gamestate& g) { g.map[3][30][30].metal = -5; }},
        {"a member with negative hit points",
         [](gamestate& g) { g.grouphead[g.nplayers]->object->firstmember->hp = -1; }},
        {"a group without units", [](gamestate& g) {
             unitgroup& group = *g.grouphead[g.nplayers]->object;
             group.firstmember.reset();
             group.lastmember = group.membercursor = nullptr;
         }},
        {"negative iron", [](gamestate& g) { g.players[2].iron = -1; }},
        {"a computer's memory of another seat", [](gamestate& g) { g.ai[0]->selfindex = 1; }},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.what);
        auto spoilt = newgame(3, 1);
        fillgame(*spoilt);
        ASSERT_TRUE(spoilt->cityhead[1] && spoilt->grouphead[3]);  // the neutral garrisons
        d.spoil(*spoilt);
        expectrefused(*gs, encode(*spoilt), badcontenttext);
    }
}

// A few thousand files damaged at random, in the map and in the records:
// every one the reader accepts loads into a game that keeps every check of
// a running game, and its computer players' memories are sound.
TEST(SaveReading, FuzzedFilesThatLoadKeepTheRules) {
    auto gs = newgame(3, 1);
    fillgame(*gs);
    const std::vector<uint8_t> good = encode(*gs);
    const size_t mapstart = 176;
    auto into = emptystate();
    uint32_t x = 20261219;
    auto next = [&x] { return x = x * 1103515245u + 12345u, x >> 8; };
    int accepted = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bad = good;
        const int flips = 1 + int(next() % 3);
        for (int i = 0; i < flips; ++i) {
            const size_t at = next() % 5 < 2 ? mapstart + next() % (savefixedsize - mapstart)
                                             : savefixedsize + next() % (bad.size() - 4 - savefixedsize);
            bad[at] = uint8_t(next());
        }
        saveimage image;
        std::string message;
        if (!decodegame(bad.data(), bad.size(), image, message)) continue;
        ++accepted;
        installimage(*into, image, nullptr);
        const std::vector<std::string> problems = checkinvariants(*into);
        EXPECT_TRUE(problems.empty()) << "round " << round << ": " << problems.front();
        for (int p = 0; p < into->nplayers; ++p) {
            if (!into->ai[p]) continue;
            EXPECT_TRUE(aiplayerissound(*into->ai[p], into->nplayers)) << "round " << round;
        }
        if (!problems.empty()) break;
    }
    EXPECT_GT(accepted, 300) << accepted;  // enough of them load to tell
}

}  // namespace

// The saved-game format: sizes the layout fixes, fields at their offsets,
// and save, load, save again giving the same bytes.
#include <gtest/gtest.h>

#include "layoutcheck.h"
#include "savefixture.h"
#include "world/research.h"

using namespace savetest;

namespace {

// Low byte first. The cast to int16_t brings the sign back, so the bytes FF FF read as -1 and not
// 65535.
int16_t le16(const std::vector<uint8_t>& b, size_t at) { return int16_t(b[at] | b[at + 1] << 8); }
// The same byte order over four bytes. Each byte is widened to uint32_t before its shift, so a
// high byte of 0x80 or more is not shifted into the sign of an int; the sign comes in with the
// last cast.
int32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}

// Decodes into a saveimage, installs that into the given state and encodes the state again. The
// new encoding carries the fixture's default description "test", so comparing it with the input
// works for games encoded with that description. The check is an EXPECT because a function with a
// return value cannot use ASSERT; after a failed decode the install still runs.
std::vector<uint8_t> reload(const std::vector<uint8_t>& bytes, gamestate& into) {
    saveimage image;
    std::string message;
    EXPECT_TRUE(decodegame(bytes.data(), bytes.size(), image, message)) << message;
    installimage(into, image, nullptr);
    return encode(into);
}

// The bytes the loader clears: the two panel flags and the city selection.
void clearloaderbytes(std::vector<uint8_t>& b) { b[22] = b[23] = b[68] = 0; }

// The size adds up by hand: 176 header bytes and 14 * 28125 cells make 393926. Two players add 16
// bytes of empty map-change, city and group counts, 3 * 227 = 681 of player records, 5 * 2 * 2 =
// 20 of event counts and the 4-byte trailer, which gives 394647.
TEST(SaveFormat, SizesOfBareGames) {
    auto two = barestate(2, 0);
    std::vector<uint8_t> bytes = encode(*two);
    EXPECT_EQ(bytes.size(), 394647u);
    const uint8_t trailer[4] = {0xD2, 0x02, 0x96, 0x49};
    EXPECT_EQ(0, std::memcmp(bytes.data() + bytes.size() - 4, trailer, 4));

    // One computer player adds 20359 bytes: a fixed 20230, two empty lists with 4-byte counts, and
    // 56 + 30 * 2 + 5 = 121 at the end.
    auto computer = barestate(2, 1);
    bytes = encode(*computer);
    EXPECT_EQ(bytes.size(), 415006u);
    EXPECT_TRUE(layout::read(bytes).ok);
}

// Measures records by the growth of the encoding, so the fixed part and the counts of the empty
// lists drop out of the sums.
TEST(SaveFormat, RecordSizesOfGroupsAndBattles) {
    auto gs = barestate(2, 0);
    size_t bare = encode(*gs).size();
    unitgroup& g = append(*gs, gs->grouphead[0], gs->grouptail[0], gs->groupcursor[0]);
    initgroup(g);
    setorders(g, "123", 3);
    addmember(g, 1, 8, 10);
    addmember(g, 1, 8, 10);
    // A group takes 30 bytes, its order letters and 9 for each member: 30 + 3 + 2 * 9 = 51.
    EXPECT_EQ(encode(*gs).size() - bare, 51u);

    size_t before = encode(*gs).size();
    battleevent& b = append(*gs, gs->battlehead[1], gs->battletail[1], gs->battlecursor[1]);
    b.kind = 's';
    b.attacker = std::make_unique<unitgroup>();
    addmember(*b.attacker, 1, 8, 5), addmember(*b.attacker, 1, 8, 5);
    b.defendergroup = std::make_unique<unitgroup>();
    for (int i = 0; i < 3; ++i) addmember(*b.defendergroup, 2, 9, 5);
    // A battle with sides: 15 bytes of its own, 2 + 2 * 6 for the attackers, 1 byte between, and 2
    // + 3 * 6 for the defenders, 50 in all.
    EXPECT_EQ(encode(*gs).size() - before, 50u);
    battleevent& plain = append(*gs, gs->battlehead[1], gs->battletail[1], gs->battlecursor[1]);
    plain.kind = 'n';
    // Kind 'n' stores no sides, not even their counts, so this second battle adds just its 15
    // bytes.
    EXPECT_EQ(encode(*gs).size() - before, 65u);
}

// The seven flags are the last bytes of the 227-byte player record, 220 to 226. Scrying belongs in
// the last of them and earth magic in the fourth, whatever their values as indexes in memory. The
// reload shows that the reader undoes the same mapping.
TEST(SaveFormat, FinishedFlagsInDialogRowOrder) {
    auto gs = barestate(2, 0);
    research& r = *gs->players[0].researchrecord;
    r.finished[areascrying] = 1;
    std::vector<uint8_t> bytes = encode(*gs);
    // Player 0's record follows the empty map-change, city and group lists.
    size_t player0 = savefixedsize + 2 * 2 + 3 * 2 + 3 * 2;
    EXPECT_EQ(bytes[player0 + 226], 1);
    r.finished[areascrying] = 0;
    r.finished[areaearthmagic] = 1;
    bytes = encode(*gs);
    EXPECT_EQ(bytes[player0 + 223], 1);
    EXPECT_EQ(bytes[player0 + 226], 0);
    auto back = emptystate();
    reload(bytes, *back);
    EXPECT_EQ(back->players[0].researchrecord->finished[areaearthmagic], 1);
    EXPECT_EQ(back->players[0].researchrecord->finished[areascrying], 0);
}

// The header has one byte per player for this count, at 169 + player, so 300 is stored as 300 -
// 256 = 44. The loaded game must still say 300, which that byte cannot supply; the 300 records of
// player 1's move list can.
TEST(SaveFormat, MoveCountsAbove255ComeBackWhole) {
    auto gs = barestate(3, 0);
    for (int k = 0; k < 300; ++k) append(*gs, gs->movehead[1], gs->movetail[1], gs->movecursor[1]);
    gs->eventstamp[1] = 300;
    gs->eventstamp[2] = 7;  // no moves: the byte stands
    std::vector<uint8_t> bytes = encode(*gs);
    EXPECT_EQ(bytes[170], 44);
    auto back = emptystate();
    reload(bytes, *back);
    EXPECT_EQ(back->eventstamp[1], 300);
    EXPECT_EQ(back->eventstamp[2], 7);
}

// Reads back values that fillgame put into the game, so its numbers and the ones here must change
// together. The description is shorter than its 20-byte field, and the rest of the field has to be
// zero.
TEST(SaveFormat, HeaderFieldsAtTheirOffsets) {
    auto gs = newgame(3, 1);
    fillgame(*gs);
    gs->curplayer = 2;
    std::vector<uint8_t> bytes = encode(*gs, "My game");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "My game");
    for (int i = 7; i < 20; ++i) EXPECT_EQ(bytes[size_t(i)], 0);
    EXPECT_EQ(le16(bytes, 20), 3);
    EXPECT_EQ(le16(bytes, 60), 1);   // the last step's owner, then its cell
    EXPECT_EQ(le16(bytes, 62), 2);
    EXPECT_EQ(le16(bytes, 75), 2);
    EXPECT_EQ(le16(bytes, 77), 1);
    EXPECT_EQ(le16(bytes, 81), 65);
    EXPECT_EQ(le32(bytes, 95), 12);
    EXPECT_EQ(le32(bytes, 132), 9999998);
    // The file keeps four lock bytes per player, while sliderlock is indexed by slider first and
    // player second: sliderlock[3][1] lands at 149 + 4 * 1 + 3 = 156.
    EXPECT_EQ(bytes[149 + 4 * 0 + 1], 1);  // player 0's research lock
    EXPECT_EQ(bytes[149 + 4 * 1 + 3], 1);  // player 1's magic lock
    const mapcell& cell = gs->map[2][30][40];
    // Cells run by level, then row, then column. Level 2, row 30, column 40 is cell (150 + 30) *
    // 75 + 40 = 13540, at byte 176 + 14 * 13540 = 189736.
    size_t at = 176 + 14 * size_t((75 * 2 + 30) * 75 + 40);
    EXPECT_EQ(le16(bytes, at), cell.terrain);
    EXPECT_EQ(bytes[at + 7], cell.owner);
}

// Save, load, save: the same bytes but for what the loader clears, for
// every count of players, with and without computer players.
TEST(SaveFormat, RoundTripsAreExact) {
    struct game {
        int n, computers;
    };
    for (game g : {game{2, 0}, game{2, 1}, game{3, 2}, game{4, 0}, game{5, 4}, game{5, 1}}) {
        SCOPED_TRACE(testing::Message() << g.n << " players, " << g.computers << " computers");
        auto gs = newgame(g.n, g.computers, 11 + g.n);
        fillgame(*gs);
        // Both are set to nonzero values first, as otherwise the loader's clearing of them would
        // go unnoticed.
        gs->stackpanelshown = 1, gs->cityselected = 1;
        std::vector<uint8_t> first = encode(*gs);
        // The independent reader looks at the bytes before the game's own loader does, so a
        // mistake made alike in writing and loading can still show up here.
        layout::report r = layout::read(first);
        ASSERT_TRUE(r.ok) << r.error;
        auto back = emptystate();
        std::vector<uint8_t> second = reload(first, *back);
        // Cleared after the reload, so the loader has seen the bytes as they were written; the
        // expected copy is then brought to what a loaded game encodes.
        clearloaderbytes(first);
        ASSERT_EQ(first.size(), second.size());
        EXPECT_TRUE(first == second);
        // And through once more, with nothing cleared this time.
        auto again = emptystate();
        EXPECT_TRUE(reload(second, *again) == second);
    }
}

// Compares the loaded objects themselves, which equal bytes alone would not prove: a field that is
// dropped and written as a constant also round-trips. Sides run from 0 to 3 because the side after
// the last player owns cities and groups too.
TEST(SaveFormat, LoadedGameHoldsTheStoredRecords) {
    auto gs = newgame(3, 1);
    fillgame(*gs);
    auto back = emptystate();
    reload(encode(*gs), *back);
    ASSERT_EQ(back->nplayers, 3);
    EXPECT_STREQ(back->players[1].name, "Player 1");
    EXPECT_EQ(countgroups(*back, 1), countgroups(*gs, 1));
    EXPECT_EQ(countcities(*back, 3), countcities(*gs, 3));
    // Names of 14 letters keep their first 10, ended.
    int k = 0;
    // k counts on across the sides just as in fillgame, so the names match only if loading keeps
    // the order of the records in every list.
    for (int s = 0; s <= 3; ++s)
        for (citynode* c = back->cityhead[s].get(); c; c = c->next.get(), ++k)
            EXPECT_STREQ(c->object->name, k % 3 == 0 ? "Ninechars" : k % 3 == 1 ? "Tenletters" : "Fourteen c");
    // Every group stands on its cell again.
    for (int s = 0; s <= 3; ++s)
        for (groupnode* g = back->grouphead[s].get(); g; g = g->next.get()) {
            // Cells refer to groups by pointer, so a load has to link its new objects into the
            // map. The comparison is by address; an equal copy of the group would not do.
            const unitgroup& u = *g->object;
            bool found = false;
            for (cellnode* c = back->map[u.level][u.row][u.col].grouplist.get(); c; c = c->next.get())
                found |= c->group == &u;
            EXPECT_TRUE(found);
        }
    // The battle with sides has both: the defenders as one group of the
    // watcher's on a cell of their own.
    const battleevent& b = *back->battlehead[2]->next->object;
    // fillgame appends the plain battle first and the one with sides second, hence head->next here
    // and the null attacker expected of the head further down.
    ASSERT_TRUE(b.attacker && b.defendergroup && b.defendercell);
    EXPECT_EQ(countmembers(*b.attacker), 2);
    // 300 does not fit in one byte, so a hit-point field cut to eight bits would come back as 44.
    EXPECT_EQ(b.attacker->firstmember->hp, 300);
    EXPECT_EQ(countmembers(*b.defendergroup), 3);
    EXPECT_EQ(b.defendergroup->owner, 2);
    EXPECT_EQ(b.defendercell->grouplist->group, b.defendergroup.get());
    EXPECT_EQ(back->battlehead[2]->object->attacker, nullptr);
    EXPECT_FLOAT_EQ(b.defencefactor, 1.25f);
    // No selection after a load.
    EXPECT_EQ(back->selgroup, nullptr);
    EXPECT_EQ(back->cityselected, 0);
}

// Three groups test the rule one condition at a time: no orders on a cell with claim 2, no orders
// with claim 1, and orders "123" with claim 2. After loading, the first has the letter 'm', the
// second still has no orders and the third keeps its route.
TEST(SaveFormat, StandingMineOrders) {
    auto gs = barestate(2, 0);
    auto addgroup = [&](int row, const char* orders, int claim) -> unitgroup& {
        unitgroup& g = append(*gs, gs->grouphead[0], gs->grouptail[0], gs->groupcursor[0]);
        initgroup(g);
        g.level = 0, g.row = uint8_t(row), g.col = 5;
        if (orders) setorders(g, orders, int(std::strlen(orders)));
        gs->map[0][row][5].claim = uint8_t(claim);
        addmember(g, 1, 22, 10);
        return g;
    };
    addgroup(1, nullptr, 2);
    addgroup(2, nullptr, 1);
    addgroup(3, "123", 2);
    auto back = emptystate();
    reload(encode(*gs), *back);
    const unitgroup& miner = *back->grouphead[0]->object;
    ASSERT_TRUE(miner.orderstring);
    EXPECT_EQ(miner.orderstring[0], 'm');
    // The letter stands in the string while the length stays 0, so code that goes by orderlength
    // sees no steps to walk.
    EXPECT_EQ(miner.orderlength, 0);
    EXPECT_FALSE(back->grouphead[0]->next->object->orderstring);
    const unitgroup& passing = *back->grouphead[0]->next->next->object;
    EXPECT_EQ(std::string(passing.orderstring.get(), passing.orderlength), "123");
}

}  // namespace

// Games to save in the tests: a new game on the fixed world with every
// list filled, a save folder of its own that goes away afterwards, and a
// digest of a game (its encoding) to tell whether anything changed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ai/aiplayer.h"
#include "rules/replayrecords.h"
#include "rules/shipments.h"
#include "savegame/savegame.h"
#include "world/gamestate.h"
#include "world/random.h"

namespace savetest {

// A state with no players made yet, which is what the tests load a saved game into.
inline std::unique_ptr<gamestate> emptystate() {
    auto gs = std::make_unique<gamestate>();
    initgamestate(*gs, nullptr);
    return gs;
}

// n players, the first `computers` of them computer players; a new game
// on map.dat from the seed.
inline std::unique_ptr<gamestate> newgame(int n, int computers, int32_t seed = 7) {
    auto gs = emptystate();
    // Seeded before the players and the world are made, so the same arguments start from the same
    // random sequence and a failing test can be repeated.
    seedrandom(seed);
    makeplayers(*gs, n);
    for (int i = 0; i < n; ++i) {
        // Computer players take the low numbers: newgame(3, 1) makes player 0 a computer and 1 and
        // 2 human.
        gs->players[i].human = i < computers ? 0 : 1;
        setupplayer(gs->players[i], i, false);
        std::snprintf(gs->players[i].name, sizeof gs->players[i].name, "Player %d", i);
    }
    // The side after the last player is set up as well, since the save holds n + 1 player records.
    // Its second argument is 8, where the players pass their own number.
    setupplayer(gs->players[n], 8, false);
    // True for 2 players with 1 computer, false for 3 with 1, where two humans share the game.
    gs->singlehuman = (n - computers) == 1;
    gs->mapkind = 0;
    setupcomputerplayers(*gs);
    setupnewgame(*gs, "map.dat");
    return gs;
}

// A game with no cities, groups or events: the bare format.
inline std::unique_ptr<gamestate> barestate(int n, int computers) {
    // Skips the computer and new-game setup that newgame runs, and leaves singlehuman as
    // initgamestate set it.
    auto gs = emptystate();
    seedrandom(1);
    makeplayers(*gs, n);
    for (int i = 0; i < n; ++i) {
        gs->players[i].human = i < computers ? 0 : 1;
        setupplayer(gs->players[i], i, false);
    }
    setupplayer(gs->players[n], 8, false);
    return gs;
}

// Adds a fresh record at the end of a list, with head, tail and cursor handed on to appendnode.
// The list owns the record; the reference stays good while more are appended, since nodes are
// linked and not moved. The unnamed state is not used.
template <class T>
T& append(gamestate&, std::unique_ptr<listnode<T>>& head, listnode<T>*& tail, listnode<T>*& cursor) {
    return *appendnode(head, tail, cursor, makeowned<T>())->object;
}

// item2, item3, upkeep and moves are fixed values. The group takes ownership of the member, and
// the reference returned lets the caller change a field afterwards, as fillgame does with upkeep.
inline groupmember& addmember(unitgroup& g, int body, int item1, int hp) {
    auto m = std::make_unique<groupmember>();
    m->body = uint8_t(body), m->item1 = uint8_t(item1), m->item2 = 67, m->item3 = 0;
    m->hp = int16_t(hp), m->upkeep = 3, m->moves = 2;
    return *appendmember(g, std::move(m));
}

// Every list of every player non-empty, with the odd cases of the format:
// orders of 0 and 255 letters, city names of 9, 10 and 14 letters, battles
// with and without sides, a mine worked by a group.
inline void fillgame(gamestate& gs) {
    const int n = gs.nplayers;
    for (int p = 0; p < n; ++p) {
        // append needs a cursor to refer to, and none is kept for map changes here, so a throwaway
        // one takes its place.
        mapeventnode* nocursor = nullptr;
        mapevent& e = append(gs, gs.mapeventhead[p], gs.mapeventtail[p], nocursor);
        e.kind = 4, e.effect = 7, e.level = 1, e.row = 20, e.col = 30;
        e.data[0] = 1, e.data[4] = 9, e.stamp = 3 + p, e.displaybefore = 0x1013, e.terrainbefore = 14;

        unitshipment& u = append(gs, gs.unitshiphead[p], gs.unitshiptail[p], gs.unitshipcursor[p]);
        u.unit.body = uint8_t(p), u.unit.item1 = 8, u.unit.item2 = 67, u.unit.upkeep = 4, u.turnsleft = 2;
        u.destlevel = 0, u.destrow = 10, u.destcol = 11, u.sourcelevel = 1, u.sourcerow = 12, u.sourcecol = 13;

        popshipment& s = append(gs, gs.popshiphead[p], gs.popshiptail[p], gs.popshipcursor[p]);
        s.citizens = 30 + p, s.turnsleft = 1, s.destlevel = 2, s.destrow = 3, s.destcol = 4;
        // Level 4, row 74, column 74 is the last cell of the map and the highest position the
        // layout check accepts.
        s.sourcelevel = 4, s.sourcerow = 74, s.sourcecol = 74;

        // Three moves with steps '1' to '3', the last of them with battle 'c' and the others with
        // 'n'.
        for (int k = 0; k < 3; ++k) {
            moveevent& m = append(gs, gs.movehead[p], gs.movetail[p], gs.movecursor[p]);
            m.groupid = 100 + k, m.step = char('1' + k), m.unit[0] = 1, m.unit[1] = 8;
            m.battle = k == 2 ? 'c' : 'n', m.owner = uint8_t((p + 1) % n), m.visibility = 'v';
            m.startcol = 5, m.startrow = 6, m.startlevel = 0, m.endcol = 6, m.endrow = 7, m.endlevel = 0;
        }
        // Agrees with the three moves just added. A load goes by the number of moves when there
        // are some, so another value here would not survive the round trip.
        gs.eventstamp[p] = 3;

        // The battle without sides comes first and the one with sides second; the loading test
        // finds them by that order.
        battleevent& plain = append(gs, gs.battlehead[p], gs.battletail[p], gs.battlecursor[p]);
        plain.attackerrace = 1, plain.defenderrace = 2, plain.col = 9, plain.row = 8, plain.level = 3;
        plain.kind = 'n', plain.defencefactor = 0, plain.seed = 4242, plain.retreat = 1;
        battleevent& sides = append(gs, gs.battlehead[p], gs.battletail[p], gs.battlecursor[p]);
        sides.attackerrace = 3, sides.defenderrace = 4, sides.col = 9, sides.row = 8, sides.level = 3;
        // 1.25 has an exact binary form, as have 0.75 and 0.5 below, so no rounding can blur a
        // comparison.
        sides.kind = 's', sides.defencefactor = 1.25f, sides.seed = 99, sides.retreat = 0;
        sides.attacker = std::make_unique<unitgroup>();
        initgroup(*sides.attacker);
        // The next player attacks, with the last wrapping round to 0: for n = 3 and p = 2 the
        // owner is (2 + 1) % 3 = 0.
        sides.attacker->owner = uint8_t((p + 1) % n);
        addmember(*sides.attacker, 1, 8, 300).upkeep = 0;
        addmember(*sides.attacker, 1, 9, 12).upkeep = 0;
        sides.defendergroup = std::make_unique<unitgroup>();
        initgroup(*sides.defendergroup);
        sides.defendergroup->owner = uint8_t(p);
        for (int k = 0; k < 3; ++k) addmember(*sides.defendergroup, 2, 10 + k, 20 + k).upkeep = 0;
        // The event owns both the cell and the defenders; the cell just points at the group.
        sides.defendercell = std::make_unique<mapcell>();
        celladdgroup(*sides.defendercell, sides.defendergroup.get());

        sighting& g = append(gs, gs.sightinghead[p], gs.sightingtail[p], gs.sightingcursor[p]);
        g.groupid = sightingmarker, g.unit[0] = 3, g.owner = uint8_t((p + 1) % n), g.visibility = 'v';
        g.level = 2, g.row = 40, g.col = 41, g.kind = 's';
    }
    // Orders of every length; city names at the field's edges.
    const char* names[] = {"Ninechars", "Tenletters", "Fourteen chars"};
    int k = 0;
    for (int s = 0; s <= n; ++s)
        for (citynode* c = gs.cityhead[s].get(); c; c = c->next.get(), ++k) {
            // Clears the whole field first, so nothing of a longer earlier name is left behind the
            // new name's ending zero.
            std::memset(c->object->name, 0, sizeof c->object->name);
            std::strcpy(c->object->name, names[k % 3]);
            c->object->buildbody = 1, c->object->builditem1 = 8, c->object->buildcost = 40;
        }
    k = 0;
    for (int s = 0; s <= n; ++s)
        for (groupnode* g = gs.grouphead[s].get(); g; g = g->next.get(), ++k) {
            unitgroup& u = *g->object;
            // Groups take turns: the first of every three keeps the orders it had, the second gets
            // 255 letters, the most a one-byte length can hold, and the third gets "123".
            if (k % 3 == 1) {
                std::string route(255, '6');
                setorders(u, route.c_str(), 255);
            } else if (k % 3 == 2) {
                setorders(u, "123", 3);
            }
            // The two flags run through all four pairs as k goes from 0 to 3, so swapping them in
            // the file would show.
            u.task = 10000 + k, u.role = 10001, u.aihandled = k & 1, u.digflag = (k >> 1) & 1;
        }
    gs.turn = 12;
    gs.labourleft = 0.75f, gs.mineleft = 0.5f;
    gs.viewlevel = 1, gs.viewrow = 20, gs.viewcol = 65;
    gs.fromowner = 1, gs.fromlevel = 2, gs.fromrow = 3, gs.fromcol = 4;
    // Filled for five players whatever n is: the books come out as 1, 2, 3, 4, 1 and the map modes
    // as 0, 1, 2, 3, 0.
    for (int p = 0; p < 5; ++p) gs.nextbook[p] = uint8_t(1 + p % 4), gs.minimapmode[p] = uint8_t(p % 4);
    // Slider first, player second: slider 1 of player 0 and slider 3 of player 1.
    // HeaderFieldsAtTheirOffsets looks for these two.
    gs.sliderlock[1][0] = 1, gs.sliderlock[3][1] = 1;
    gs.floorseed[4] = 9999998;
}

// An empty failure text means success. A failure is recorded without stopping the test, and
// whatever bytes there are come back to the caller.
inline std::vector<uint8_t> encode(const gamestate& gs, const char* description = "test") {
    std::vector<uint8_t> bytes;
    std::string failure = encodegame(gs, description, bytes);
    EXPECT_EQ(failure, "");
    return bytes;
}

// A save folder of the test's own, removed with everything in it.
struct savefolder {
    std::filesystem::path path;
    savefolder() {
        char pattern[64];
        std::snprintf(pattern, sizeof pattern, "kelvorin-saves-%d-XXXXXX", int(getpid()));
        std::string t = (std::filesystem::temp_directory_path() / pattern).string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer; path
        // copies the result before t goes away.
        path = mkdtemp(t.data());
        setsavefolder(path.c_str());
    }
    ~savefolder() {
        // Puts the folder back to "saver" before deleting, because the setting outlives this
        // object and the test of the slot paths expects that name.
        setsavefolder("saver");
        std::filesystem::remove_all(path);
    }
    // Files in the folder (a temporary file left behind shows here).
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        // A directory lists its entries in no fixed order, so they are sorted for comparison with
        // an expected list.
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace savetest

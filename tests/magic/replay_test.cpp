// Spell events replayed to a watcher: the map rolled back, the changes
// played again, and the cells left exactly as the live spells left them.
#include <gtest/gtest.h>

#include <vector>

#include "rules/cellunits.h"
#include "rules/replayrecords.h"
#include "magic/spelleffects.h"
#include "magicfixture.h"
#include "platform/machine/machine.h"

namespace {

using magictest::caster;
using magictest::watcher;

class replaytest : public magictest::fixture {
protected:
    // The watcher's turn start as the turn rules walk his list: every event
    // taken back, last first; every event played; the cells put back.
    std::vector<mapevent*> list() {
        std::vector<mapevent*> v;
        for (mapeventnode* n = gs->mapeventhead[watcher].get(); n; n = n->next.get()) v.push_back(n->object.get());
        return v;
    }
    void rollback() {
        gs->curplayer = watcher;
        std::vector<mapevent*> v = list();
        for (auto it = v.rbegin(); it != v.rend(); ++it) undomapevent(*gs, **it);
    }
    void play() {
        for (mapevent* e : list()) playmapevent(*gs, *e);
    }
    void replay() {
        rollback();
        play();
        finishmapevents(*gs);
        freelist(gs->mapeventhead[watcher], gs->mapeventtail[watcher], gs->mapeventtail[watcher]);
        gs->curplayer = caster;
    }
    struct look {
        int16_t terrain, display, metal;
        uint8_t claim, owner;
        bool operator==(const look&) const = default;
    };
    look at(int l, int r, int c) {
        const mapcell& m = cell(l, r, c);
        return {m.terrain, m.display, m.metal, m.claim, m.owner};
    }
};

TEST_F(replaytest, AWeakenedMineSeenTwiceEndsAsItWasLeft) {
    struct {
        int16_t metal;
        int16_t terrain;
        int16_t metalafter;
    } rows[] = {{900, 915, 300}, {500, 915, 0}};
    for (auto& r : rows) {
        mapcell& m = cell(0, 5, 5);
        m.terrain = r.terrain, m.metal = r.metal;
        classifycell(m);
        castearth(fx, 0, 0, 5, 5);
        gs->eventstamp[watcher] = 3;
        castearth(fx, 0, 0, 5, 5);
        look live = at(0, 5, 5);
        EXPECT_EQ(live.metal, r.metalafter);
        replay();
        EXPECT_EQ(at(0, 5, 5), live);
    }
}

TEST_F(replaytest, EveryChangeIsPutBackWhole) {
    // Holes with their pair, a wall later dug, a transferred mine whose code
    // is wider than a byte, a worked mine closed by weakening, a devastated city.
    cell(2, 5, 5).terrain = 3;
    castearth(fx, 3, 2, 6, 6);
    castearth(fx, 7, 2, 8, 8);
    cell(2, 8, 8).terrain = terrainfloor;  // dug through afterwards
    cell(2, 9, 9).terrain = 918, cell(2, 9, 9).metal = 650;
    casttransport(fx, 7, 2, 9, 9, 2, 12, 12);
    mapcell& mine = cell(2, 14, 14);
    mine.terrain = 915, mine.metal = 100, mine.claim = 2, mine.owner = caster;
    gs->players[caster].minesworked = 1;
    castearth(fx, 0, 2, 14, 14);
    city* t = town(watcher, 2, 20, 20);
    t->citylevel = 40;
    castearth(fx, 5, 2, 20, 20);
    const int cells[][3] = {{2, 6, 6}, {1, 6, 6}, {2, 8, 8}, {2, 9, 9}, {2, 12, 12}, {2, 14, 14}, {2, 20, 20}};
    std::vector<look> before;
    for (auto& c : cells) before.push_back(at(c[0], c[1], c[2]));
    int16_t mines = gs->players[caster].minesworked;
    uint8_t level = t->citylevel;
    replay();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(at(cells[i][0], cells[i][1], cells[i][2]), before[i]) << i;
    EXPECT_EQ(gs->players[caster].minesworked, mines);
    EXPECT_EQ(t->citylevel, level);
    EXPECT_EQ(gs->replayingspells, 0);
}

TEST_F(replaytest, TheRollBackShowsWhatTheWatcherSawBefore) {
    cell(1, 5, 5).terrain = 3;
    classifycell(cell(1, 5, 5));
    const int16_t display = cell(1, 5, 5).display;
    castearth(fx, 1, 1, 5, 5);
    rollback();
    EXPECT_EQ(cell(1, 5, 5).terrain, 3);
    EXPECT_EQ(cell(1, 5, 5).display, display);
    play();
    EXPECT_EQ(cell(1, 5, 5).terrain, terrainfloor);
    EXPECT_EQ(gs->replayingspells, 0);
    finishmapevents(*gs);
    EXPECT_EQ(cell(1, 5, 5).terrain, terrainfloor);
}

TEST_F(replaytest, WatchersOfAComputersSpell) {
    EXPECT_EQ(findwatcher(fx, 0, 5, 5), caster);
    for (int p = 0; p < 5; ++p) cell(0, 5, 5).known[p] = 'm';
    EXPECT_EQ(findwatcher(fx, 0, 5, 5), 255);
    gs->viewcol = 17;
    EXPECT_EQ(showtowatcher(fx, 0, 5, 5), -1);
    EXPECT_EQ(gs->viewcol, 17);
}

TEST(shake, AmplitudeFallsEveryTwentyFrames) {
    EXPECT_EQ(shakeamplitude(0), 5);
    EXPECT_EQ(shakeamplitude(19), 5);
    EXPECT_EQ(shakeamplitude(20), 4);
    EXPECT_EQ(shakeamplitude(40), 3);
    EXPECT_EQ(shakeamplitude(59), 3);
}

// The rectangle a spell asks the map picture of, in cells, and its mode.
struct asked {
    int col, row, width, height, mode;
    bool operator==(const asked&) const = default;
};
asked lastasked;
std::unique_ptr<uint8_t[]> recordregion(gamestate&, int, int, int& w, int& h, int& c, int& r, int mode) {
    lastasked = {c, r, w, h, mode};
    return std::unique_ptr<uint8_t[]>(new uint8_t[size_t(w) * size_t(h) * 1296]());
}

TEST_F(replaytest, TheShakingCitysPictureStartsOneColumnLeftOfIt) {
    magicseams.drawregion = recordregion;
    gs->viewcol = gs->viewrow = 0;
    shakecell(fx, 0, 5, 5);
    // Four columns from one left of the city, three rows from one above;
    // the city's own tile left out.
    EXPECT_EQ(lastasked, (asked{4, 4, 4, 3, 2}));
}

TEST_F(replaytest, TheEyeWaitsForItsFrames) {
    gs->viewcol = gs->viewrow = 0;
    uint64_t before = machine::retracecount();
    playeye(fx, 0, 3, 3);
    // Eight frames: 4 retraces each forward, 25 held, 2 each back.
    EXPECT_GE(machine::retracecount() - before, 6u * 8u + 25u);
}

}  // namespace

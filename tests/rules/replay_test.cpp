// Hot seat: what one human records of another's turn, and the replay at
// the start of his own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/battle.h"
#include "combat/fightbattle.h"
#include "platform/display.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "rules/recording.h"
#include "rules/replay.h"
#include "rules/replayrecords.h"
#include "rulestesting.h"

using namespace rulestest;

namespace {

// Two humans on an all-floor map that both see; the display in its mode
// for the replay's banner.
class replaytest : public ::testing::Test {
protected:
    std::unique_ptr<gamestate> gs;
    hookguard guard;
    static std::string log;  // what the hooks saw, in order

    void SetUp() override {
        machine::resetfortest();
        resettimersfortest();
        resetdisplayfortest();
        resetscreenfortest();
        detectvbe(0);
        ASSERT_EQ(setvbemode(0x101), 1);
        clearpages();
        retraceoff = 1;
        gs = makegame(2);
        worldtest::forcells(*gs, [](int, int, int, mapcell& m) { m.known[0] = m.known[1] = 'c'; });
        gs->showmoves = 1;
        log.clear();
        rulesseams = ruleshooks{};
        rulesseams.animstep = [](gamestate&, const uint8_t*, int, uint8_t, int col, int row, char d) {
            log += "S" + std::to_string(col) + "," + std::to_string(row) + d + " ";
        };
        rulesseams.playmapevent = [](gamestate&, mapevent& e) { log += "M" + std::to_string(e.effect) + " "; };
    }

    void TearDown() override {
        freegamestate(*gs);
        retraceoff = 0;
    }

    // Player 0's group steps once to the cell in the direction; player 1
    // watches. The group stays where it was: only the record counts.
    void step(unitgroup& g, char d, int col, int row) {
        gs->curplayer = 0;
        gs->fromlevel = g.level, gs->fromrow = int16_t(row), gs->fromcol = int16_t(col);
        gs->fromowner = noowner;
        recordmove(*gs, g, d);
        g.col = uint8_t(col), g.row = uint8_t(row);
    }

    void spell(int effect) {
        mapevent e;
        e.kind = 4, e.effect = uint8_t(effect), e.level = 0, e.row = 30, e.col = 30;
        recordmapevent(*gs, 1, e);
    }

    void replayfor(int p) {
        gs->curplayer = int16_t(p);
        replayturn(*gs);
    }
};
std::string replaytest::log;

}  // namespace

TEST_F(replaytest, astepisrecordedforawatcherwhoseesitandcountsforhim) {
    unitgroup& g = groupat(*gs, 0, 0, 20, 20);
    step(g, '6', 21, 20);
    ASSERT_TRUE(gs->movehead[1]);
    const moveevent& e = *gs->movehead[1]->object;
    EXPECT_EQ(e.step, '6');
    EXPECT_EQ(e.startcol, 20);
    EXPECT_EQ(e.endcol, 21);
    EXPECT_EQ(e.battle, 'n');
    EXPECT_EQ(gs->eventstamp[1], 1);
    EXPECT_FALSE(gs->movehead[0]);  // never for the player who moves
    // Unseen at both ends: nothing.
    gs->map[0][20][21].known[1] = 'm';
    gs->map[0][20][22].known[1] = 'n';
    step(g, '6', 22, 20);
    EXPECT_EQ(gs->eventstamp[1], 1);
    // A step onto another player's seen group flags the battle.
    gs->fromowner = 1;
    gs->curplayer = 0;
    gs->fromcol = 20;
    recordmove(*gs, g, '4');
    EXPECT_EQ(gs->movetail[1]->object->battle, 'c');
}

TEST_F(replaytest, withoutshownmovesorwithonehumannothingisrecorded) {
    unitgroup& g = groupat(*gs, 0, 0, 20, 20);
    gs->showmoves = 0;
    step(g, '6', 21, 20);
    EXPECT_FALSE(gs->movehead[1]);
    gs->showmoves = 1;
    gs->singlehuman = 1;
    step(g, '6', 22, 20);
    EXPECT_FALSE(gs->movehead[1]);
}

TEST_F(replaytest, stepsplayinorderwithspellsbetweentherightsteps) {
    unitgroup& g = groupat(*gs, 0, 0, 20, 20);
    spell(3);  // before any step
    step(g, '6', 21, 20);
    step(g, '6', 22, 20);
    spell(7);  // between the second and third step
    step(g, '3', 23, 21);
    replayfor(1);
    EXPECT_EQ(log, "M3 S20,206 S21,206 M7 S22,203 ");
    EXPECT_FALSE(gs->movehead[1]);
    EXPECT_FALSE(gs->mapeventhead[1]);
    EXPECT_EQ(gs->mapeventtail[1], nullptr);
    EXPECT_EQ(gs->eventstamp[1], 0);
    EXPECT_EQ(gs->replaying, 0);
    EXPECT_EQ(g.seenby[1], 'n');
}

TEST_F(replaytest, withshownmovesofftherecordsarediscardedunplayed) {
    unitgroup& g = groupat(*gs, 0, 0, 20, 20);
    step(g, '6', 21, 20);
    spell(3);
    gs->showmoves = 0;
    replayfor(1);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(gs->movehead[1]);
    EXPECT_FALSE(gs->mapeventhead[1]);
}

TEST_F(replaytest, theviewfollowsthestepintothemiddleofthewindow) {
    static std::vector<std::pair<int, int>> scrolls;
    scrolls.clear();
    rulesseams.scrollview = [](gamestate&, int dx, int dy) { scrolls.push_back({dx, dy}); };
    const struct {
        int col, row;
        std::vector<std::pair<int, int>> want;
    } rows[] = {
        {11, 15, {{-1, 0}}},  // window column 1
        {12, 15, {{0, 0}}},   // column 2: a scroll of nothing, still once
        {18, 15, {{1, 0}}},   // column 8
        {19, 19, {{2, 2}}},   // column and row 9
        {15, 15, {}},         // the middle: no scroll
    };
    for (auto& r : rows) {
        scrolls.clear();
        worldtest::forcells(*gs, [](int, int, int, mapcell& m) { m.known[1] = 'c'; });  // the last replay forgot
        unitgroup& g = groupat(*gs, 0, 0, r.row, r.col);
        gs->curplayer = 1;
        gs->viewcol = gs->viewrow = 10;
        gs->savedviewlevel[1] = 0;
        step(g, '2', r.col, r.row + 1);
        replayfor(1);
        EXPECT_EQ(scrolls, r.want) << r.col << "," << r.row;
        EXPECT_EQ(gs->selcol, r.col);
    }
}

TEST_F(replaytest, thedefenderseesthesamebattleagain) {
    gs->fight = makeowned<battle>();
    makebattle(*gs->fight);
    unitgroup& a = groupat(*gs, 0, 0, 20, 20, 1, 12, 3);
    groupat(*gs, 1, 0, 20, 21, 2, 8, 3);
    gs->curplayer = 0;
    battleevent* seen = recordbattle(*gs, a, 0, 20, 21, 1.0f);
    ASSERT_TRUE(gs->battlehead[1]);
    EXPECT_EQ(seen, gs->battlehead[1]->object.get());
    const battleevent& e = *gs->battlehead[1]->object;
    EXPECT_EQ(e.kind, 's');
    ASSERT_TRUE(e.attacker && e.defendergroup);
    EXPECT_EQ(countmembers(*e.defendergroup), 3);
    fightbattle(*gs->fight, gs->itemtable.get(), a, gs->map[0][20][21], 0, 0, 1.0f, battlesilent, 0, 4242, 0);
    recordbattleoutcome(seen, gs->fight->seed, gs->fight->retreat);
    const int attackersleft = countmembers(a);
    const unitgroup* d = gs->map[0][20][21].grouplist ? gs->map[0][20][21].grouplist->group : nullptr;
    const int defendersleft = d ? countmembers(*d) : 0;
    gs->curplayer = 1;
    gs->battlecursor[1] = gs->battlehead[1].get();
    replaybattle(*gs);
    EXPECT_EQ(countmembers(*e.attacker), attackersleft);
    EXPECT_EQ(countmembers(*e.defendergroup), defendersleft);
    EXPECT_EQ(gs->battlecursor[1], nullptr);
}

// The game's own hook: a city destroyed where the other human sees it is
// shown in his replay as a change of the city cell, with the cell as it was.
TEST_F(replaytest, acitydestroyedinsightisplayedinthewatchersreplay) {
    worldhooks keep = worldseams;
    installpathsandsight();
    city& c = cityat(*gs, 0, 0, 30, 30);
    const mapcell& cell = gs->map[0][30][30];
    const uint8_t owner = cell.owner;
    const int16_t terrain = cell.terrain, display = cell.display;
    gs->curplayer = 0;
    destroycity(*gs, &c, 0);
    worldseams = keep;
    ASSERT_TRUE(gs->mapeventhead[1]);
    const mapevent& e = *gs->mapeventhead[1]->object;
    EXPECT_EQ(e.kind, 4);
    EXPECT_EQ(e.effect, citysizeeffect);
    EXPECT_EQ(e.data[0], owner);
    EXPECT_EQ(e.terrainbefore, terrain);
    EXPECT_EQ(e.displaybefore, display);
    EXPECT_FALSE(gs->mapeventhead[0]);
    replayfor(1);
    EXPECT_EQ(log, "M11 ");
}

// The map view does not slide for the whole replay, the map changes it
// plays included; it slides again once the replay is over.
TEST_F(replaytest, themapviewdoesnotslidewhilethereplayruns) {
    static std::string slides;
    slides.clear();
    rulesseams.allowslides = [](gamestate&, bool allowed) { slides += allowed ? "on " : "off "; };
    rulesseams.playmapevent = [](gamestate&, mapevent&) { slides += "spell "; };
    spell(3);
    replayfor(1);
    EXPECT_EQ(slides, "off spell on ");
}

// The main loop's keys on a small world: 'g' and 'c' walking the player's
// groups, and keys that a mouse loop hands back.
#include "mapviewfixture.h"

#include "platform/keyboard.h"
#include "shell/dispatch.h"
#include "shell/gameframe.h"
#include "shell/mainloop.h"
#include "shell/maploops.h"
#include "toolkit/cdpanel.h"
#include "toolkit/music.h"
#include "shell/mapviewseams.h"
#include "world/unitgroup.h"

namespace {

using mapviewtest::fixture;

constexpr uint32_t soldier = uint32_t(2) | uint32_t(8) << 8;

class dispatch : public fixture {
protected:
    std::unique_ptr<gameframe> fr;
    static int mapkeys;

    void SetUp() override {
        fixture::SetUp();
        resetkeyboardfortest();
        installkeyboard();
        loadfiguresprites();
        loadweaponoffsets();
        mapviewseams = mapviewhooks{};
        mapkeys = 0;
        mapviewseams.mapcommand = [](gamestate&, uint8_t) { ++mapkeys; };
        fr = std::make_unique<gameframe>();
        gamestate& g = fr->gs;
        initgamestate(g, &fr->mouse);
        mapviewtest::twohumansonfloor(g);
        for (int l = 0; l < maplevels; ++l) g.floorseed[l] = 1000 + l;
    }

    void TearDown() override {
        fr->gs.selgroup = nullptr;
        freegamestate(fr->gs);
        fr.reset();
        mapviewseams = mapviewhooks{};
        freefiguresprites();
        removekeyboard();
        resetkeyboardfortest();
        fixture::TearDown();
    }

    // An own group that can be given orders, on level 0.
    unitgroup* group(int row, int col) {
        unitgroup* g = creategroup(fr->gs, 0, row, col, soldier, 1);
        g->moves = 3;
        return g;
    }

    // A key ready for the warning box the command shows.
    static void answerbox() { machine::tapkey(0x39); }
};
int dispatch::mapkeys = 0;

TEST_F(dispatch, nextgroupwalksthelistandstartsagainatitshead) {
    unitgroup* a = group(20, 20);
    unitgroup* b = group(30, 30);
    unitgroup* c = group(40, 40);
    const unitgroup* want[] = {a, b, c, a, b};
    for (const unitgroup* w : want) {
        nextgroup(*fr, false);
        ASSERT_EQ(fr->gs.selgroup, w);
        EXPECT_EQ(fr->gs.selcol, w->col);
        EXPECT_EQ(fr->gs.viewcol, w->col - 5);  // centred with a margin of 5
    }
}

TEST_F(dispatch, needsordersskipsthegroupithadandthebusyones) {
    unitgroup* a = group(20, 20);
    unitgroup* digging = group(30, 30);
    digging->work = 'd';
    unitgroup* c = group(40, 40);
    nextgroup(*fr, false);
    ASSERT_EQ(fr->gs.selgroup, a);
    nextgroup(*fr, true);
    EXPECT_EQ(fr->gs.selgroup, c);
    EXPECT_EQ(a->aihandled, 1);
    EXPECT_EQ(digging->aihandled, 1);
}

TEST_F(dispatch, needsorderswitheverygroupbusysaysnomoregroups) {
    unitgroup* a = group(20, 20);
    a->work = 'f';  // founding a city
    unitgroup* b = group(30, 30);
    b->moves = 0;
    unitgroup* m = group(40, 40);
    setorders(*m, "m", 1);  // mining
    answerbox();
    nextgroup(*fr, true);
    EXPECT_EQ(fr->gs.selgroup, nullptr);
    EXPECT_EQ(fr->gs.stackpanelshown + fr->gs.orderpanelshown, 0);
    EXPECT_FALSE(keywaiting());  // the box was shown and answered
}

// A digging machine's group gets the order panel, any other the stack
// panel: the same from 'g' and from a click on the map.
TEST_F(dispatch, diggersgettheorderpanelothersthestackpanel) {
    static int orders, stacks;
    orders = stacks = 0;
    mapviewseams.showorderpanel = [](gamestate&) { ++orders; };
    mapviewseams.showstackpanel = [](gamestate&, const char*) { ++stacks; };
    unitgroup* digger = creategroup(fr->gs, 0, 20, 20, uint32_t(2) | uint32_t(42) << 8, 1);
    ASSERT_TRUE(digger->firstmember);
    ASSERT_EQ(digger->firstmember->item1, 42);
    nextgroup(*fr, false);
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(stacks, 0);
    fr->gs.selgroup = nullptr;
    fr->gs.viewcol = fr->gs.viewrow = 15;
    leftclickcell(fr->gs, 20, 20);
    EXPECT_EQ(fr->gs.selgroup, digger);
    EXPECT_EQ(orders, 2);
    fr->gs.selgroup = nullptr;
    group(22, 22);
    leftclickcell(fr->gs, 22, 22);
    EXPECT_EQ(stacks, 1);
    EXPECT_EQ(orders, 2);
}

TEST_F(dispatch, akeynothingtakesreachesthemapcommandbutnotfromamouseloop) {
    EXPECT_FALSE(handlekey(*fr, 'x', false));
    EXPECT_TRUE(handlekey(*fr, 'x', true));
    // Group keys with no group selected are not taken either.
    EXPECT_FALSE(handlekey(*fr, 'h', false));
    EXPECT_TRUE(handlekey(*fr, 'h', true));
}

// 's' with no spell cast before says so and goes on to the map keys; from
// a mouse loop it is dropped after the refusal.
TEST_F(dispatch, recastwithoutapreviousspellgoesontothemapkeys) {
    fr->caster.gs = &fr->gs;
    fr->gs.lastbook[fr->gs.curplayer] = 0;
    machine::tapkey(0x1F);  // 's'
    answerbox();            // "no previous spell"
    mainpass(*fr);
    EXPECT_EQ(mapkeys, 1);
    EXPECT_FALSE(keywaiting());
    answerbox();
    EXPECT_TRUE(handlekey(*fr, 's', true));
    EXPECT_FALSE(keywaiting());
}

// A pass of the main loop with a key waiting: Tab runs the CD panel (no
// drive here: Esc closes it) and then still reaches the map keys; a key
// nothing takes reaches them too.
TEST_F(dispatch, tabrunsthecdpanelandstillreachesthemapcommand) {
    resetmusicfortest();
    initcdpanel(cdplayer, "dlgs\\cdpl.fdg", &fr->mouse);
    machine::tapkey(0x0F);  // Tab
    machine::tapkey(0x01);  // Esc, for the panel
    mainpass(*fr);
    EXPECT_EQ(mapkeys, 1);
    EXPECT_FALSE(keywaiting());
    machine::tapkey(0x2D);  // 'x'
    mainpass(*fr);
    EXPECT_EQ(mapkeys, 2);
    resetmusicfortest();
}

}  // namespace

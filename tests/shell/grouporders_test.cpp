// The orders of a selected group on a small world: mining (starting,
// stopping, refusals), founding a city, clearing, the straight dig order,
// and the units panel's answers with the merge sighting.
#include "mapviewfixture.h"

#include "gamedialogs/stackpanel.h"
#include "magic/targetpicker.h"
#include "platform/keyboard.h"
#include "rules/replayrecords.h"
#include "rules/orders.h"
#include "rules/workforce.h"
#include "shell/gameframe.h"
#include "shell/grouporders.h"
#include "shell/grouppanels.h"
#include "shell/inputzones.h"
#include "shell/stackviews.h"
#include "shell/mapviewseams.h"
#include "world/city.h"
#include "world/unitgroup.h"

namespace {

using mapviewtest::fixture;

// A design word holds the body in its low byte and the first item in the next: 2 and 42 give
// 0x2A02. The soldier's 2 and 12 turn up again as body and item1 in the panel test and as unit[0]
// and unit[1] in the sighting.
constexpr uint32_t engineer = uint32_t(2) | uint32_t(42) << 8;
constexpr uint32_t soldier = uint32_t(2) | uint32_t(12) << 8;

// Each test gets a fresh game state with two humans on open floor. The order functions call
// mapviewseams.runorders when an order is given; here that hook just counts, so a test sees
// whether an order went through without units moving. Tests that need the real turn rules put
// runorders back into the hook.
class grouporders : public fixture {
protected:
    std::unique_ptr<gameframe> fr;
    // Static because the hook is a lambda without captures and can reach no member of the fixture.
    static int orders;

    void SetUp() override {
        fixture::SetUp();
        resetkeyboardfortest();
        installkeyboard();
        mapviewseams = mapviewhooks{};
        orders = 0;
        mapviewseams.runorders = [](gamestate&) { ++orders; };
        fr = std::make_unique<gameframe>();
        gamestate& g = fr->gs;
        initgamestate(g, &fr->mouse);
        mapviewtest::twohumansonfloor(g);
        g.showmoves = 1;
    }

    void TearDown() override {
        // selgroup is a plain pointer to a group that the state's lists hold, so it is let go
        // before they are freed.
        fr->gs.selgroup = nullptr;
        freegamestate(fr->gs);
        fr.reset();
        mapviewseams = mapviewhooks{};
        removekeyboard();
        resetkeyboardfortest();
        fixture::TearDown();
    }

    gamestate& game() { return fr->gs; }
    mapcell& cell(int l, int r, int c) { return game().map[l][r][c]; }

    // Puts a new group on the cell and selects it. Most orders drop the selection when they
    // succeed, so tests set selgroup again before giving the same group another one.
    unitgroup* select(int level, int row, int col, uint32_t design) {
        unitgroup* g = creategroup(game(), level, row, col, design, 0);
        game().selgroup = g;
        return g;
    }
    // A city of twelve people (36 workers) and the upkeep of the group that
    // leaves the free workers wanted.
    void workers(unitgroup& g, int32_t wanted) {
        // The city is founded on the first call and reused later, so a second call changes just
        // the upkeep. It stands on level 2, away from the cells the tests work on.
        city* c = game().cityhead[0] ? game().cityhead[0]->object.get() : foundcity(game(), 2, 60, 60);
        ASSERT_NE(c, nullptr);
        c->population = 12.0f;
        // Upkeep is tried from 0 upwards until the free workers match, and the value that fits
        // stays in the group's first unit. A failure here returns from this helper alone; the test
        // that called it goes on.
        for (int16_t u = 0; u < 10; ++u) {
            g.firstmember->upkeep = u;
            if (freeworkers(game()) == wanted) return;
        }
        FAIL() << "no upkeep gives " << wanted << " free workers";
    }
    // Tapped before the call whose box it answers: the key waits in the keyboard until the box
    // reads it.
    static void answerbox() { machine::tapkey(0x39); }
};
int grouporders::orders = 0;

// Tries both sides of the limit on the same metal cell: with 34 free workers the order is refused
// in a box and the group stays selected, with 35 the mine starts and is counted.
TEST_F(grouporders, miningNeedsThirtyFiveFreeWorkersAndMetal) {
    unitgroup* g = select(0, 10, 10, engineer);
    workers(*g, 34);
    cell(0, 10, 10).terrain = 914;
    answerbox();
    minehere(game());
    EXPECT_EQ(game().players[0].minesworked, 0);
    EXPECT_EQ(game().selgroup, g);
    g->firstmember->upkeep = 0;
    workers(*g, 35);
    minehere(game());
    EXPECT_EQ(game().players[0].minesworked, 1);
    // Another's (nobody's) cell: the group works it.
    ASSERT_NE(g->orderstring, nullptr);
    EXPECT_EQ(g->orderstring[0], 'm');
    // The mining order has a letter but length 0, unlike "b" with length 1 and "x6" with length 2.
    EXPECT_EQ(g->orderlength, 0);
    // Claim 2 marks a cell worked by a group; claim 1, in the next test, marks one left to the
    // city. Taking the cell also makes the player its owner.
    EXPECT_EQ(cell(0, 10, 10).claim, 2);
    EXPECT_EQ(cell(0, 10, 10).owner, 0);
    EXPECT_EQ(game().selgroup, nullptr);
    // 'h' again stops it.
    game().selgroup = g;
    minehere(game());
    EXPECT_EQ(cell(0, 10, 10).claim, 0);
    EXPECT_EQ(cell(0, 10, 10).owner, noowner);
    EXPECT_EQ(game().players[0].minesworked, 0);
}

TEST_F(grouporders, miningOwnGroundLeavesItToTheCityAndRefusesPlainGround) {
    unitgroup* g = select(0, 12, 12, engineer);
    workers(*g, 36);
    cell(0, 12, 12).terrain = 917;
    cell(0, 12, 12).owner = 0;
    minehere(game());
    // The cell already belonged to the player, so it is claimed for the city and the group gets no
    // order string.
    EXPECT_EQ(cell(0, 12, 12).claim, 1);
    EXPECT_EQ(g->orderstring, nullptr);
    game().selgroup = g;
    cell(0, 13, 13).terrain = 1;
    // Only the coordinates change; the group is still listed in cell 12,12. Terrain 1 at the new
    // place is no metal, so minehere refuses.
    g->row = 13, g->col = 13;
    answerbox();
    minehere(game());
    EXPECT_EQ(game().selgroup, g);  // "Must Mine Metal": still selected
}

TEST_F(grouporders, stoppingAnothersMineLowersTheirCount) {
    unitgroup* g = select(0, 14, 14, engineer);
    workers(*g, 36);
    cell(0, 14, 14).terrain = 915;
    cell(0, 14, 14).claim = 2;
    cell(0, 14, 14).owner = 1;
    game().players[1].minesworked = 1;
    // Both counts start at 1, so lowering the count of the player who gives the order, instead of
    // the cell's owner, would show.
    game().players[0].minesworked = 1;
    minehere(game());
    EXPECT_EQ(game().players[1].minesworked, 0);
    EXPECT_EQ(game().players[0].minesworked, 1);
    EXPECT_EQ(cell(0, 14, 14).owner, noowner);
    (void)g;
}

TEST_F(grouporders, foundingACityKeepsItsDistance) {
    struct spot {
        int dr, dc;
        bool refused;
    };
    // The larger of the two differences counts, not their sum: 3,-3 is too near although it adds
    // up to 6, while 4,0 is far enough.
    const spot spots[] = {{2, 2, true}, {3, -3, true}, {4, 0, false}};
    for (const spot& s : spots) {
        unitgroup* g = select(1, 30, 30, engineer);
        cell(1, 30 + s.dr, 30 + s.dc).terrain = terraincity;
        orders = 0;
        if (s.refused) answerbox();
        foundcityorder(game());
        EXPECT_EQ(orders, s.refused ? 0 : 1) << s.dr << "," << s.dc;
        if (!s.refused) {
            ASSERT_NE(g->orderstring, nullptr);
            EXPECT_STREQ(g->orderstring.get(), "b");
            EXPECT_EQ(g->orderlength, 1);
            EXPECT_EQ(game().selgroup, nullptr);
        } else {
            EXPECT_EQ(game().selgroup, g);
        }
        // The city mark is taken away again and the group removed, so the next spot is judged by
        // its own city alone.
        cell(1, 30 + s.dr, 30 + s.dc).terrain = 1;
        deletegroup(game(), g, 0);
        cellremovethisgroup(cell(1, 30, 30), g);
    }
    // No city is near this time; the ground under the group is reason enough to refuse.
    for (int16_t t : {int16_t(24), int16_t(25)}) {
        select(1, 40, 40, engineer);
        cell(1, 40, 40).terrain = t;
        orders = 0;
        answerbox();
        foundcityorder(game());
        EXPECT_EQ(orders, 0);
    }
}

// Code 4 clears the orders and drops the selection, 5 just drops the selection, and 0 closes the
// panel but keeps the group selected. orderpanelkey gives 4 for 'k' and 5 for Esc.
TEST_F(grouporders, clearingAndDeselecting) {
    unitgroup* g = select(0, 5, 5, engineer);
    setorders(*g, "x6", 2);
    g->work = 3;
    diggingorder(*fr, 4);
    EXPECT_EQ(g->orderstring, nullptr);
    EXPECT_EQ(g->work, 'c');
    EXPECT_EQ(game().selgroup, nullptr);
    EXPECT_EQ(game().orderpanelclosed, 1);
    game().selgroup = g;
    diggingorder(*fr, 5);
    EXPECT_EQ(game().selgroup, nullptr);
    game().selgroup = g;
    // Set back after code 4 closed the panel, so the check below sees what code 0 does by itself.
    game().orderpanelclosed = 0;
    diggingorder(*fr, 0);
    EXPECT_EQ(game().orderpanelclosed, 1);
    EXPECT_EQ(game().selgroup, g);
}

// The picker reads its direction from the keyboard, so the key is tapped before diggingorder is
// called. "x6" is the dig letter followed by the number pad direction, 6 being east.
TEST_F(grouporders, digKeysThroughThePicker) {
    inittargetpicker(fr->picker, &game(), &fr->mouse);
    initpromptpanel(fr->picker.prompt, "dlgs\\cancel.fdg", &fr->mouse);
    unitgroup* g = select(0, 0, 10, engineer);
    cell(0, 0, 11).terrain = 0;  // rock to the east
    // '6' into the rock gives the order.
    machine::tapkey(0x07);
    diggingorder(*fr, 2);
    ASSERT_NE(g->orderstring, nullptr);
    EXPECT_STREQ(g->orderstring.get(), "x6");
    EXPECT_EQ(g->orderlength, 2);
    EXPECT_EQ(g->work, 'c');
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(game().selgroup, nullptr);
    // Esc gives up: no order, the selection stays.
    game().selgroup = g;
    // The order from the first half is removed, so an empty order string after Esc shows that none
    // was given. The count stays at 1 for the same reason.
    clearorders(*g);
    machine::tapkey(0x01);
    diggingorder(*fr, 2);
    EXPECT_EQ(g->orderstring, nullptr);
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(game().selgroup, g);
    // The fixture does not set up the prompt panel, so the test that made it frees it.
    freepromptpanel(fr->picker.prompt);
}

// orderpanelwork returns which kind of line to show, 1 for mining, 2 for digging, 3 for founding,
// or -1 for none, and puts the number in value. With 900 metal the number is 10 on terrain 916 and
// 30 on 914, so it depends on the kind of mine as well as on the metal.
TEST_F(grouporders, orderPanelShowsTheWorkLeft) {
    unitgroup* g = select(0, 8, 8, engineer);
    int value = -1;
    setminingorder(*g);
    cell(0, 8, 8).terrain = 916;
    cell(0, 8, 8).metal = 900;
    EXPECT_EQ(orderpanelwork(game(), *g, value), 1);
    EXPECT_EQ(value, 10);
    cell(0, 8, 8).terrain = 914;
    EXPECT_EQ(orderpanelwork(game(), *g, value), 1);
    EXPECT_EQ(value, 30);
    cell(0, 8, 8).terrain = 1;  // no mine: the label is left alone
    EXPECT_EQ(orderpanelwork(game(), *g, value), -1);
    setorders(*g, "b", 1);
    // For founding, the number shown is the group's work itself, so 3 comes back as 3.
    g->work = 3;
    EXPECT_EQ(orderpanelwork(game(), *g, value), 3);
    EXPECT_EQ(value, 3);
    setorders(*g, "x6", 2);
    EXPECT_EQ(orderpanelwork(game(), *g, value), 2);
    // A work of 'c' means no digging is under way, so there is nothing to show although the order
    // is still "x6".
    g->work = 'c';
    EXPECT_EQ(orderpanelwork(game(), *g, value), -1);
}

TEST_F(grouporders, unitsPanelSlotsFollowTheGroup) {
    game().stack = makeowned<stackpanel>();
    stackpanel& p = *game().stack;
    makestackpanel(p);
    unitgroup* a = select(0, 9, 9, soldier);
    // Two more units make three in group a; b gets two. Listed together they fill slots 0 to 4,
    // with a's three first and selected.
    for (int i = 0; i < 2; ++i) {
        auto m = std::make_unique<groupmember>();
        m->body = 2, m->item1 = 12;
        appendmember(*a, std::move(m));
    }
    unitgroup* b = creategroup(game(), 0, 9, 9, soldier, 0);
    appendmember(*b, std::make_unique<groupmember>());
    game().selgroup = a;
    liststackslots(p, game(), *a);
    game().stackpanelshown = 1;
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(p.slotunit[s] != nullptr, s < 5) << s;
        if (s < 5) {
            EXPECT_EQ(p.slotselected[s], s < 3 ? 1 : 0) << s;
        }
    }
    // The group loses its last unit: the slots from 2 on empty, or,
    // relisting the others, take the other group's units from slot 2.
    removemember(*a, a->lastmember);
    trimstackpanel(game(), 0);
    EXPECT_EQ(p.slotunit[2], nullptr);
    EXPECT_EQ(p.slotunit[4], nullptr);
    // With 1, b's two units move up into slots 2 and 3, unselected, and slot 4 stays empty.
    trimstackpanel(game(), 1);
    EXPECT_EQ(p.slotunit[2], b->firstmember.get());
    EXPECT_EQ(p.slotselected[2], 0);
    EXPECT_EQ(p.slotunit[4], nullptr);
    // Refilling lists the selected group alone: its two units in slots 0 and 1, and nothing from
    // b.
    refillstackpanel(game());
    EXPECT_EQ(p.slotunit[1], a->lastmember);
    EXPECT_EQ(p.slotunit[2], nullptr);
    game().stackpanelshown = 0;
}

TEST_F(grouporders, digThenFoundWithTheTurnRules) {
    inittargetpicker(fr->picker, &game(), &fr->mouse);
    initpromptpanel(fr->picker.prompt, "dlgs\\cancel.fdg", &fr->mouse);
    // The real rules replace the counting hook, so giving an order already runs it once before the
    // loops below start.
    mapviewseams.runorders = runorders;
    for (int c = 21; c < 30; ++c) cell(1, 20, c).terrain = 0;
    unitgroup* g = select(1, 20, 20, uint32_t(2) | uint32_t(22) << 8);
    machine::tapkey(0x07);  // '6'
    diggingorder(*fr, 2);
    // One call of the orders a turn, the group selected for each.
    for (int turn = 0; turn < 20 && cell(1, 20, 21).terrain == 0; ++turn) {
        game().selgroup = g;
        g->moves = 10;
        runorders(game());
    }
    EXPECT_NE(cell(1, 20, 21).terrain, 0);
    EXPECT_TRUE(cellisopen(cell(1, 20, 21).terrain));
    // Then a city where it stands.
    game().selgroup = g;
    foundcityorder(game());
    ASSERT_NE(g->orderstring, nullptr);
    EXPECT_EQ(g->orderstring[0], 'b');
    for (int turn = 0; turn < 10 && cell(1, g->row, g->col).terrain != terraincity; ++turn) {
        game().selgroup = g;
        runorders(game());
    }
    // Either cell will do, since the test does not fix whether the group has stepped into the
    // opened cell by the time it founds.
    EXPECT_EQ(cell(1, 20, 21).terrain == terraincity || cell(1, 20, 20).terrain == terraincity, true);
    EXPECT_TRUE(game().cityhead[0]);
    freepromptpanel(fr->picker.prompt);
}

TEST_F(grouporders, stackViewsOpenAndCloseWithEsc) {
    setupstackviews(*fr);
    unitgroup* g = select(0, 30, 30, soldier);
    game().selgroup = nullptr;
    requeststackview(game(), 0, 30, 30);
    machine::tapkey(0x01);
    ownstackview(*fr);
    EXPECT_EQ(game().stackviewwanted, 0);
    EXPECT_EQ(countmembers(*g), 1);  // Esc disbands nothing
    EXPECT_EQ(cell(0, 30, 30).listcursor->group, g);
    requeststackview(game(), 0, 30, 30);
    // Set by hand so that an own group's cell can serve for the enemy view. Closing that view has
    // to clear both flags.
    game().enemyview = 1;
    machine::tapkey(0x2E);  // 'c'
    enemystackview(*fr);
    EXPECT_EQ(game().stackviewwanted, 0);
    EXPECT_EQ(game().enemyview, 0);
}

// Letters work in either case, 27 is Esc, and a key without a meaning gives 0.
TEST_F(grouporders, orderPanelKeys) {
    const std::pair<uint8_t, int> cases[] = {{'h', 1}, {'H', 1}, {' ', 2}, {'j', 3}, {'J', 3},
                                             {'k', 4}, {'K', 4}, {27, 5}, {'x', 0}};
    for (auto [key, want] : cases) EXPECT_EQ(orderpanelkey(key), want) << key;
}

TEST_F(grouporders, mergeSeenByAWatcherLeavesAGroupSighting) {
    game().stack = makeowned<stackpanel>();
    makestackpanel(*game().stack);
    game().stack->itemtableref = &game().itemtable;
    unitgroup* a = select(0, 20, 20, soldier);
    unitgroup* b = creategroup(game(), 0, 20, 20, uint32_t(5) | uint32_t(13) << 8, 0);
    game().selgroup = a;
    (void)b;
    stackorder(*fr, 1);
    // The result is read through selgroup, so the test does not depend on whether a or b is the
    // group that remains.
    ASSERT_NE(game().selgroup, nullptr);
    EXPECT_EQ(countmembers(*game().selgroup), 2);
    ASSERT_TRUE(game().sightinghead[1]);
    const sighting& s = *game().sightinghead[1]->object;
    EXPECT_EQ(s.kind, 'g');
    EXPECT_EQ(s.groupid, game().selgroup->id);
    // The first unit of the cell's old second group (new groups go to the
    // front: b, then a).
    EXPECT_EQ(s.unit[0], 2);
    EXPECT_EQ(s.unit[1], 12);
    EXPECT_EQ(s.owner, 0);
    EXPECT_EQ(s.visibility, 'v');
    EXPECT_EQ(s.row, 20);
    // Only the player who watched gets the sighting; the one who merged the groups gets none.
    EXPECT_FALSE(game().sightinghead[0]);
}

}  // namespace

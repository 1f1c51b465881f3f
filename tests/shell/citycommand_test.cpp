// The city command on a small world: where the dialog opens, the order of
// the shipping refusals, the receiving city of a city's units, and
// torching a city (the last one ends a player).
#include "mapviewfixture.h"

#include "platform/keyboard.h"
#include "shell/citycommand.h"
#include "shell/gameframe.h"
#include <cstdio>
#include <cstring>

#include "gamedialogs/citydlg.h"
#include "gamedialogs/shipdlg.h"
#include "rules/shipments.h"
#include "rules/turnsteps.h"
#include "shell/mapviewseams.h"

namespace {

using mapviewtest::fixture;

// Gives each test a game frame with two human players, a keyboard whose keys are queued in
// advance, and hooks back at their defaults. The hooks are globals, so they are reset on both
// sides of a test.
class citycommand : public fixture {
protected:
    std::unique_ptr<gameframe> fr;

    void SetUp() override {
        fixture::SetUp();
        resetkeyboardfortest();
        installkeyboard();
        mapviewseams = mapviewhooks{};
        cityhook = cityhooks{};
        cityhook.burn = [](int32_t, int32_t) {};
        fr = std::make_unique<gameframe>();
        // The state is given the address of the frame's own mouse, so the frame has to outlive it;
        // TearDown frees the state first and the frame after it.
        initgamestate(fr->gs, &fr->mouse);
        makeworld(2);
    }
    // n human players on an open level 0.
    void makeworld(int n) {
        gamestate& g = fr->gs;
        makeplayers(g, n);
        for (int i = 0; i < n; ++i) {
            g.players[i].human = 1;
            setupplayer(g.players[i], i + 1, false);
        }
        // The entry just after the human players is set up too: players[2] in a world of two.
        setupplayer(g.players[n], 8, false);
        g.curplayer = 0;
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    mapcell& cell = g.map[l][r][c];
                    cell.terrain = 1;
                    // Called once the terrain is set, since it works on the cell as it stands.
                    classifymapcell(cell);
                    for (int p = 0; p < 5; ++p) cell.known[p] = 'c';
                }
    }
    void TearDown() override {
        freegamestate(fr->gs);
        fr.reset();
        cityhook = cityhooks{};
        removekeyboard();
        resetkeyboardfortest();
        fixture::TearDown();
    }
    city& found(int row, int col) {
        // The 0 is the level; the owner is the current player, so a test changes curplayer to give
        // a city to someone else. References returned earlier stay in use after further cities are
        // founded.
        city* c = foundcity(fr->gs, 0, row, col);
        return *c;
    }
    // Queues the space key. It has to be called before the command that opens the box, because the
    // box waits for a key inside that call.
    static void answerbox() { machine::tapkey(0x39); }
};

// Beside the city, and wholly on the screen wherever the view has gone
// since the city was selected (57 columns left of the view put a
// 264 x 208 dialog at x = -2006).
TEST_F(citycommand, theDialogOpensBesideTheCityOnTheScreen) {
    gamestate& g = fr->gs;
    struct row {
        int viewcol, viewrow, col, row;
        bool lower;
        int32_t width, x, y;
    } rows[] = {
        {10, 20, 18, 23, false, 264, 8 * 36 + 46, 3 * 36 + 10},
        {10, 20, 18, 23, true, 264, 8 * 36 + 46, 3 * 36 + 46},
        {10, 20, 19, 23, false, 300, 340, 3 * 36 + 10},  // 370 is off the right edge
        {65, 20, 8, 23, false, 264, 0, 3 * 36 + 10},     // 57 columns left of the view
        {10, 20, 12, 2, false, 264, 2 * 36 + 46, 0},     // above it
        {10, 20, 12, 29, true, 264, 2 * 36 + 46, 480 - 208},  // below it
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.col << "," << r.row);
        g.viewcol = int16_t(r.viewcol), g.viewrow = int16_t(r.viewrow);
        city c;
        c.col = uint8_t(r.col), c.row = uint8_t(r.row);
        int32_t x = 0, y = 0;
        // The wanted place is the cell's right edge, (col - viewcol) * 36 + 46, and its top at +
        // 10 or, when lower is set, its bottom at + 46. The result is then held between 0 and the
        // screen size less the dialog: column 19 gives 370, but a width of 300 allows 640 - 300 =
        // 340 at most.
        citydialogplace(g, c, r.lower, r.width, 208, x, y);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
    }
}

TEST_F(citycommand, shippingRefusalsComeInTheirOrder) {
    city c;
    // All three refusals apply at first. Each is lifted in turn while the later ones still hold,
    // so the message shows which check comes first. The size limit is 2.0, with 1.9 still refused;
    // nullptr means that the city may ship.
    c.shippedpop = 1, c.population = 1.5f, c.newcity = 1;
    EXPECT_STREQ(shiprefusal(c), "City already shipped this turn");
    c.shippedpop = 0;
    EXPECT_STREQ(shiprefusal(c), "City too small to ship from");
    c.population = 1.9f;
    EXPECT_STREQ(shiprefusal(c), "City too small to ship from");
    c.population = 2.0f;
    EXPECT_STREQ(shiprefusal(c), "City must be owned for one turn");
    c.newcity = 0;
    EXPECT_EQ(shiprefusal(c), nullptr);
}

// Level, row and column that fakepick hands to the command; a negative level plays a cancelled
// choice.
int picked[3];
bool fakepick(gameframe&, const char*, const char*, const char*, int& l, int& r, int& c) {
    l = picked[0], r = picked[1], c = picked[2];
    return picked[0] >= 0;
}

TEST_F(citycommand, theReceivingCityOfItsUnits) {
    city& a = found(20, 20);
    found(30, 30);
    cityhook.pickcity = fakepick;
    picked[0] = 0, picked[1] = 30, picked[2] = 30;
    shipunitscommand(*fr, a);
    EXPECT_EQ(a.shipunits, 1);
    EXPECT_EQ(a.shiprow, 30);
    EXPECT_EQ(a.shipcol, 30);
    picked[0] = -1;  // cancelled: nothing changes
    shipunitscommand(*fr, a);
    EXPECT_EQ(a.shipunits, 1);
    // Choosing the city itself is the way to stop shipping, so shipunits falls back to 0.
    picked[0] = 0, picked[1] = 20, picked[2] = 20;  // itself: shipping off
    shipunitscommand(*fr, a);
    EXPECT_EQ(a.shipunits, 0);
    EXPECT_EQ(fr->gs.orderpanelclosed, 0);
}

TEST_F(citycommand, aNameIsTypedIntoTheCityWithinItsRoom) {
    city& a = found(20, 20);
    citydlg& d = fr->citydialog;
    initcitydlg(d, "dlgs\\city.fdg", &fr->mouse, &fr->gs);
    // The handler takes no city argument; the typed name goes to the selected one.
    fr->gs.selcity = &a;
    d.base.textbuttons.resize(1);
    textbutton& t = d.base.textbuttons[0];
    t.x0 = 10, t.y0 = 10, t.x1 = 600, t.y1 = 30;
    std::snprintf(t.label, sizeof t.label, "%s", a.name);
    auto edit = [&](int letters, uint16_t last) {
        // The keys go into the queue before the handler runs, as it reads them until Enter or Esc
        // ends the edit. The event fields then imitate a click on the text button.
        for (int i = 0; i < letters; ++i) machine::tapkey(0x1E);  // 'a'
        machine::tapkey(last);
        d.base.eventkind = eventtextbutton, d.base.command = 1;
        return handlecitydlg(d, 0);
    };
    EXPECT_EQ(edit(20, 0x1C), cityclickedoff);  // twenty letters, Enter
    EXPECT_STREQ(a.name, "aaaaaaaaaaaaaa");     // the editor keeps fourteen
    // The label is what the editor opens with, so it is set back to the city's name before the
    // second edit.
    std::snprintf(t.label, sizeof t.label, "%s", a.name);
    edit(3, 0x01);  // Esc: the name as it was
    EXPECT_STREQ(a.name, "aaaaaaaaaaaaaa");
    fr->gs.selcity = nullptr;
}

TEST_F(citycommand, theSliderChoosesAtMostAHundred) {
    struct { float population, value; int people; } cases[] = {
        {101.0f, 100, 100},  // 150.5 seen as 101 by the dialog
        {2.0f, 100, 1},      {101.0f, 0.4f, 0}, {101.0f, 99.95f, 100}, {500.0f, 50, 249}, {1.5f, 100, 0},
    };
    // The share is taken from the population less one, so that one stays behind: 2.0 at 100 gives
    // 1. The numbers fit a percentage rounded to a whole first and a result cut down after: 99.95
    // counts as 100, while 499 * 50 / 100 = 249.5 gives 249.
    for (auto& k : cases) EXPECT_EQ(peopleforslider(k.population, k.value), k.people) << k.population << " " << k.value;
}

TEST_F(citycommand, peopleSentTravelThreeTurns) {
    city& a = found(20, 20);
    city& b = found(30, 30);
    a.population = 150.5f;
    const float before = b.population;
    sendpeople(fr->gs, a, 0, 30, 30, 100);
    EXPECT_FLOAT_EQ(a.population, 50.5f);
    EXPECT_EQ(a.shippedpop, 1);
    EXPECT_EQ(a.lastpoprow, 30);
    EXPECT_EQ(a.lastpopcol, 30);
    // Stops the test if nothing was queued, since the next line follows the pointer.
    ASSERT_TRUE(fr->gs.popshiphead[0]);
    const popshipment& s = *fr->gs.popshiphead[0]->object;
    EXPECT_EQ(s.citizens, 100);
    EXPECT_EQ(s.turnsleft, 3);
    EXPECT_EQ(s.sourcerow, 20);
    EXPECT_EQ(s.destcol, 30);
    EXPECT_STREQ(shiprefusal(a), "City already shipped this turn");
    // The owner's next three starts of turn bring them in.
    for (int t = 0; t < 2; ++t) deliverpopshipments(fr->gs);
    EXPECT_FLOAT_EQ(b.population, before);
    deliverpopshipments(fr->gs);
    EXPECT_FLOAT_EQ(b.population, before + 100);
    EXPECT_FALSE(fr->gs.popshiphead[0]);
    // A city left with less than one keeps one.
    a.population = 2.0f;
    sendpeople(fr->gs, a, 0, 30, 30, 1);
    EXPECT_FLOAT_EQ(a.population, 1.0f);
    a.population = 1.5f;
    // 1.5 - 1 would leave 0.5, which is raised to 1.
    sendpeople(fr->gs, a, 0, 30, 30, 1);
    EXPECT_FLOAT_EQ(a.population, 1.0f);
}

TEST_F(citycommand, torchingACityLeavesTheOthers) {
    city& a = found(20, 20);
    found(30, 30);
    fr->gs.selcity = &a;
    // True means that the player goes on, having another city. The selection pointed at the
    // torched city, so it must be cleared with it.
    EXPECT_TRUE(torchcity(*fr, a));
    EXPECT_EQ(countcities(fr->gs, 0), 1);
    EXPECT_EQ(fr->gs.selcity, nullptr);
    EXPECT_EQ(fr->gs.map[0][20][20].terrain != 25, true);
    EXPECT_EQ(fr->gs.players[0].alive, 1);
}

TEST_F(citycommand, torchingTheLastCityOfTheOnlyHumanEndsTheGame) {
    // With the other player no longer human, the loss of this city leaves no human in the game.
    fr->gs.players[1].human = 0;
    // Set by hand, as no main loop runs here; torchcity has to clear it.
    fr->loop.running = true;
    city& a = found(20, 20);
    answerbox();  // "Last city destroyed"
    answerbox();  // the defeat screen
    EXPECT_FALSE(torchcity(*fr, a));
    EXPECT_EQ(fr->gs.players[0].alive, 0);
    EXPECT_EQ(fr->gs.players[0].toldeliminated, 0);
    EXPECT_FALSE(fr->loop.running);
}

TEST_F(citycommand, withTwoHumansLeftTheTurnPasses) {
    // SetUp has already made a world for two, so the state is emptied before three players are set
    // up in it.
    resetgamestate(fr->gs);
    makeworld(3);
    fr->loop.running = true;
    for (int p = 1; p < 3; ++p) {  // the other humans hold a city each
        // Cities go to the current player, so the turn is lent to players 1 and 2, whose cities
        // lie at columns 20 and 40, and then given back to player 0.
        fr->gs.curplayer = int16_t(p);
        found(40, 20 * p);
    }
    fr->gs.curplayer = 0;
    city& a = found(20, 20);
    for (int i = 0; i < 6; ++i) answerbox();  // "Last city destroyed", the next player named, ...
    EXPECT_FALSE(torchcity(*fr, a));
    EXPECT_EQ(fr->gs.players[0].alive, 0);
    // The return is false as in the test before, but the loop keeps running: false tells that the
    // player is out, not that the game has ended.
    EXPECT_TRUE(fr->loop.running);
    EXPECT_EQ(fr->gs.curplayer, 1);
}

}  // namespace

// The city dialog's arithmetic and rules, the allocation sliders' bounds
// and spreading, and the shares averaged over a realm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "gamedialogs/buildestimate.h"
#include "gamedialogs/citydlg.h"
#include "gamedialogs/controlpanel.h"
#include "gamedialogs/mainsliders.h"
#include "gamedialogs/shareaverages.h"
#include "rules/shipments.h"
#include "world/worldtesting.h"

namespace {

// Each city starts from initcity's defaults, then gets its owner, population and four shares. The
// player's list takes ownership, so the returned reference lasts until that list is freed. The
// shares go in as given, so a caller has to pass four that add up to 1.
city& addcity(gamestate& gs, int p, float people, float s0, float s1, float s2, float s3) {
    owned<city> c = makeowned<city>();
    initcity(*c);
    c->owner = uint8_t(p);
    c->population = people;
    c->shareproduction = s0, c->shareresearch = s1, c->sharelevel = s2, c->sharemagic = s3;
    return *appendnode(gs.cityhead[p], gs.citytail[p], gs.citycursor[p], std::move(c))->object;
}

// Two players exist and player 0 is current, so the tests put their cities in list 0. The fixtures
// that derive from this one call its SetUp first, because they hand gs to a dialog.
class realm : public ::testing::Test {
protected:
    std::unique_ptr<gamestate> gs = worldtest::makestate();
    void SetUp() override {
        worldtest::makegameplayers(*gs, 2);
        gs->curplayer = 0;
    }
    void TearDown() override { freegamestate(*gs); }
};

// Labour and mine are the fractions of the workforce still left, and labour + mine - 1 is what
// remains once both losses are taken: 0.75 and 0.75 leave 0.5. Without growth the factor is a
// plain 1.
std::string turns(const city& c, float share, float labour, float mine, int race, bool growth) {
    float g = growth ? growthfactor(c.population, race) : 1.0f;
    char t[16];
    buildturnstext(t, sizeof t, c.buildcost, c.gathered, productionrate(c, share, g, labour + mine - 1.0f));
    return t;
}

TEST(buildestimate, turnsAtOpeningAndWhileDragging) {
    city c;
    c.population = 100, c.productivity = 3, c.buildcost = 160;
    // 100 people x 1.07 growth x 0.5 share x 3 productivity x 0.5 workforce = 80.25. A cost of 160
    // then takes 1.99 turns, rounded up to 2; without growth the rate is 75 and 2.13 turns become
    // 3.
    EXPECT_NEAR(productionrate(c, 0.5f, growthfactor(100, 1), 0.5f), 80.25f, 1e-4);
    EXPECT_EQ(turns(c, 0.5f, 0.75f, 0.75f, 1, true), "2");
    EXPECT_EQ(turns(c, 0.5f, 0.75f, 0.75f, 1, false), "3");  // no growth while dragging
    c.buildcost = 0;
    EXPECT_EQ(turns(c, 0.5f, 0.75f, 0.75f, 1, true), "NA");
    c.buildcost = 160;
    EXPECT_EQ(turns(c, 0.0066f, 0.75f, 0.75f, 1, false), "Many");  // a rate of 0.99
    c.gathered = 200;  // more gathered than it costs
    EXPECT_EQ(turns(c, 0.5f, 0.75f, 0.75f, 1, true), "1");
    // Even a tiny part of a turn counts as a whole one: 1 / 1000 gives 1, not 0.
    EXPECT_EQ(buildturns(1, 0, 1000.0f), 1);
}

TEST(buildestimate, growthBySizeAndRace) {
    // The sizes sit on the steps' edges. For race 1 the factor falls from 1.08 at 40 to 1.07 at
    // 50, and growth ends at 1000. Race 2 already stops at 300, while race 3 still grows by 0.007
    // at 1000.
    struct { float p; int race; float g; } cases[] = {
        {40, 1, 1.08f}, {50, 1, 1.07f}, {150, 1, 1.06f}, {500, 1, 1.05f}, {999, 1, 1.01f}, {1000, 1, 1.0f},
        {300, 2, 1.0f}, {299, 2, 1.053f}, {40, 5, 1.09f}, {40, 0, 1.075f}, {1000, 7, 1.0f}, {1000, 3, 1.007f},
    };
    for (auto& k : cases) EXPECT_NEAR(growthfactor(k.p, k.race), k.g, 1e-6) << k.p << " " << k.race;
}

TEST_F(realm, averagesWeighByPopulationAndKeepSharesWithoutCities) {
    float shares[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    player& p = gs->players[0];
    p.shareproduction = 0.4f, p.shareresearch = 0.3f, p.sharelevel = 0.2f, p.sharemagic = 0.1f;
    averageshares(*gs, shares);  // no city: the player's stored shares
    EXPECT_FLOAT_EQ(shares[0], 0.4f);
    EXPECT_FLOAT_EQ(shares[3], 0.1f);
    // Unequal populations tell a weighted average from a plain one: production is 100 x 1 / 400 =
    // 0.25 and magic 300 x 1 / 400 = 0.75, where a plain mean would give 0.5 for both.
    addcity(*gs, 0, 100, 1, 0, 0, 0);
    addcity(*gs, 0, 300, 0, 0, 0, 1);
    averageshares(*gs, shares);
    EXPECT_FLOAT_EQ(shares[0], 0.25f);
    EXPECT_FLOAT_EQ(shares[3], 0.75f);
    // The average is also written back to the player, replacing the 0.1 stored above.
    EXPECT_FLOAT_EQ(p.sharemagic, 0.75f);
    averagesliders(*gs, nullptr, shares);  // no sliders loaded: only the shares
    EXPECT_FLOAT_EQ(shares[0], 0.25f);
}

TEST_F(realm, sliderBoundsFollowTheLockedShares) {
    city& a = addcity(*gs, 0, 100, 0.2f, 0.4f, 0.2f, 0.2f);
    a.lockresearch = 1;
    addcity(*gs, 0, 100, 0.25f, 0.25f, 0.25f, 0.25f);
    float lo[4], hi[4];
    sliderbounds(*gs, lo, hi);
    // A bound is the population average of what each city could reach. The first city's research
    // is fixed at 40 and the second's can run from 0 to 100, so the slider spans (40 + 0) / 2 = 20
    // to (40 + 100) / 2 = 70.
    EXPECT_FLOAT_EQ(lo[1], 20);
    EXPECT_FLOAT_EQ(hi[1], 70);
    EXPECT_FLOAT_EQ(lo[0], 0);
    // The locked 40 leaves the first city at most 60 for production, and the second can give 100:
    // (60 + 100) / 2 = 80.
    EXPECT_FLOAT_EQ(hi[0], 80);
    // Every city's research locked: the research slider cannot move.
    for (citynode* n = gs->cityhead[0].get(); n; n = n->next.get()) n->object->lockresearch = 1;
    sliderbounds(*gs, lo, hi);
    EXPECT_FLOAT_EQ(lo[1], hi[1]);
    // The reference a dangles from here on, so nothing below may use it.
    freelist(gs->cityhead[0], gs->citytail[0], gs->citycursor[0]);
    sliderbounds(*gs, lo, hi);  // no city: anywhere
    EXPECT_FLOAT_EQ(lo[2], 0);
    EXPECT_FLOAT_EQ(hi[2], 100);
}

// Holds for every city of player 0 after a spread, whatever the target was: the four shares still
// add up to 1 and each stays within 0 to 1, give or take the small remainder.
void expectsettled(gamestate& gs) {
    for (citynode* n = gs.cityhead[0].get(); n; n = n->next.get()) {
        const city& c = *n->object;
        // Summed in double, so that rounding in the addition itself does not eat into the 1e-6
        // tolerance.
        double sum = double(c.shareproduction) + c.shareresearch + c.sharelevel + c.sharemagic;
        EXPECT_NEAR(sum, 1.0, 1e-6);
        // What the spreading leaves below 0 or above 1 is less than the
        // overflow it stops handing on (0.001).
        for (float s : {c.shareproduction, c.shareresearch, c.sharelevel, c.sharemagic}) {
            EXPECT_GE(s, -0.001f);
            EXPECT_LE(s, 1.001f);
        }
    }
}

TEST_F(realm, spreadingKeepsLocksAndSums) {
    city& a = addcity(*gs, 0, 100, 0.2f, 0.4f, 0.2f, 0.2f);
    a.lockresearch = 1;
    city& b = addcity(*gs, 0, 100, 0.25f, 0.25f, 0.25f, 0.25f);
    b.lockmagic = 1;
    // Moving 0.25 from level to magic keeps the city's sum at 1, which spreading relies on; the
    // lock then holds magic at 0.5.
    b.sharemagic = 0.5f, b.sharelevel = 0.0f;
    city& c = addcity(*gs, 0, 40, 0.7f, 0.1f, 0.1f, 0.1f);
    float shares[4];
    averageshares(*gs, shares);
    const float locked1 = a.shareresearch, locked2 = b.sharemagic;
    // Locks put some targets out of reach: the first city's locked 0.4 alone keeps average
    // research at 100 x 0.4 / 240 = 0.167 or more, above the 0.05 asked for. The loop therefore
    // checks sums and locks, not the averages reached. The last row copies the starting averages
    // before spreadshares overwrites them.
    float targets[4][4] = {{0.6f, 0.2f, 0.1f, 0.1f}, {0.0f, 0.3f, 0.3f, 0.4f}, {0.9f, 0.05f, 0.0f, 0.05f},
                           {shares[0], shares[1], shares[2], shares[3]}};
    for (auto& t : targets) {
        spreadshares(*gs, t, shares);
        expectsettled(*gs);
        // Compared byte by byte: a locked share must not be touched at all, not even recomputed to
        // nearly the same value.
        EXPECT_EQ(std::memcmp(&a.shareresearch, &locked1, sizeof locked1), 0);
        EXPECT_EQ(std::memcmp(&b.sharemagic, &locked2, sizeof locked2), 0);
    }
    (void)c;
    // Production from 25 to 40 without locks reaches the target.
    a.lockresearch = b.lockmagic = 0;
    float even[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    // Spreading to even shares first gives the next step a known start, whatever the loop left in
    // the cities.
    spreadshares(*gs, even, shares);
    float up[4] = {0.4f, 0.2f, 0.2f, 0.2f};
    spreadshares(*gs, up, shares);
    expectsettled(*gs);
    EXPECT_NEAR(shares[0], 0.4f, 0.011f);
    EXPECT_FLOAT_EQ(gs->players[0].shareproduction, shares[0]);
}

TEST_F(realm, spreadingWithoutCitiesKeepsTheShares) {
    float shares[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    float t[4] = {0.4f, 0.2f, 0.2f, 0.2f};
    spreadshares(*gs, t, shares);
    EXPECT_FLOAT_EQ(shares[0], gs->players[0].shareproduction);
    // With no cities the total population is 0, and an average divided by it would turn the shares
    // into NaN.
    for (float s : shares) EXPECT_FALSE(std::isnan(s));
}

// The four bars are set up by hand rather than read from a layout. Each covers 100 pixels from x =
// 20 for a maximum of 100, so a mouse position of 20 + v means the value v. They start at 25 each,
// a total of 100.
class sliders : public realm {
protected:
    mainsliders s;
    void SetUp() override {
        realm::SetUp();
        makemainsliders(s);
        initmainsliders(s, "dlgs\\mainsl.fdg", nullptr, gs.get());
        s.base.bars.resize(4);
        for (int k = 0; k < 4; ++k) {
            bar& b = s.base.bars[size_t(k)];
            b.x0 = 20, b.x1 = 120, b.maximum = 100;
            sizebar(b);
            setbarvalue(b, 25);
        }
    }
};

TEST_F(sliders, aDragMovesTheOthersInEqualParts) {
    // Going from 25 to 55 takes 30 from the others, 10 from each, which leaves them at 15.
    ASSERT_TRUE(movesliders(s, 0, 20 + 55));
    EXPECT_NEAR(s.base.bars[0].value, 55, 1e-4);
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(s.base.bars[size_t(k)].value, 15, 1e-4);
    // One slider locked: only the two others move.
    s.base.bars[3].locked = 1;
    // Back from 55 to 45 frees 10, shared by the two unlocked bars: 15 + 5 = 20 each, and the
    // total is still 100.
    ASSERT_TRUE(movesliders(s, 0, 20 + 45));
    EXPECT_NEAR(s.base.bars[1].value, 20, 1e-4);
    EXPECT_NEAR(s.base.bars[3].value, 15, 1e-4);
    // Beyond the bounds nothing happens.
    s.upper[0] = 50;
    // A position above the upper bound is refused outright, not cut down to 50.
    EXPECT_FALSE(movesliders(s, 0, 20 + 60));
    s.base.bars[0].locked = 1;
    // 30 lies within the bounds, so here it is the dragged bar's own lock that refuses.
    EXPECT_FALSE(movesliders(s, 0, 20 + 30));
}

TEST_F(sliders, whatNoSliderCanTakeGoesBackToTheDraggedOne) {
    movesliders(s, 0, 20 + 55);
    // The others stand at 15 after the first drag, so this lower bound leaves them nothing to
    // give. The drag to 70 asks for 15 more, all of which comes back: the bar ends at 55, yet the
    // move still counts as made.
    for (int k = 1; k < 4; ++k) s.lower[k] = 15;
    ASSERT_TRUE(movesliders(s, 0, 20 + 70));
    float sum = 0;
    for (const bar& b : s.base.bars) {
        EXPECT_FALSE(std::isnan(b.value));
        sum += b.value;
    }
    EXPECT_NEAR(s.base.bars[0].value, 55, 1e-3);
    EXPECT_NEAR(sum, 100, 1e-3);
}

TEST_F(sliders, aLockToggleIsTheSlidersAndThePlayers) {
    s.base.eventkind = eventbutton, s.base.command = 2;
    // The lock belongs to the current player; with player 1 current, a lock stored for player 0
    // would show up as a failure.
    gs->curplayer = 1;
    togglemainslock(s);
    EXPECT_EQ(s.base.bars[1].locked, 1);
    EXPECT_EQ(gs->sliderlock[1][1], 1);
    togglemainslock(s);
    EXPECT_EQ(gs->sliderlock[1][1], 0);
}

class citydialog : public realm {
protected:
    citydlg d;
    city* c = nullptr;
    void SetUp() override {
        realm::SetUp();
        makecitydlg(d);
        initcitydlg(d, "dlgs\\city.fdg", nullptr, gs.get());
        // The bars must exist because toggling a lock also marks the bar of the same index.
        d.base.bars.resize(4);  // no buttons: nothing to draw
        c = &addcity(*gs, 0, 100, 0.25f, 0.25f, 0.25f, 0.25f);
        c->level = 1, c->row = 10, c->col = 12;
        gs->selcity = c;
    }
    void TearDown() override {
        // The dialog was given a pointer to the game state, so it goes first.
        freecitydlg(d);
        realm::TearDown();
    }
};

TEST_F(citydialog, keysAnswerAsTheirButtons) {
    struct { uint8_t key; int32_t answer; } cases[] = {
        {'v', cityviewunits}, {'B', citydesign}, {'u', cityshipunits}, {'P', cityshippeople},
        {'t', cityclosed}, {'T', cityclosed}, {'c', cityclosed}, {27, cityclosed}, {'x', cityclickedoff},
    };
    for (auto& k : cases) {
        // Clearing the last event makes the answer depend on the key alone. Key 27 is Escape, and
        // 'x', which has no button, gets the answer that leaves the dialog open.
        d.base.eventkind = 0, d.base.command = 0;
        EXPECT_EQ(handlecitydlg(d, k.key), k.answer) << int(k.key);
    }
}

TEST_F(citydialog, locksToggleWhereAllowed) {
    for (int k = 0; k < 4; ++k) {
        // Commands 6 to 9 stand for locks 0 to 3, and both the bar and the city's own field must
        // follow.
        d.base.eventkind = eventbutton, d.base.command = 6 + k;
        EXPECT_EQ(handlecitydlg(d, 0), cityclickedoff);
        EXPECT_EQ(d.base.bars[size_t(k)].locked, 1) << k;
        EXPECT_EQ(*citylockfield(*c, k), 1) << k;
    }
    // Level 100: the level lock stays as it is either way.
    c->citylevel = 100;
    // The loop left every lock at 1, so a toggle that wrongly went through would show as 0.
    EXPECT_FALSE(togglecitylock(d, 2));
    EXPECT_EQ(c->locklevel, 1);
    // Research complete: the research lock stays as well.
    gs->players[0].researchlocked = 1;
    EXPECT_FALSE(togglecitylock(d, 1));
    EXPECT_EQ(c->lockresearch, 1);
    EXPECT_TRUE(togglecitylock(d, 0));
    EXPECT_EQ(c->lockproduction, 0);
}

TEST_F(citydialog, indicatorsLightForShipmentsHeadedHere) {
    cityindicators none = cityindicatorsfor(*gs, *c);
    for (bool b : none.lit) EXPECT_FALSE(b);
    // The shipment's target is this city's level, row and column; a match on these is what lights
    // the city's indicators.
    addpopshipment(*gs, 0, 1, 1, c->level, c->row, c->col, 20);
    c->shipunits = 1;
    cityindicators in = cityindicatorsfor(*gs, *c);
    EXPECT_TRUE(in.lit[1] && in.lit[2] && in.lit[5] && in.lit[6]);
    EXPECT_FALSE(in.lit[3] || in.lit[4]);
    c->shippedpop = 1;
    EXPECT_TRUE(cityindicatorsfor(*gs, *c).lit[3]);
    EXPECT_EQ(gs->popshiphead[0]->object->turnsleft, 3);
}

TEST_F(citydialog, turnsUseTheWorkforceLeft) {
    c->productivity = 3, c->buildcost = 160;
    c->shareproduction = 0.5f;
    gs->players[0].race = 1;
    // The two fractions leave 0.75 + 0.75 - 1 = 0.5 of the workforce, so the figures are the same
    // as in the buildestimate test: 2 turns with growth, 3 without.
    gs->labourleft = gs->mineleft = 0.75f;
    char t[16];
    cityturnstext(t, sizeof t, *gs, *c, 0.5f, true);
    EXPECT_STREQ(t, "2");
    cityturnstext(t, sizeof t, *gs, *c, 0.5f, false);
    EXPECT_STREQ(t, "3");
}

}  // namespace

namespace {

class panelrows : public realm {};

TEST_F(panelrows, productionRowsAndTheirTurns) {
    city& a = addcity(*gs, 0, 100, 0.5f, 0.5f, 0, 0);
    city& b = addcity(*gs, 0, 10, 0.5f, 0.5f, 0, 0);
    addcity(*gs, 0, 10, 0.5f, 0.5f, 0, 0);
    a.buildcost = 160, a.productivity = 3;
    gs->labourleft = gs->mineleft = 0.75f;
    // A city gets a production row when it has something to build; the other two have no build
    // cost yet.
    EXPECT_EQ(countcontrolentries(*gs, 0), 1);
    char t[16];
    productionturns(t, sizeof t, *gs, a);
    EXPECT_STREQ(t, "2");  // 112.5 a turn: the labour left only, no growth
    // 1.98 x 0.5 x 1 x 1 = 0.99 a turn, too slow for a number. The panel shows dashes where the
    // city dialog says "Many".
    b.buildcost = 50, b.productivity = 1, b.population = 1.98f;
    gs->labourleft = 1.0f;  // a rate of exactly 0.99
    productionturns(t, sizeof t, *gs, b);
    EXPECT_STREQ(t, "---");
    EXPECT_EQ(countcontrolentries(*gs, 0), 2);
    // Entries count the building cities in list order, so the third city takes no number and entry
    // 2 is past the end.
    EXPECT_EQ(controlentrycity(*gs, 0, 1), &b);
    EXPECT_EQ(controlentrycity(*gs, 0, 2), nullptr);
}

TEST_F(panelrows, shipmentRowsNameTheirCitiesOrDead) {
    city& a = addcity(*gs, 0, 100, 0.25f, 0.25f, 0.25f, 0.25f);
    a.level = 1, a.row = 5, a.col = 6;
    // The shipment leaves from the first city for a place where no city stands. It makes one row
    // but two entries, 0 for its origin and 1 for its target.
    addpopshipment(*gs, 1, 5, 6, 2, 40, 41, 30);
    EXPECT_EQ(countcontrolentries(*gs, 2), 1);
    EXPECT_EQ(countcontrolentries(*gs, 1), 0);
    EXPECT_STREQ(controlcityname(*gs, 1, 5, 6), a.name);
    EXPECT_STREQ(controlcityname(*gs, 2, 40, 41), "Dead");
    EXPECT_EQ(controlentrycity(*gs, 2, 0), &a);       // even: where they came from
    EXPECT_EQ(controlentrycity(*gs, 2, 1), nullptr);  // odd: where they go, lost
}

TEST_F(panelrows, scrollingStopsAtTheLastSevenEntries) {
    int32_t first = 0;
    first = scrolledfirst(first, 1, 9);
    first = scrolledfirst(first, 1, 9);
    // Seven entries fit, so with 9 the first shown can be at most 9 - 7 = 2. With 5 they all fit
    // and the list stays at 0.
    EXPECT_EQ(first, 2);  // entries 2-8 shown
    EXPECT_EQ(scrolledfirst(first, 1, 9), 2);
    EXPECT_EQ(scrolledfirst(0, -1, 9), 0);
    EXPECT_EQ(scrolledfirst(0, 1, 5), 0);
}

}  // namespace

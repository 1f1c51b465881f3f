// The unit designer's design without the screen: costs against the item
// table, picks in the lists, Build's refusals and what it leaves in the
// city, and the panel's figures and preview.
#include <gtest/gtest.h>

#include <string>

#include "gamedialogs/ubdlg.h"
#include "gamedialogs/ubpanel.h"
#include "world/worldtesting.h"

namespace {

// The city is a plain member and in no player's list, so the designer reaches it through selcity
// alone. TearDown clears that pointer before the game state is freed, since the state does not own
// the city.
class designer : public ::testing::Test {
protected:
    std::unique_ptr<gamestate> gs = worldtest::makestate();
    ubdlg u;
    city c;

    void SetUp() override {
        worldtest::makegameplayers(*gs, 2);
        gs->curplayer = 0;
        setrace(1);
        initcity(c);
        c.population = 100;
        gs->selcity = &c;
        makeubdlg(u);
        initubdlg(u, "dlgs\\ubdlg.fdg", nullptr, gs.get());
    }
    void TearDown() override {
        freeubdlg(u);
        gs->selcity = nullptr;
        freegamestate(*gs);
    }
    void setrace(int race) {
        player& p = gs->players[0];
        p.race = int16_t(race);
        p.researchrecord->levels[0] = p.researchrecord->levels[1] = 5;  // every item allowed
    }
    void magic(int level) { gs->players[0].researchrecord->levels[3] = int16_t(level); }
    void cave(int level) { gs->players[0].researchrecord->levels[2] = int16_t(level); }
    std::string label(int k) {
        char t[40];
        panellabeltext(u, k, t, sizeof t);
        return t;
    }
    // Opens on the city and picks items, each in its own category.
    void pick(std::initializer_list<std::pair<int, int>> picks) {
        // Each command is turned into its kind and tier, as if that category had just been opened,
        // because pickdesignitem works on the open one. The last category picked from stays open
        // afterwards.
        for (auto [command, item] : picks) {
            categoryinfo cat = categoryof(command);
            u.designkind = cat.kind, u.designtier = cat.tier;
            pickdesignitem(u, int16_t(item));
        }
    }
};

TEST_F(designer, aHumanSpearmanOnAPony) {
    opendesign(u);
    pick({{1, 8}, {2, 67}, {10, 63}});
    EXPECT_EQ(u.productioncost, 39);
    EXPECT_EQ(u.bronzecost, 9);
    EXPECT_EQ(label(10), "2");
    designstats s = statsofdesign(u);
    EXPECT_EQ(s.attack, 5);
    EXPECT_EQ(s.defence, 4);
    EXPECT_EQ(s.hp, 13);
    EXPECT_EQ(label(6), "7:3");
    EXPECT_EQ(label(7), "NA");
    EXPECT_EQ(label(8), "5");
    // A null answer means the build was accepted; a refusal returns its message instead.
    EXPECT_EQ(builddesign(u), nullptr);
    EXPECT_EQ(c.buildcost, 39);
    EXPECT_EQ(c.buildupkeep, 1);
    EXPECT_EQ(c.buildbody, 1);
    EXPECT_EQ(c.builditem1, 8);
    EXPECT_EQ(c.builditem2, 67);
    EXPECT_EQ(c.builditem3, 63);
    EXPECT_EQ(c.designstate1, 4);  // the mounts were open last
}

TEST_F(designer, aDwarfPaysOneCostHoweverTheDesignIsMade) {
    setrace(7);
    opendesign(u);
    pick({{1, 8}, {2, 67}, {10, 63}});
    // 6.75 is cut down to 6, and the production cost of 39 gets no discount.
    EXPECT_EQ(u.bronzecost, 6);  // 9 x 3 / 4
    ASSERT_EQ(builddesign(u), nullptr);
    // Loading must work from the full price again: a discount taken on the already reduced 6 would
    // give 6 x 3 / 4 = 4.
    opendesign(u);  // loaded from the city: the same
    EXPECT_EQ(u.bronzecost, 6);
    EXPECT_EQ(u.productioncost, 39);
}

TEST_F(designer, theWizardCostsByMagicLevel) {
    magic(3);
    opendesign(u);
    pick({{3, 20}});
    // 10 is the price of the bare unit, and magic level 3 adds 500 on top of the item's own cost.
    EXPECT_EQ(u.productioncost, 10 + gs->itemtable[20].productioncost + 500);
    magic(2);
    opendesign(u);
    pick({{3, 20}});
    designstats s = statsofdesign(u);
    EXPECT_EQ(s.defence, 4);
    EXPECT_EQ(s.range, 4);
    EXPECT_EQ(label(8), "5");
}

TEST_F(designer, crewItemsStandAlone) {
    opendesign(u);
    pick({{1, 8}, {2, 67}, {10, 63}, {3, 19}});
    // Picking the crew item empties weapon, armour and mount, and the cost is worked out afresh,
    // with nothing left over from the spearman.
    EXPECT_EQ(u.design[designweapon] + u.design[designarmour] + u.design[designmount], 0);
    EXPECT_EQ(u.design[designcrew], 19);
    EXPECT_EQ(u.productioncost, 10 + gs->itemtable[19].productioncost);
    pick({{1, listnone}});  // "<none>" among the weapons keeps the crew
    EXPECT_EQ(u.design[designcrew], 19);
    pick({{1, 8}});  // a weapon removes it
    EXPECT_EQ(u.design[designcrew], 0);
    EXPECT_EQ(u.design[designweapon], 8);
}

TEST_F(designer, buildRefusalsInTheirOrder) {
    c.population = 3.9f;
    opendesign(u);
    EXPECT_STREQ(builddesign(u), "Population too low to draft soldiers");  // even a bare unit
    pick({{4, 23}});  // an iron weapon without cave living
    // The population is still 3.9, so the missing skill is reported ahead of the low population.
    EXPECT_STREQ(builddesign(u), "Can't smelt iron");
    c.population = 10;
    cave(1);
    // The iron weapon has to go first, so that the refusal can come from item 43 alone; cave level
    // 1 is too low for it and level 2 is enough.
    pick({{4, listnone}, {7, 43}});
    EXPECT_STREQ(builddesign(u), "Can't smelt mithril");
    EXPECT_EQ(c.buildcost, 0);  // nothing built
    gs->players[0].bronze = gs->players[0].iron = gs->players[0].mithril = 0;
    cave(2);
    const char* warn[3];
    // With all three stocks at 0 the build still goes through, and the shortage is reported
    // through warn.
    EXPECT_EQ(builddesign(u, warn), nullptr);  // short stocks only warn
    EXPECT_NE(warn[0], nullptr);
    EXPECT_GT(c.buildcost, 0);
}

TEST_F(designer, noUnitBuildsNothingAndABareUnitCostsTen) {
    c.buildcost = 50;
    opendesign(u);
    toggleunit(u);
    EXPECT_EQ(u.productioncost, 0);
    EXPECT_EQ(label(4), "NA");
    // Building without a unit is accepted, and it wipes the 50 the city had under construction.
    EXPECT_EQ(builddesign(u), nullptr);
    EXPECT_EQ(c.buildcost, 0);
    toggleunit(u);
    EXPECT_EQ(u.productioncost, 10);
    // The label follows the current cost: 40 takes 3 turns where the 39 of the pony design takes
    // 2.
    u.productioncost = 40;
    EXPECT_EQ(label(10), "3");
}

TEST_F(designer, previewsOfTheOpenCategory) {
    magic(1);
    opendesign(u);
    pick({{3, 20}});
    EXPECT_EQ(previewnumber(u), 1);
    EXPECT_EQ(previewfile(previewnumber(u)), "anim\\whum.fin");
    pick({{4, 23}});
    // The preview belongs to the open category, so a chosen weapon of another tier shows nothing.
    u.designkind = 1, u.designtier = 1;  // the bronze weapons open over an iron weapon
    EXPECT_EQ(previewnumber(u), emptypreview);
    EXPECT_EQ(previewfile(20), "");
    loadpreview(8);
    EXPECT_TRUE(previewplaying());
    EXPECT_GE(previewpictures(), 1);
    // The loaded preview is shared state outside the dialog, so it is released here rather than
    // left for the next test.
    freepreview();
}

TEST_F(designer, categoriesListWhatResearchAllows) {
    // The reverse of categoryof: kind and tier give back the command, 10 being the mounts as in
    // the picks above.
    EXPECT_EQ(categorycommand(2, 3), 8);
    EXPECT_EQ(categorycommand(4, 1), 10);
    int iron = 0;
    for (int n = 23; n <= 36; ++n) iron += itemallowed(*gs, n);
    EXPECT_EQ(iron, 14);  // with the list's "<none>", the layout's 15 rows
    gs->players[0].researchrecord->levels[0] = 0;
    gs->players[0].researchrecord->levels[1] = 0;
    for (int n = 23; n <= 36; ++n) {
        // Items that need no research are skipped, since levels of 0 do not rule them out.
        if (gs->itemtable[n].researchlevel > 0) {
            EXPECT_FALSE(itemallowed(*gs, n)) << n;
        }
    }
}

}  // namespace

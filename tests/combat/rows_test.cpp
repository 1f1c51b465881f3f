// Battle rows: copying, the card layout, building rows from units, formation.
#include <gtest/gtest.h>

#include <cstring>

#include "combat/battle.h"
#include "combat/formation.h"
#include "combat/rowbuild.h"
#include "combat/unitrow.h"
#include "fixture.h"

using namespace fixture;

// Checks the life of a battle row before any fighting: copying and swapping rows, cutting item
// names, laying out the cards, filling a row from a unit's body and items, and ordering a side by
// speed. The row building runs as one parameterised test over a table, in which each entry holds a
// unit and the figures its row must show. The formation test depends on order: arrangeformation
// records in attackerformation where the rows came from, and restoreorder needs that record to
// bring them back.
TEST(CombatRows, CopyAndSwapOntoThemselvesChangeNothing)
{
    battle b;
    makebattle(b);
    unitrow& r = b.attackers[0];
    r.health = 7.5f;
    r.range = 3;
    setrowname(r.itemname1, "Sword");
    // Source and target are the same row here. An implementation that cleared or overwrote its
    // target before reading the source would lose the health, the range or the name.
    copyrow(b, r, r);
    swaprows(b, r, r);
    EXPECT_FLOAT_EQ(r.health, 7.5f);
    EXPECT_EQ(r.range, 3);
    EXPECT_STREQ(r.itemname1, "Sword");
}

TEST(CombatRows, SwapExchangesFieldsAndNamesByContent)
{
    battle b;
    makebattle(b);
    unitrow& a = b.attackers[0];
    unitrow& c = b.attackers[1];
    a.health = 1.0f;
    c.health = 2.0f;
    setrowname(a.itemname1, "Bow");
    setrowname(c.itemname1, "Axe");
    // Only one of the two rows is given a look, so finding mount 4 in the other row afterwards
    // proves that the look travels with the numbers and names.
    a.look = unitlook{1, 2, 3, 4};
    swaprows(b, a, c);
    EXPECT_FLOAT_EQ(a.health, 2.0f);
    EXPECT_FLOAT_EQ(c.health, 1.0f);
    EXPECT_STREQ(a.itemname1, "Axe");
    EXPECT_STREQ(c.itemname1, "Bow");
    EXPECT_EQ(c.look.mount, 4);
}

TEST(CombatRows, LongNamesAreCutAndEnded)
{
    char buffer[rownamesize];
    // The buffer starts full of 'x', so the zero found at index 29 can only have been written by
    // setrowname and not left there by chance.
    std::memset(buffer, 'x', sizeof buffer);
    setrowname(buffer, "An Exceedingly Long Siege Artillery Name");
    EXPECT_EQ(std::strlen(buffer), 29u);
    EXPECT_EQ(buffer[29], '\0');
    EXPECT_EQ(std::strncmp(buffer, "An Exceedingly Long Siege Art", 29), 0);
}

TEST(CombatRows, CardBlocksEndAtTheScreenEdge)
{
    battle b;
    makebattle(b);
    for (int w : {100, 98, 64, 2}) {
        setcardsize(b, w, 55);
        // Whatever the card width, three slots counted from rightx must end exactly at the right
        // edge of a screen 640 pixels wide.
        EXPECT_EQ(b.rightx + 3 * b.slotwidth, 640) << w;
    }
    setcardsize(b, 100, 55);
    // A slot is two pixels larger than its card each way, 102 by 57 for a card of 100 by 55, which
    // puts rightx at 640 - 3 x 102 = 334.
    EXPECT_EQ(b.rightx, 334);
    EXPECT_EQ(b.slotwidth, 102);
    EXPECT_EQ(b.slotheight, 57);
    EXPECT_EQ(b.leftx, 2);
    EXPECT_EQ(b.showy, 230);
    EXPECT_EQ(b.fieldwidth, 500);
}

// The first five fields are the label and the input to buildrow; those from weaponclass on are the
// values expected back. The entries are filled by position, so a field added or moved here shifts
// the meaning of every entry in the table.
struct rowcase {
    const char* what;
    unitdef unit;
    int tier;
    bool defender;
    float factor;
    int16_t weaponclass;
    float attack, defence;
    int16_t combatmove, range;
    float rangedattack;
    int16_t hitchance;
    const char* name1;
    const char* name2;
    const char* name3;
};

class CombatRowBuild : public ::testing::TestWithParam<rowcase> {};

TEST_P(CombatRowBuild, FromBodyAndItems)
{
    const rowcase& c = GetParam();
    std::vector<itemstat> items = itemtable();
    groupmember m;
    m.body = c.unit.body;
    m.item1 = c.unit.item1;
    m.item2 = c.unit.item2;
    m.item3 = c.unit.item3;
    m.hp = c.unit.hp;
    unitrow r;
    buildrow(r, items.data(), m, c.tier, c.defender, c.factor);
    EXPECT_EQ(r.weaponclass, c.weaponclass);
    EXPECT_FLOAT_EQ(r.attack, c.attack);
    EXPECT_FLOAT_EQ(r.defence, c.defence);
    EXPECT_EQ(r.combatmove, c.combatmove);
    // Step starts equal to combatmove. The two are kept apart because step may change during a
    // battle, while combatmove remains the value to return to.
    EXPECT_EQ(r.step, c.combatmove);
    EXPECT_EQ(r.range, c.range);
    EXPECT_FLOAT_EQ(r.rangedattack, c.rangedattack);
    EXPECT_EQ(r.hitchance, c.hitchance);
    EXPECT_FLOAT_EQ(r.health, static_cast<float>(c.unit.hp));
    EXPECT_EQ(r.distance, 10);
    EXPECT_EQ(r.onfield, 1);
    EXPECT_EQ(r.fallen, 0);
    EXPECT_STREQ(r.itemname1, c.name1);
    EXPECT_STREQ(r.itemname2, c.name2);
    EXPECT_STREQ(r.itemname3, c.name3);
    EXPECT_EQ(r.look.body, c.unit.body);
    // The look keeps the item number as the unit carries it, even one beyond the table: item 200
    // in the "bad slots" case gives the name "<None>" but still look.main 200.
    EXPECT_EQ(r.look.main, c.unit.item1);
}

// The expected figures build on the bare body. A troll has defence 2 and mail adds 3, giving 5; as
// a defender with factor 1.5 it reaches 7.5. The horse lifts the sword bearer's attack from 5 to 6
// and its move from 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombatRowBuild,
    ::testing::Values(
        // A sword replaces attack; a race body with a weapon of range 0 fights in melee.
        rowcase{"sword", {troll, sword, 0, 0, 10}, 0, false, 1.0f, 2, 5, 2, 1, 0, 0, 1, "Sword", "<None>", "<None>"},
        // A race body without a weapon fights in melee, whatever its own range.
        rowcase{"bare human", {human, 0, 0, 0, 9}, 0, false, 1.0f, 1, 3, 3, 1, 0, 0, 0, "<None>", "<None>", "<None>"},
        rowcase{"stick", {human, stick, 0, 0, 9}, 0, false, 1.0f, 2, 4, 3, 1, 0, 0, 0, "Stick", "<None>", "<None>"},
        // Range and ranged attack add only with a flag of exactly 1.
        rowcase{"longbow adds", {human, longbow, 0, 0, 9}, 0, false, 1.0f, 2, 3, 3, 1, 8, 6, 1, "Longbow", "<None>", "<None>"},
        rowcase{"bow replaces", {human, bow, 0, 0, 9}, 0, false, 1.0f, 2, 4, 3, 1, 6, 5, 0, "Bow", "<None>", "<None>"},
        // The artillery's ranged-attack flag is its hit chance and replaces.
        rowcase{"artillery", {troll, artillery, 0, 0, 10}, 0, false, 1.0f, 9, 0, 2, 1, 8, 30, 100, "Light Artillery", "<None>", "<None>"},
        // A wizard at tier 2; armour still adds to its defence.
        rowcase{"wizard", {troll, staff, 0, 0, 10}, 2, false, 1.0f, 12, 5, 4, 1, 4, 5, 0, "Staff", "<None>", "<None>"},
        rowcase{"wizard in mail", {troll, staff, mail, 0, 10}, 2, false, 1.0f, 12, 5, 7, 1, 4, 5, 0, "Staff", "Mail", "<None>"},
        rowcase{"wizard at tier 0", {troll, staff, 0, 0, 10}, 0, false, 1.0f, 12, 5, 1, 1, 0, 0, 0, "Staff", "<None>", "<None>"},
        // A creature whose body is its weapon shows the body's name.
        rowcase{"golem", {golem, 0, 0, 0, 20}, 0, false, 1.0f, 10, 6, 4, 1, 0, 0, 0, "Golem", "<None>", "<None>"},
        // A creature keeps its body's range without a weapon.
        rowcase{"spitter", {spitter, 0, 0, 0, 8}, 0, false, 1.0f, 10, 2, 1, 2, 4, 0, 0, "Spitter", "<None>", "<None>"},
        // Armour and mount add by their flags; a defender's defence takes the factor.
        rowcase{"mounted in mail", {troll, sword, mail, horse, 10}, 0, false, 1.0f, 2, 6, 5, 3, 0, 0, 1, "Sword", "Mail", "Horse"},
        rowcase{"defender", {troll, sword, mail, 0, 10}, 0, true, 1.5f, 2, 5, 7.5f, 1, 0, 0, 1, "Sword", "Mail", "<None>"},
        // Slots beyond the table read as empty.
        rowcase{"bad slots", {troll, 200, 201, 202, 10}, 0, false, 1.0f, 1, 4, 2, 1, 0, 0, 0, "<None>", "<None>", "<None>"}),
    [](const ::testing::TestParamInfo<rowcase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs each to
        // be unique, so "bare human" becomes "bare_human" and no two labels may be alike.
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

TEST(CombatFormation, SlowestAtTheEndsFastestInTheMiddle)
{
    battle b;
    makebattle(b);
    const int16_t steps[5] = {3, 1, 2, 5, 4};
    for (int i = 0; i < 5; ++i) {
        b.attackers[i].step = steps[i];
        b.attackers[i].combatmove = steps[i];
        // Origin marks each row with its starting place, so the end of the test can tell a
        // restored order from one that merely has the right steps.
        b.attackers[i].origin = static_cast<int16_t>(i);
    }
    arrangeformation(b, b.attackers, b.attackerformation, 5);
    // Rows go in from slowest to fastest, alternating between the ends: 1 to place 0, 2 to place
    // 4, 3 to place 1, 4 to place 3, and 5 is left for the middle.
    const int16_t laid[5] = {1, 3, 5, 4, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b.attackers[i].step, laid[i]) << i;

    b.attackers[2].step = 1;  // a step chosen in the battle
    // The row in place 2 came from place 3 with a step of 5, now changed to 1. Restoring must
    // bring it home and also reset its step from combatmove, which is why step 5 is expected there
    // again.
    restoreorder(b, b.attackers, b.attackerformation, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(b.attackers[i].origin, i);
        EXPECT_EQ(b.attackers[i].combatmove, steps[i]);
        EXPECT_EQ(b.attackers[i].step, steps[i]);
    }
}

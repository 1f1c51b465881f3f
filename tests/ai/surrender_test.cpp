// The surrender offer of the computer players to a single human.
#include <gtest/gtest.h>

#include "ai/surrender.h"
#include "aitesting.h"

using namespace aitest;

namespace {

// Checks when the computer players, 0 and 1, offer surrender to the one human, player 2, and how
// wizards count in army strength. Cities are founded for whichever player is current, so the
// fixture switches curplayer and then sets it back to 0. They all lie in column 10, so each needs
// its own row.
struct fixture {
    std::unique_ptr<gamestate> gs = makegame(3, 2);
    city* cityof(int p, int r, float people) {
        gs->curplayer = int16_t(p);
        setterrain(*gs, 0, r, 10, 1);
        city* c = foundcity(*gs, 0, r, 10);
        c->population = people;
        gs->curplayer = 0;
        return c;
    }
};

}  // namespace

TEST(AiSurrender, PeopleAndArmies) {
    fixture f;
    f.gs->turn = 50;
    f.cityof(0, 10, 100.0f);
    f.cityof(1, 12, 50.0f);  // A = 150
    city* human = f.cityof(2, 14, 301.0f);
    setterrain(*f.gs, 0, 20, 20, 1);
    group(*f.gs, 2, 0, 20, 20, 1, 14);  // the human's army is stronger
    // The half is cut to a whole number: 301 gives 150, which only equals A, while 302 gives 151
    // and passes.
    EXPECT_EQ(testsurrender(*f.gs), 0);  // 301 / 2 is not above 150
    human->population = 302.0f;
    f.gs->turn = 44;
    EXPECT_EQ(testsurrender(*f.gs), 0);
    f.gs->turn = 45;
    EXPECT_EQ(f.gs->surrender, 0);
    EXPECT_EQ(testsurrender(*f.gs), 1);
    EXPECT_EQ(f.gs->surrender, 1);
}

TEST(AiSurrender, WizardsByMagicLevel) {
    fixture f;
    setterrain(*f.gs, 0, 20, 20, 1);
    group(*f.gs, 0, 0, 20, 20, 1, 20);
    const itemstat* it = f.gs->itemtable.get();
    ASSERT_EQ(it[20].itemclass, 12);
    const int32_t plain = it[1].attack + it[1].defence + it[1].rangedattack + it[20].attack + it[20].rangedattack;
    EXPECT_EQ(surrenderstrength(*f.gs, 0, 0), plain + 1);
    EXPECT_EQ(surrenderstrength(*f.gs, 0, 5), plain + 31);
}

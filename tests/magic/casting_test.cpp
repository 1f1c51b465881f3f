// Casting from the books to the payment: prices, tiers, refusals, the
// book memory and the repeat.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "magic/casting.h"
#include "rules/cellunits.h"
#include "rules/replayrecords.h"
#include "magic/spellbooks.h"
#include "magic/spelleffects.h"
#include "magic/targetpicker.h"
#include "magicfixture.h"
#include "platform/machine/machine.h"
#include "platform/sound.h"
#include "toolkit/crawlbug.h"
#include "toolkit/questions.h"
#include "world/random.h"

namespace {

using magictest::caster;
using magictest::watcher;

// Casts go through a real spellcaster wired to its own picker and books and to the base fixture's
// game and effects. A test sets the magic points and the cells, queues clicks and keys with
// machine::setscript, then calls castchosen for a given school and spell, or castspell for the
// book and the repeat. The outcome is read back from the magic points, the cells and the players'
// book memory. The script has to be set before the cast, because the cast runs its input loops to
// the end before it returns.
class castingtest : public magictest::fixture {
protected:
    targetpicker picker;
    spellbookset books;
    spellcaster sc;

    // The base goes first because it creates gs, whose raw pointer is handed to the picker, the
    // books and the caster here. A failed startmouse is fatal, so the test body is then skipped.
    void SetUp() override {
        fixture::SetUp();
        ASSERT_EQ(startmouse(), 1);
        resetbugfortest();
        ambienttimer = -1;
        inittargetpicker(picker, gs.get(), &mouse);
        initpromptpanel(picker.prompt, "dlgs\\cancel.fdg", &mouse);
        initspellbooks(books, &mouse, gs.get());
        sc = spellcaster{gs.get(), &mouse, &picker, &books, &fx};
        loadstats(gs->itemtable);
        research& r = *gs->players[caster].researchrecord;
        // Full research keeps the tiers out of the way, so a refusal in a test comes from the
        // price or the target unless the test lowers a level itself.
        for (int a = 0; a < researchareas; ++a) r.levels[a] = 5;
        // clickcell assumes this origin; with another view its clicks would land on other cells.
        gs->viewcol = gs->viewrow = 0;
        gs->viewlevel = 0;
        for (int p = 0; p < 5; ++p) gs->nextbook[p] = 1;
    }
    // Undoes SetUp backwards: the bug and the mouse stop before the base frees the game.
    void TearDown() override {
        resetbugfortest();
        stopmouse();
        fixture::TearDown();
    }
    // Returned by reference, so a test can set the points and read what a cast left through the
    // same call.
    int32_t& magic() { return gs->players[caster].magicpoints; }
    // The screen point of a cell in the window (view at 0,0).
    static std::string clickcell(int row, int col) {
        // Cells are 36 pixels wide and the window starts at pixel 10, so adding 28 hits a cell's
        // middle. Column 2 gives 2 * 36 + 28 = 100, and (100 - 10) / 36 leads back to 2.
        return "click " + std::to_string(col * 36 + 28) + " " + std::to_string(row * 36 + 28) + "\n";
    }
};

TEST_F(castingtest, ButtonsFollowPriceAndTier) {
    spellbook& earth = books.of(schoolearth);
    magic() = 199;
    enablespellbuttons(earth);
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(earth.enabled[i]) << i;
    // One point more than before opens buttons 0, 1 and 4, so their price is exactly 200 and
    // having just the price is enough.
    magic() = 200;
    enablespellbuttons(earth);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(earth.enabled[i], i == 0 || i == 1 || i == 4) << i;
    // With this much magic no price can hold a button back, so whatever stays off below is off
    // because of research.
    magic() = 100000;
    research& r = *gs->players[caster].researchrecord;
    r.levels[areaearthmagic] = 0;
    enablespellbuttons(earth);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(earth.enabled[i], i == 0) << i;
    r.levels[areamonsters] = 0, r.levels[areateleportation] = 0;
    for (int school : {int(schoolsummoning), int(schooltransport)}) {
        spellbook& b = books.of(school);
        enablespellbuttons(b);
        for (int i = 0; i < 14; ++i) EXPECT_FALSE(b.enabled[i]) << school << " " << i;
    }
}

// The event fields are filled in by hand, so spellchoice is tested without running a dialog. The
// same range of command numbers means different spells in different books: 10 gives 14 in the
// vision book, 11 gives 5 in the earth book.
TEST_F(castingtest, BookAnswersByButton) {
    spellbook& v = books.of(schoolvision);
    v.eventkind = eventbutton;
    v.command = 10;
    EXPECT_EQ(spellchoice(v, 0), 14);
    v.command = 17;
    EXPECT_EQ(spellchoice(v, 0), bookvision);
    v.eventkind = eventnone;
    EXPECT_EQ(spellchoice(v, 0), bookcancel);  // the vision book's default
    spellbook& e = books.of(schoolearth);
    e.eventkind = eventnone;
    // Without an event the earth book answers with itself, while the vision book above answers
    // with a cancel.
    EXPECT_EQ(spellchoice(e, 0), bookearth);
    EXPECT_EQ(spellchoice(e, 27), bookcancel);
    e.eventkind = eventbutton;
    e.command = 11;
    EXPECT_EQ(spellchoice(e, 0), 5);
}

TEST_F(castingtest, TooLittleMagicIsRefusedAndCostsNothing) {
    cell(0, 2, 2).terrain = 915, cell(0, 2, 2).metal = 900;
    group(caster, 0, 2, 2);
    magic() = 199;
    // The script holds a key for the message but no click on a cell, so the refusal has to come
    // before any target is asked for.
    machine::setscript("wait 20\nkey enter\n");
    castchosen(sc, schoolearth, 0);
    EXPECT_EQ(magic(), 199);
    EXPECT_EQ(cell(0, 2, 2).metal, 900);
    // Exactly the price is accepted: 200 falls to 0 and the ore loses 300, from 900 to 600.
    magic() = 200;
    machine::setscript(clickcell(2, 2));
    castchosen(sc, schoolearth, 0);
    EXPECT_EQ(magic(), 0);
    EXPECT_EQ(cell(0, 2, 2).metal, 600);
}

TEST_F(castingtest, ACancelledPickCostsNothingAndRepeats) {
    magic() = 1000;
    // Sets the memory directly, as if earth spell 1 had been cast before; castspell with 1 repeats
    // it without opening a book.
    gs->lastbook[caster] = schoolearth, gs->lastspell[caster] = 1;
    cell(0, 3, 3).terrain = 4;
    machine::setscript("move 100 100\nkey esc\n");
    castspell(sc, 1);
    EXPECT_EQ(magic(), 1000);
    EXPECT_EQ(cell(0, 3, 3).terrain, 4);
    machine::setscript(clickcell(3, 3));
    // The second repeat works because the cancelled one left the memory in place. This time the
    // cell is picked and 1000 - 200 = 800 remains.
    castspell(sc, 1);
    EXPECT_EQ(magic(), 800);
    EXPECT_EQ(cell(0, 3, 3).terrain, terrainfloor);
}

TEST_F(castingtest, NoPreviousSpell) {
    gs->lastbook[caster] = 0;
    magic() = 1000;
    machine::setscript("wait 20\nkey enter\n");
    castspell(sc, 1);
    EXPECT_EQ(magic(), 1000);
}

TEST_F(castingtest, PaidFirstSpells) {
    magic() = 4000;
    // No script is set, since these two spells ask for no target. Each starts with exactly its
    // price, so the zero left over pins the prices at 4000 and 3000.
    castchosen(sc, schoolearth, 8);
    EXPECT_EQ(magic(), 0);
    magic() = 3000;
    castchosen(sc, schoolvision, 10);
    EXPECT_EQ(magic(), 0);
    castchosen(sc, schoolvision, 13);  // no spell, no price
    EXPECT_EQ(magic(), 0);
}

TEST_F(castingtest, SummoningCountsTheUnitsInTheCity) {
    town(caster, 0, 4, 4);
    // Eight members leave room for two creatures before the limit of ten, so both an accepted
    // ninth and tenth and a refused eleventh are covered.
    group(caster, 0, 4, 4, 8);
    magic() = 10000;
    // Creatures lie in the item table from entry 81 on, offset by the spell's number, so spell 1
    // reads entry 82. Taking the price from there keeps the test right when the table's prices
    // change.
    const int32_t price = gs->itemtable[81 + 1].summoncost;
    machine::setscript(clickcell(4, 4));
    castchosen(sc, schoolsummoning, 1);
    EXPECT_EQ(countcellunits(*gs, 0, 4, 4), 9);
    EXPECT_EQ(magic(), 10000 - price);
    machine::setscript(clickcell(4, 4));
    castchosen(sc, schoolsummoning, 1);
    EXPECT_EQ(countcellunits(*gs, 0, 4, 4), 10);
    // Ten: refused without a word or a sound, nothing paid.
    machine::setscript(clickcell(4, 4) + "wait 20\nkey enter\n");
    castchosen(sc, schoolsummoning, 1);
    EXPECT_EQ(countcellunits(*gs, 0, 4, 4), 10);
    EXPECT_EQ(magic(), 10000 - 2 * price);
}

TEST_F(castingtest, TheBookMemoryOpensTheLastBookLookedAt) {
    magic() = 1000;
    // Earth book: the vision tab; vision book: Cancel.
    machine::setscript("wait 30\nclick 60 399\nwait 30\nclick 100 441\n");
    const int32_t seed = randomseed;
    castspell(sc, 0);
    EXPECT_EQ(randomseed, seed);  // the bug draws on the effects' numbers only
    // Turning to a tab changes which book opens next, but the last spell's book stays 0 because
    // nothing was chosen.
    EXPECT_EQ(gs->nextbook[caster], schoolvision);
    EXPECT_EQ(gs->lastbook[caster], 0);
    EXPECT_EQ(magic(), 1000);
    EXPECT_FALSE(bug.started);
}

TEST_F(castingtest, ASpellChosenInTheBookIsRemembered) {
    magic() = 1000;
    cell(0, 3, 3).terrain = 4;
    // Earth button 5 (remove stone) at (40, 200); then the cell.
    machine::setscript("wait 30\nclick 100 218\nwait 30\n" + clickcell(3, 3));
    castspell(sc, 0);
    EXPECT_EQ(gs->lastbook[caster], schoolearth);
    // The memory keeps the spell's number, not the button's: the fifth button stands for spell 1.
    EXPECT_EQ(gs->lastspell[caster], 1);
    EXPECT_EQ(magic(), 800);
    EXPECT_EQ(cell(0, 3, 3).terrain, terrainfloor);
}

TEST_F(castingtest, TransportRefusalsAndCosts) {
    magic() = 5000;
    group(caster, 1, 5, 5);
    cell(0, 5, 5).terrain = 25;
    machine::setscript(clickcell(5, 5) + "wait 20\nkey enter\n");
    // The click picks a cell on the level in view, so the view has to be on the group's level.
    gs->viewlevel = 1;
    castchosen(sc, schooltransport, 1);
    EXPECT_EQ(magic(), 5000);
    cell(0, 5, 5).terrain = 1;
    machine::setscript(clickcell(5, 5));
    castchosen(sc, schooltransport, 1);
    // The refused try above cost nothing, so the whole fall of 600 belongs to this cast, and the
    // group now stands one level up.
    EXPECT_EQ(magic(), 4400);
    EXPECT_TRUE(cellhasgroups(cell(0, 5, 5)));
}

}  // namespace

namespace {

// The summoning book's texts and prices against the item table.
TEST(summoningbook, CreaturesMatchTheItemTable) {
    itemtableholder items;
    loadstats(items);
    const schoolbook& b = bookof(schoolsummoning);
    for (int i = 0; i < b.buttons; ++i) {
        const itemstat& it = items[81 + b.spells[i]];
        EXPECT_EQ(it.summoncost, b.costs[i]) << "button " << i + 1;
        int hp = 0, moves = 0, combat = 0, attack = 0, defence = 0;
        char range[8] = {};
        // All six fields must be read, or the comparisons below would run on the zeros set above.
        // White space in the format matches any run of it, and %7s leaves a byte of range for the
        // closing zero.
        ASSERT_EQ(std::sscanf(b.texts[i], "Hitpoints:\t%d\tStr Move:\t%d\nCombat Move:\t%d\tRange:\t%7s\nAttack:\t%d\tDefense:\t%d",
                              &hp, &moves, &combat, range, &attack, &defence),
                  6)
            << b.texts[i];
        EXPECT_EQ(it.hp, hp) << i;
        // The low byte alone carries the moves the book prints, so the rest is masked off.
        EXPECT_EQ(it.moves & 0xFF, moves) << i;
        EXPECT_EQ(it.combatmove, combat) << i;
        EXPECT_EQ(it.attack, attack) << i;
        EXPECT_EQ(it.defence, defence) << i;
        // A creature without a ranged attack reads "n/a" in the book and has 0 in the table.
        EXPECT_EQ(it.range, std::string(range) == "n/a" ? 0 : std::atoi(range)) << i;
    }
    freestats(items);
}

}  // namespace

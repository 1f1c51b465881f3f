// The small rules of the start-up and new-game dialogs: player counts,
// skill steps, the view choice, levels keys, race buttons and names, the
// options handler.
#include <gtest/gtest.h>

#include <cstring>

#include "gamedialogs/godlg.h"
#include "gamedialogs/levelsdlg.h"
#include "gamedialogs/optiondlg.h"
#include "gamedialogs/racedlg.h"
#include "gamedialogs/viewdlg.h"
#include "world/gamestate.h"

// Drives the start-up dialogs' decision code directly: a test fills a dialog record by hand, calls
// its handler or helper and compares the return code and the changed fields. A click is made by
// setting base.eventkind and base.command before the call, and a key is passed as an argument.
// Later lines in a test build on what earlier calls left in the record, so their order matters.
// Small rules run through tables that hold inputs next to expected results. One test changes the
// global raceanimson and must put it back.
struct countcase {
    int humans, computers, chosen;
    bool choosingcomputers;
    int wanthumans, wantcomputers;
};

// The number just chosen wins and the other count gives way. With 2 humans, choosing 4 computers
// would make 6, so humans drop to 1; with 1 human, choosing 0 computers would leave one player, so
// humans rise to 2.
TEST(GoDialog, PlayerTotalStaysTwoToFive) {
    const countcase cases[] = {
        {2, 1, 4, true, 1, 4},   // 4 computers with 2 humans: humans 1
        {1, 4, 5, false, 5, 0},  // 5 humans: computers 0
        {1, 4, 0, true, 2, 0},   // no computers with 1 human: humans 2
        {3, 2, 1, false, 1, 2},
        {1, 1, 2, true, 1, 2},
    };
    for (const countcase& c : cases) {
        // Both counts are passed by reference and may both change, so each case needs fresh
        // copies.
        int16_t h = int16_t(c.humans), k = int16_t(c.computers);
        if (c.choosingcomputers) choosecomputers(h, k, c.chosen);
        else choosehumans(h, k, c.chosen);
        EXPECT_EQ(h, c.wanthumans);
        EXPECT_EQ(k, c.wantcomputers);
    }
}

// Value 1 is stepped over in both directions: 0 goes up to 2, and 2 goes down to 0. The ends hold,
// so 6 stays 6 and 0 stays 0. s is carried from the first loop into the second, which therefore
// starts at 6.
TEST(GoDialog, SkillStepsSkipOne) {
    uint8_t s = 0;
    const uint8_t up[] = {2, 3, 4, 5, 6, 6};
    for (uint8_t want : up) EXPECT_EQ(s = skillup(s), want);
    const uint8_t down[] = {5, 4, 3, 2, 0, 0};
    for (uint8_t want : down) EXPECT_EQ(s = skilldown(s), want);
}

TEST(GoDialog, HandlerCountsAndNames) {
    godlg g;
    makegodlg(g);
    // Two humans and one computer are set so that choosing four computers must also lower the
    // humans, which shows that the handler applies the total rule.
    g.humans = 2, g.computers = 1;
    g.base.eventkind = eventbutton;
    g.base.command = 12;  // four computers
    EXPECT_EQ(handlegodlg(g, 0), 2);
    EXPECT_EQ(g.computers, 4);
    EXPECT_EQ(g.humans, 1);
    g.base.command = 2;  // the fixed map
    EXPECT_EQ(handlegodlg(g, 0), 2);
    EXPECT_EQ(g.generated, 0);
    EXPECT_EQ(g.slidersactive, 0);
    g.base.command = 3;
    handlegodlg(g, 0);
    EXPECT_EQ(g.variant, 1);
    // Difficulty is already at its top value, so command 7 leaves it at 6 and the handler answers
    // 5 instead of the 2 it gives for a change.
    g.difficulty = 6;
    g.base.command = 7;
    EXPECT_EQ(handlegodlg(g, 0), 5);
    EXPECT_EQ(g.difficulty, 6);
    g.base.eventkind = eventlistbox;  // our layout has no such boxes
    g.base.command = 9;
    EXPECT_EQ(handlegodlg(g, 0), 5);
    EXPECT_EQ(g.humans, 1);
    // The command is still 9 from the step before; with eventnone the handler goes by the key, and
    // both Esc (27) and 'M' return 1.
    g.base.eventkind = eventnone;
    EXPECT_EQ(handlegodlg(g, 27), 1);
    EXPECT_EQ(handlegodlg(g, 'M'), 1);
    EXPECT_STREQ(difficultynames[3], "No Handicap");
    EXPECT_STREQ(skillnames[6], "Brain Dead");
}

struct viewcase {
    int command;
    uint8_t key;
    int16_t want;
};

// Button numbers and results differ: button 1 gives 4, the same as 'N', and button 2 gives 1, the
// same as 'c'. Only button 5 returns its own number, the result that Esc also gives.
TEST(ViewDialog, KeysAndButtons) {
    const viewcase cases[] = {
        {0, 'A', 2}, {0, 'a', 2}, {0, 'c', 1}, {0, 'N', 4}, {0, 'v', 3}, {0, 27, 5},
        {1, 0, 4},   {2, 0, 1},   {3, 0, 2},   {4, 0, 3},   {5, 0, 5},
    };
    for (const viewcase& c : cases) {
        viewdlg v;
        makeviewdlg(v);
        v.base.command = c.command;
        // A key of 0 marks a button case, so a row exercises either the key path or the button
        // path.
        v.base.eventkind = c.key ? eventnone : eventbutton;
        EXPECT_EQ(viewchoice(v, c.key), c.want) << c.command << " " << int(c.key);
    }
    viewdlg none;
    makeviewdlg(none);
    EXPECT_EQ(viewchoice(none, 0), 0);
}

// The frame's own pixels don't count as the view. With x 100 and width 80, columns 100 and 180 are
// outside while 101 is inside; the second coordinate is kept well within range there so that only
// the column decides.
TEST(ViewDialog, TheBorderIsOutside) {
    viewdlg v;
    makeviewdlg(v);
    v.base.x = 100, v.base.y = 50, v.base.width = 80, v.base.height = 40;
    EXPECT_TRUE(insideview(v.base, 101, 51));
    EXPECT_FALSE(insideview(v.base, 100, 60));
    EXPECT_FALSE(insideview(v.base, 180, 60));
    EXPECT_FALSE(insideview(v.base, 120, 90));
}

// Enter (13) and Esc (27) both give 0, which is distinct from the -1 for a key without a meaning.
TEST(LevelsDialog, Keys) {
    EXPECT_EQ(levelskey('3'), 3);
    EXPECT_EQ(levelskey('1'), 1);
    EXPECT_EQ(levelskey('5'), 5);
    EXPECT_EQ(levelskey(13), 0);
    EXPECT_EQ(levelskey(27), 0);
    EXPECT_EQ(levelskey('6'), -1);
    EXPECT_EQ(levelskey('x'), -1);
    levelsdlg l;
    makelevelsdlg(l);
    l.base.command = 2;
    EXPECT_EQ(handlelevelsdlg(l), 0);
    EXPECT_EQ(l.levels, 2);
}

// The two functions must be inverses: race 0 sits on button 3, and button 3 leads back to race 0.
TEST(RaceDialog, ButtonsOfRaces) {
    const int want[8] = {3, 2, 4, 0, 1, 6, 7, 5};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(racebutton(r), want[r]);
        EXPECT_EQ(buttonrace(want[r]), r);
    }
}

// The flags are indexed by button, not by race. Clearing all[0] takes away button 0, which is race
// 3, so the choice moves to button 1, race 4; with 1 and 2 cleared as well, button 3 gives race 0.
TEST(RaceDialog, PreselectionIsTheFirstFreeButton) {
    uint8_t all[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(buttonrace(preselectbutton(all)), 3);  // gakkar
    all[0] = 0;
    EXPECT_EQ(buttonrace(preselectbutton(all)), 4);  // then nama
    all[1] = all[2] = 0;
    EXPECT_EQ(buttonrace(preselectbutton(all)), 0);  // troll
}

// The number shown is the second argument less the third, plus one: 2 - 2 + 1 = 1, then 3 - 2 + 1
// = 2.
TEST(RaceDialog, DefaultNamesCountHumansOnly) {
    char name[20];
    defaultname(name, 2, 2);
    EXPECT_STREQ(name, "Player 1");
    defaultname(name, 3, 2);
    EXPECT_STREQ(name, "Player 2");
}

TEST(RaceDialog, HandlerChoosesWithoutReplaying) {
    racedlg r;
    makeracedlg(r);
    raceanimson = false;
    r.base.eventkind = eventbutton;
    r.base.command = 8;
    EXPECT_EQ(handleracedlg(r), 1);
    // chosenrace is the command less one, a button index: command 8 gives 7, whereas buttonrace(7)
    // would be 6.
    EXPECT_EQ(r.chosenrace, 7);
    EXPECT_EQ(r.animshown, 8);
    r.base.command = 9;
    EXPECT_EQ(handleracedlg(r), 0);
    r.base.eventkind = eventpicture;
    EXPECT_EQ(handleracedlg(r), 5);
    // The flag is global, so leaving it off would carry over into tests that run later in the same
    // process.
    raceanimson = true;
}

// The handler writes straight into the gamestate behind o.gs, so that pointer must be set first.
// The return codes seen here are 1 after a setting, 0 for command 1, which closes, and 5 for input
// it ignores.
TEST(OptionsDialog, HandlerSetsTheGameBytes) {
    auto gs = std::make_unique<gamestate>();
    optiondlg o;
    makeoptiondlg(o);
    o.gs = gs.get();
    o.base.eventkind = eventbutton;
    o.base.command = 4;  // everything seen
    EXPECT_EQ(handleoptiondlg(o), 1);
    EXPECT_EQ(gs->knowledgemode, 'c');
    EXPECT_EQ(gs->showmoves, 0);
    EXPECT_EQ(gs->showmovescopy, 0);
    // The toggles are indexed by command less one, and the knowledge buttons exclude each other:
    // command 4 sets toggles[3] and leaves toggles[1] off.
    EXPECT_EQ(o.toggles[3], 1);
    EXPECT_EQ(o.toggles[1], 0);
    o.base.command = 8;
    handleoptiondlg(o);
    EXPECT_EQ(gs->battledisplay, 1);
    o.base.command = 5;
    handleoptiondlg(o);
    EXPECT_EQ(gs->showmoves, 1);
    o.base.command = 1;
    EXPECT_EQ(handleoptiondlg(o), 0);
    o.base.command = 13;
    EXPECT_EQ(handleoptiondlg(o), 5);
    o.base.eventkind = eventpicture;
    EXPECT_EQ(handleoptiondlg(o), 5);
    optionbytes now = currentoptions(o);
    EXPECT_EQ(now.knowledge, 'c');
    EXPECT_EQ(now.battle, 1);
}

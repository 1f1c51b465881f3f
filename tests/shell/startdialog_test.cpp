// The start menu's dialog: its answers and its animations.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "platform/machine/machine.h"
#include "shell/startdialog.h"

namespace {

// Feeds single events to a fresh start dialog and checks the answer, then tests the animation
// counter and the loader for the animation file. A key is passed with event kind 0; key 0 turns
// the event into a button press carrying the command id. Answer 0 keeps the menu open, 2 continues
// from the autosave and 5 quits. The counter and the loader agree on one layout: three animations
// stored one after another, mainanimrun pictures each.
int answer(uint8_t key, int command = 0) {
    startdlg s;
    makestartdlg(s);
    s.base.command = command;
    s.base.eventkind = key ? 0 : eventbutton;
    return handlestartdlg(s, key);
}

}  // namespace

TEST(StartDialog, KeysAndButtons) {
    EXPECT_EQ(answer('s'), 1);
    EXPECT_EQ(answer('S'), 1);
    EXPECT_EQ(answer('r'), 3);
    EXPECT_EQ(answer('O'), 4);
    EXPECT_EQ(answer('Q'), 5);
    EXPECT_EQ(answer(0, 1), 1);
    EXPECT_EQ(answer(0, 4), 4);
    EXPECT_EQ(answer(0, 9), 5);  // any other id quits
    startdlg s;
    makestartdlg(s);
    // With no key and no button, a picture event quits as well.
    s.base.eventkind = eventpicture;
    EXPECT_EQ(handlestartdlg(s, 0), 5);
}

TEST(StartDialog, ContinueNeedsTheAutosave) {
    const char* name = "saver\\autosave.000";
    // An earlier run may have left the file behind, which would spoil the first check.
    std::remove(machine::hostpath(name).c_str());
    EXPECT_EQ(answer('C'), 0);  // the menu stays
    FILE* f = machine::dosopen(name, "wb");
    ASSERT_NE(f, nullptr);
    // Nothing is written: an empty file is enough, so the answer depends on the file being there
    // and not on its contents.
    std::fclose(f);
    EXPECT_EQ(answer('C'), 2);
    EXPECT_EQ(answer(0, 2), 2);
    std::remove(machine::hostpath(name).c_str());
}

TEST(StartDialog, NinetyExpiriesShowEveryFrameOnce) {
    animcounter c;
    std::vector<std::set<int>> seen(3);
    std::vector<int> order;
    for (int i = 0; i < 90; ++i) {
        int pic = c.next();
        order.push_back(pic);
        // The quotient is the animation and the remainder its frame. With runs of 31, picture 62
        // is frame 0 of animation 2.
        seen[size_t(pic / mainanimrun)].insert(pic % mainanimrun);
    }
    for (const std::set<int>& s : seen) {
        // Thirty different frames with 29 as the highest can only be 0 to 29. The counter takes
        // the animations in turn, so 90 steps give each of them 30.
        EXPECT_EQ(s.size(), 30u);
        EXPECT_EQ(*s.rbegin(), 29);  // the 31st picture is never shown
    }
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 31);
    EXPECT_EQ(order[2], 62);
    EXPECT_EQ(order[3], 1);
    EXPECT_EQ(c.next(), 0);  // and round again
}

TEST(StartDialog, ForgedAnimationsLoad) {
    mainanimset set;
    const char* why = "";
    ASSERT_TRUE(readmainanim("anim\\mainanim.fin", set, why)) << why;
    // Three runs of 31 pictures make 93, including the last of each run that the counter skips.
    ASSERT_GE(set.items.size(), 93u);
    for (int a = 0; a < 3; ++a) {
        const finitem& it = set.items[size_t(a * mainanimrun)];
        EXPECT_EQ(it.w % 2, 0);
        EXPECT_LE(mainanimx[a] + it.w, 640);
        EXPECT_LE(mainanimy[a] + it.h, 480);
        // The frames of a run must match its first in size, so the position and bounds checked for
        // that one hold for them all.
        for (int f = 1; f < mainanimframes; ++f) {
            EXPECT_EQ(set.items[size_t(a * mainanimrun + f)].w, it.w);
            EXPECT_EQ(set.items[size_t(a * mainanimrun + f)].h, it.h);
        }
    }
    EXPECT_LE(set.items[31].w, 164);
    EXPECT_LE(set.items[62].h, 111);
}

// The loader reports the cause through why, and the two failures must stay distinct: a file that
// cannot be found and one that is cut short.
TEST(StartDialog, DamagedAnimationsAreRefused) {
    mainanimset set;
    const char* why = "";
    EXPECT_FALSE(readmainanim("anim\\nosuch.fin", set, why));
    EXPECT_STREQ(why, "is missing");
    // The first 2,000 bytes: the head is there, the pictures are not.
    FILE* in = machine::dosopen("anim\\mainanim.fin", "rb");
    ASSERT_NE(in, nullptr);
    std::vector<uint8_t> head(2000);
    ASSERT_EQ(std::fread(head.data(), 1, head.size(), in), head.size());
    std::fclose(in);
    const char* name = "test_mainanim.fin";
    FILE* out = machine::dosopen(name, "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(head.data(), 1, head.size(), out);
    std::fclose(out);
    mainanimset cut;
    EXPECT_FALSE(readmainanim(name, cut, why));
    EXPECT_STREQ(why, "is damaged");
    std::remove(machine::hostpath(name).c_str());
}

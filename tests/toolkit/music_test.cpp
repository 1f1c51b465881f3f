// The background music on the emulated CD drive, headless: which track
// starts when the drive falls silent, a failed start, the door and the
// disc, the end of a track, the music option and the knob's arithmetic.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/cdaudio.h"
#include "platform/fastrandom.h"
#include "platform/machine/audio.h"
#include "platform/machine/cddrive.h"
#include "platform/machine/machine.h"
#include "platform/soundfixture.h"
#include "platform/timer.h"
#include "toolkit/cdpanel.h"
#include "toolkit/music.h"

using namespace soundfixture;

namespace {

class music : public ::testing::Test {
protected:
    tempdir dir{"music"};
    cdpanel& p = cdplayer;

    void SetUp() override {
        machine::resetfortest();
        resettimersfortest();
        machine::audioreset();
        resetcdaudiofortest();
        resetmusicfortest();
        fastseed = 0x1234;
        hooktimer(60);
        cdtimer = newtimer(70);
        p.repeattimer = newtimer(2);
    }
    void TearDown() override {
        resetmusicfortest();
        machine::audioreset();
    }

    // A disc whose audio tracks 2, 3, ... last the given seconds; the
    // panel set up on it as start-up does.
    int32_t disc(const std::vector<int>& seconds) {
        dir.write("disc/intro.wav", wav(100));
        for (size_t i = 0; i < seconds.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "disc/track%02d.wav", int(i) + 2);
            dir.write(name, wav(11025 * seconds[i], 140));
        }
        machine::cdconfigure((dir.path / "disc").string());
        return initcdpanel(p, "dlgs\\cdpl.fdg", nullptr);
    }

    // Lets n ticks pass with the tick called on each, as a loop does.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            ticks(1);
            musictick(p);
        }
    }

    // The tracks the drive starts within n ticks, in order.
    std::vector<int> starts(int n) {
        std::vector<int> got;
        bool was = machine::cdplaying();
        for (int i = 0; i < n; ++i) {
            ticks(1);
            musictick(p);
            bool now = machine::cdplaying();
            if (now && !was) got.push_back(p.currenttrack);
            was = now;
        }
        return got;
    }
};

TEST_F(music, setupanswersthedriveletter) {
    EXPECT_EQ(disc({1, 1, 1}), 'D');
    EXPECT_EQ(p.cdpresent, 1);
    EXPECT_EQ(cdmusicok, 1);
    EXPECT_EQ(p.currenttrack, 4);
    EXPECT_EQ(p.playmode, playnormal);
    EXPECT_EQ(p.layoutname, "dlgs\\cdpl.fdg");
}

TEST_F(music, withoutadrivethereisnomusic) {
    machine::cdconfigure("");
    EXPECT_EQ(initcdpanel(p, "dlgs\\cdpl.fdg", nullptr), 0);
    EXPECT_EQ(p.cdpresent, 0);
    run(200);
    EXPECT_FALSE(machine::cdplaying());
    EXPECT_EQ(cdmusicok, 0);
}

TEST_F(music, withoutadisctheplayersaysso) {
    machine::cdconfigure((dir.path / "nodisc").string());
    EXPECT_EQ(initcdpanel(p, "dlgs\\cdpl.fdg", nullptr), 0);
    EXPECT_EQ(p.cdpresent, 1);
    EXPECT_EQ(cdmusicok, 0);
    EXPECT_EQ(p.cdstate, cdsnodisc);
    run(200);
    EXPECT_FALSE(machine::cdplaying());
}

TEST_F(music, thetickactsonlywhenthecdtimerhasrunout) {
    disc({1, 1, 1});
    run(69);
    EXPECT_FALSE(machine::cdplaying());
    run(1);
    EXPECT_TRUE(machine::cdplaying());
}

TEST_F(music, thefirsttrackisfourthenothersneverthesametwice) {
    disc({1, 1, 1, 1, 1});
    std::vector<int> got = starts(60 * 120);
    ASSERT_GE(got.size(), 20u);
    EXPECT_EQ(got[0], 4);
    for (size_t i = 1; i < got.size(); ++i) {
        EXPECT_GE(got[i], 2) << i;
        EXPECT_LE(got[i], 4) << i;
        EXPECT_NE(got[i], got[i - 1]) << i;
    }
    bool seen[5] = {};
    for (int t : got) seen[t] = true;
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
}

TEST_F(music, thefirsttrackisfourwhateverwasasked) {
    disc({1, 1, 1, 1, 1});
    playmusic(p, 6);
    EXPECT_EQ(p.currenttrack, 4);
    EXPECT_EQ(cdtrack, 4);
    EXPECT_EQ(firstmusic, 0);
    playmusic(p, 6);
    EXPECT_EQ(p.currenttrack, 6);
    EXPECT_EQ(p.cdstate, cdsplaying);
    EXPECT_TRUE(machine::cdplaying());
}

TEST_F(music, afailedstartisnevertriedagain) {
    disc({1, 1});  // tracks 2 and 3: track 4 is not on the disc
    run(70);
    EXPECT_EQ(musicfailed, 1);
    EXPECT_EQ(p.cdstate, cdsstopped);
    EXPECT_TRUE(starts(60 * 30).empty());
    EXPECT_EQ(musicfailed, 1);
}

TEST_F(music, musicoffstartsnothing) {
    disc({1, 1, 1});
    musicon = 0;
    run(300);
    EXPECT_FALSE(machine::cdplaying());
    playmusic(p, 5);
    EXPECT_FALSE(machine::cdplaying());
}

TEST_F(music, theopenpanelkeepsthebackgroundmusicback) {
    disc({1, 1, 1});
    cdpanelopen = 1;
    run(300);
    EXPECT_FALSE(machine::cdplaying());
    cdpanelopen = 0;
    run(70);
    EXPECT_TRUE(machine::cdplaying());
}

TEST_F(music, theendofatrackgoesontothenext) {
    disc({1, 1, 1, 1, 1});
    playmusic(p, 4);  // the first is 4 anyway
    playmusic(p, 5);
    musicon = 0;      // nothing but the end of the track moves on now
    ASSERT_EQ(p.cdstate, cdsplaying);
    run(100);         // track 5 ends (1 s) and the next tick sees it
    EXPECT_EQ(p.currenttrack, 6);
    EXPECT_EQ(cdtrack, 6);
    EXPECT_TRUE(machine::cdplaying());
    run(150);         // the last track ends: normal play stops
    EXPECT_EQ(p.currenttrack, 0);
    EXPECT_EQ(p.cdstate, cdsstopped);
    EXPECT_FALSE(machine::cdplaying());
}

TEST_F(music, thedoorstopsthemusicandclosingitbringsitback) {
    disc({20, 20, 20});
    run(70);
    ASSERT_TRUE(machine::cdplaying());
    cdrefresh = 0;
    machine::cdsetdoor(true);
    EXPECT_FALSE(machine::cdplaying());
    run(70);
    EXPECT_EQ(p.cdstate, cdsdooropen);
    EXPECT_EQ(cdmusicok, 0);
    EXPECT_EQ(cdrefresh, 1);
    run(300);
    EXPECT_FALSE(machine::cdplaying());
    machine::cdsetdoor(false);
    cdrefresh = 0;
    run(70);
    EXPECT_EQ(cdmusicok, 1);
    EXPECT_EQ(p.cdstate, cdsstopped);
    EXPECT_EQ(cdrefresh, 1);
    run(70);
    EXPECT_TRUE(machine::cdplaying());
}

TEST_F(music, closingthedoorwithoutadiscleavesnodisc) {
    disc({20, 20, 20});
    run(70);
    machine::cdsetdoor(true);
    run(70);
    machine::cdsetdoor(false);
    machine::cdsetdisc(false);  // taken out before the tick reads the disc again
    run(70);
    EXPECT_EQ(p.cdstate, cdsnodisc);
    EXPECT_EQ(cdmusicok, 0);
    run(300);
    EXPECT_FALSE(machine::cdplaying());
}

TEST_F(music, stopmusicstopsonlywhatplays) {
    disc({20, 20, 20});
    stopmusic(p);  // stopped already: nothing
    EXPECT_EQ(p.cdstate, 0);
    run(70);
    ASSERT_EQ(p.cdstate, cdsplaying);
    stopmusic(p);
    EXPECT_EQ(p.cdstate, cdsstopped);
    EXPECT_FALSE(machine::cdplaying());
}

TEST_F(music, asilentdriveafterthepanelrestartsthemusicevenpaused) {
    disc({20, 20, 20});
    run(70);
    ASSERT_TRUE(machine::cdplaying());
    cdstop();  // paused from the panel
    p.cdstate = cdspaused;
    run(70);
    EXPECT_TRUE(machine::cdplaying());
    EXPECT_EQ(p.cdstate, cdsplaying);
    EXPECT_NE(p.currenttrack, 4);
}

TEST_F(music, afterafailurethetickrestsevenwhenthedooropens) {
    disc({1, 1});
    run(70);
    ASSERT_EQ(musicfailed, 1);
    machine::cdsetdoor(true);
    cdrefresh = 0;
    run(300);
    EXPECT_EQ(p.cdstate, cdsstopped);  // not seen: the tick does nothing more
    EXPECT_EQ(cdrefresh, 0);
}

struct knobcase {
    int32_t pointer, y1, y2, volume;
};

TEST(knob, thevolumefollowsthepointer) {
    // The active top after the shift of 5 is 105, the bottom 205.
    const knobcase cases[] = {
        {155, 105, 205, 127},  // the middle
        {106, 105, 205, 253},  // the top row the pointer can be on
        {204, 105, 205, 0},    // the bottom row
        {105 + 50, 105, 361, 205},  // the longest travel, 255
        {106, 105, 107, 0},    // the shortest, 1
    };
    for (const knobcase& c : cases)
        EXPECT_EQ(knobvolume(c.pointer, c.y1, c.y2), c.volume) << c.pointer << " in " << c.y1 << "-" << c.y2;
}

TEST(knob, thecapspanstheknobsrows) {
    // File rectangle 100-205: the active top is 105 and the cap (16 rows)
    // reaches from 90 (ky1 - 10) to the bottom.
    EXPECT_EQ(knobcaprow(255, 105, 205), 90);
    EXPECT_EQ(knobcaprow(0, 105, 205), 189);
    EXPECT_EQ(knobcaprow(127, 105, 205), 139);  // 189 - 49.3
}

TEST(knob, thetravelmustfitabyte) {
    EXPECT_TRUE(knobtravelok(105, 205));
    EXPECT_TRUE(knobtravelok(105, 107));
    EXPECT_TRUE(knobtravelok(105, 361));
    EXPECT_FALSE(knobtravelok(105, 362));
    EXPECT_FALSE(knobtravelok(105, 106));
    EXPECT_FALSE(knobtravelok(105, 100));
}

}  // namespace

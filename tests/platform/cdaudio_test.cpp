/*
 * Checks the music layer that turns track numbers into drive requests, running on a simulated
 * drive whose disc is a temporary folder of wav files. The fixture's disc() writes the tracks,
 * then detects the drive and reads the disc, which fills the globals that the play calls rely on.
 * Time passes only as the tests step the timer: 60 ticks a second against 75 sectors a second, or
 * 1.25 sectors a tick. Because the layer keeps its state in globals, it is reset before each test.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/cdaudio.h"
#include "platform/fastrandom.h"
#include "platform/machine/audio.h"
#include "platform/machine/cddrive.h"
#include "platform/machine/machine.h"
#include "platform/timer.h"
#include "soundfixture.h"

using namespace soundfixture;

namespace {

class cdaudio : public ::testing::Test {
protected:
    tempdir dir{"cdaudio"};

    // The resets come first, then the tick is hooked, and the layer's timer is made last so that
    // no reset can discard it.
    void SetUp() override {
        machine::resetfortest();
        resettimersfortest();
        machine::audioreset();
        resetcdaudiofortest();
        hooktimer(60);
        cdtimer = newtimer(70);
    }
    void TearDown() override { machine::audioreset(); }

    // A disc of `tracks` tracks: track 1 data, each audio track 1 s long.
    void disc(int tracks) {
        dir.write("disc/intro.wav", wav(100));
        for (int t = 2; t <= tracks; ++t) {
            char name[32];
            std::snprintf(name, sizeof name, "disc/track%02d.wav", t);
            dir.write(name, wav(11025, 128 + t));
        }
        machine::cdconfigure((dir.path / "disc").string());
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on without a usable disc.
        ASSERT_EQ(cddetect(), 1);
        ASSERT_EQ(cdreaddisc(), 1);
    }
};

TEST(cdaddress, leadoutsixtyminutesis269850) {
    // The address packs minute, second and frame into one byte each, minute highest. Sixty minutes
    // are 60 * 60 * 75 = 270000 frames, less the 150 before sector 0.
    EXPECT_EQ(msftosector(60u << 16), 269850);
    EXPECT_EQ(msftosector(2u << 8), 0);
    uint8_t m, s, f;
    splitmsf(0x3B2A10, m, s, f);
    EXPECT_EQ(m, 0x3B);
    EXPECT_EQ(s, 0x2A);
    EXPECT_EQ(f, 0x10);
}

TEST_F(cdaudio, nodriveisnotdetected) {
    machine::cdconfigure("");
    EXPECT_EQ(cddetect(), 0);
    EXPECT_EQ(cddrivecount, 0);
}

TEST_F(cdaudio, detectionfindsdrived) {
    disc(6);
    EXPECT_EQ(cddrivecount, 1);
    EXPECT_EQ(cddrive, 3);
    EXPECT_EQ(cdfirsttrack, 1);
    EXPECT_EQ(cdlasttrack, 6);
    EXPECT_EQ(cdvolume[0], 4);
    EXPECT_EQ(cdvolume[2], 255);  // output 0 at full volume
    // The data track takes 150 sectors and the five audio tracks 75 each, which gives 525.
    EXPECT_EQ(cdleadout, 150 + 5 * 75);
}

TEST_F(cdaudio, readingfailswithoutadiscorwiththedooropen) {
    machine::cdconfigure((dir.path / "none").string());
    ASSERT_EQ(cddetect(), 1);
    EXPECT_EQ(cdreaddisc(), 0);
    disc(3);
    cdtray(0);
    EXPECT_EQ(cdreaddisc(), 0);
    cdtray(5);
    EXPECT_EQ(cdreaddisc(), 1);
}

TEST_F(cdaudio, adiscof35tracksistreatedas30) {
    disc(35);
    EXPECT_EQ(cdlasttrack, 30);
    // Track 30 still ends where track 31 starts.
    ASSERT_EQ(cdplaytrack(30), 1);
    // Tracks 2 to 30 are 29 audio tracks of 75 sectors after the 150 of data, so the end is sector
    // 2325.
    EXPECT_EQ(cdplayend, 150 + 29 * 75);
    EXPECT_EQ(cdplaytrack(31), 0);
}

TEST_F(cdaudio, adatatrackdoesnotplay) {
    disc(4);
    EXPECT_EQ(cdplaytrack(1), 0);
    EXPECT_EQ(cdtrackctrl, 0x40);
    EXPECT_EQ(cdplaytrack(0), 0);
    EXPECT_EQ(cdplaytrack(5), 0);
}

TEST_F(cdaudio, playingatrackstartstensectorsinandendsatthenexttrack) {
    disc(4);
    ASSERT_EQ(cdplaytrack(2), 1);
    EXPECT_EQ(cdtrack, 2);
    EXPECT_EQ(cdtrackstart, 150);
    EXPECT_EQ(cdplayend, 225);
    EXPECT_EQ(cdheadpos(), 160);
    EXPECT_EQ(cdnotbusy(), 0);
    // The last track ends at the lead-out.
    ASSERT_EQ(cdplaytrack(4), 1);
    EXPECT_EQ(cdplayend, cdleadout);
    // 65 sectors at 1.25 a tick.
    ticks(51);
    // After 51 ticks the head has covered 63.75 of the 65 sectors, so the drive is still busy; the
    // 52nd tick completes them.
    cdstatus();
    EXPECT_EQ(cdnotbusy(), 0);
    ticks(1);
    cdstatus();
    EXPECT_EQ(cdnotbusy(), 1);
}

TEST_F(cdaudio, nextonthelasttracksendsnorequest) {
    disc(4);
    cdtrackinfo(4);
    // A marker value: a request to the drive would overwrite it with the reply's status.
    cdstatusword = 0x1234;
    EXPECT_EQ(cdplaynext(0), 0);
    EXPECT_EQ(cdstatusword, 0x1234);
}

TEST_F(cdaudio, nextrandomandagain) {
    disc(6);
    cdtrackinfo(2);
    // The argument picks the track: 0 the next, 2 the same again, 1 a random one.
    EXPECT_EQ(cdplaynext(0), 3);
    EXPECT_EQ(cdplaynext(2), 3);
    for (int i = 0; i < 20; ++i) {
        int32_t t = cdplaynext(1);
        // Track 1 is data: a draw of it plays nothing.
        if (cdtrack == 1) {
            EXPECT_EQ(t, 0);
        } else {
            EXPECT_GE(t, 2);
            EXPECT_LE(t, 6);
        }
    }
}

TEST_F(cdaudio, arandomdrawonanimpossibledisconlyspinsforawhile) {
    disc(4);
    cdfirsttrack = 5;
    cdlasttrack = 3;
    int32_t seed = fastseed;
    // With the first track above the last no draw can fit, so the call must give up by itself. The
    // changed seed proves that it did draw.
    EXPECT_EQ(cdplaynext(1), 0);
    EXPECT_NE(fastseed, seed);
}

TEST_F(cdaudio, theqchanneltrackcomesbackasaplainnumber) {
    disc(14);
    ASSERT_EQ(cdplaytrack(12), 1);
    uint8_t q[11] = {};
    cdqchannel(q);
    EXPECT_EQ(q[0], 12);  // the control code
    EXPECT_EQ(q[1], 0x01);
    EXPECT_EQ(q[2], 12);  // 0x12 on the disc
    EXPECT_EQ(q[3], 1);
    EXPECT_EQ(q[6], 10);  // ten frames in
}

TEST_F(cdaudio, afailedstartwaitsthe70tickssettlingtime) {
    disc(4);
    // A track of no audio: the drive is not busy after the play request.
    cdtray(0);
    // Keeps track 2 within the valid range, so the failure comes from the open drive and not from
    // the range check.
    cdlasttrack = 4;
    uint64_t start = machine::tickcount();
    EXPECT_EQ(cdplaytrack(2), 0);
    EXPECT_GE(machine::tickcount() - start, 70u);
    EXPECT_NE(cdstatusword & 0x8000, 0);
}

TEST_F(cdaudio, volumeandtraygothroughtothedrive) {
    disc(3);
    uint8_t v[9];
    // Reading the block first keeps the bytes that the test does not change.
    cdgetvolume(v);
    v[2] = 100;
    v[4] = 50;
    cdsetvolume(v);
    uint8_t back[9] = {};
    cdgetvolume(back);
    EXPECT_EQ(back[2], 100);
    EXPECT_EQ(back[4], 50);
    cdtray(0);
    cdstatus();
    EXPECT_EQ(cddevstatus & 1, 1u);
    cdtray(5);
    cdstatus();
    EXPECT_EQ(cddevstatus & 1, 0u);
}

TEST_F(cdaudio, pauseandresume) {
    disc(3);
    ASSERT_EQ(cdplaytrack(2), 1);
    ticks(8);
    cdstop();
    int32_t p = cdheadpos();
    EXPECT_EQ(cdnotbusy(), 1);
    ticks(30);
    EXPECT_EQ(cdheadpos(), p);
    cdresume();
    EXPECT_EQ(cdnotbusy(), 0);
    ticks(8);
    // Eight ticks at 1.25 sectors are 10 sectors, counted from where the pause left the head.
    EXPECT_EQ(cdheadpos(), p + 10);
}

}  // namespace

/*
 * Checks the simulated CD drive request by request. Each request returns a status word, with done,
 * busy and error bits, and hands its results back through reference arguments. The disc is a
 * folder of wav files, and its table of contents comes from their lengths at 75 sectors a second.
 * Playing, stopping, seeking and the door all act on one shared head position and disc state, so
 * the order of requests within a test matters. Time moves only through ticks(), at 60 a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/machine/audio.h"
#include "platform/machine/cddrive.h"
#include "platform/machine/machine.h"
#include "platform/timer.h"
#include "soundfixture.h"

using namespace soundfixture;
using namespace machine;

namespace {

// A refused request still carries the done bit, next to the error bit and the error code, so tests
// compare the whole word.
constexpr uint16_t errnotready = cdstaterror | cdstatdone | cderrnotready;

class cddrive : public ::testing::Test {
protected:
    tempdir dir{"cddrive"};

    void SetUp() override {
        resetfortest();
        resettimersfortest();
        audioreset();
        hooktimer(60);
        // Track 2: 2 s (150 sectors), track 3: 1 s of a louder tone at
        // 22,050 Hz (75 sectors).
        dir.write("disc/intro.wav", wav(100));
        dir.write("disc/TRACK02.WAV", wav(22050, 160));
        dir.write("disc/track03.wav", wav(22050, 200, 22050, 16));
        // Configured last, so that the tracks are already in the folder when the disc is read. The
        // mixed case of the file names is deliberate input: track 2 must be found under its
        // capitals.
        cdconfigure((dir.path / "disc").string());
    }
    void TearDown() override { audioreset(); }
};

// An empty folder name means no drive at all, unlike a folder that does not exist, which gives a
// drive with no disc in it.
TEST_F(cddrive, withoutafoldertherearenodrive) {
    cdconfigure("");
    EXPECT_EQ(cddrivecount(), 0);
    uint8_t lo, hi;
    cdmsf lead;
    EXPECT_EQ(cdreqdiscinfo(lo, hi, lead), errnotready);
    EXPECT_EQ(cdhostpath("D:\\intro.wav"), "");
}

TEST_F(cddrive, amissingfolderisadrivewithoutadisc) {
    cdconfigure((dir.path / "nothing").string());
    EXPECT_EQ(cddrivecount(), 1);
    EXPECT_EQ(cdfirstdrive(), 3);
    uint8_t lo, hi, ctrl;
    cdmsf m;
    EXPECT_EQ(cdreqdiscinfo(lo, hi, m), errnotready);
    EXPECT_EQ(cdreqtrackinfo(2, m, ctrl), errnotready);
    EXPECT_EQ(cdreqplay(0, 10), errnotready);
    uint32_t st = 0;
    // The device status is the one request here that succeeds without a disc, since it is how a
    // caller learns that the disc is absent.
    EXPECT_EQ(cdreqdevstatus(st), cdstatdone);
    EXPECT_TRUE(st & cddevnodisc);
    EXPECT_FALSE(st & cddevdooropen);
}

TEST_F(cddrive, thetableofcontentsfollowsthetracks) {
    uint8_t lo = 0, hi = 0;
    cdmsf lead;
    ASSERT_EQ(cdreqdiscinfo(lo, hi, lead), cdstatdone);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    struct row {
        uint8_t track;
        int32_t start;
        uint8_t control;
    };
    // Each start is the sum of the lengths before it: 150 sectors of data, then 150 of track 2, so
    // track 3 starts at 300 and its 75 sectors put the lead-out at 375. The control byte tells
    // data, 0x41, from audio, 0x01.
    for (row r : {row{1, 0, 0x41}, row{2, 150, 0x01}, row{3, 300, 0x01}}) {
        cdmsf start;
        uint8_t ctrl = 0;
        ASSERT_EQ(cdreqtrackinfo(r.track, start, ctrl), cdstatdone);
        EXPECT_EQ(cdmsftohsg(start), r.start) << int(r.track);
        EXPECT_EQ(ctrl, r.control) << int(r.track);
    }
    cdmsf first;
    uint8_t ctrl;
    cdreqtrackinfo(1, first, ctrl);
    EXPECT_EQ(first.minute, 0);
    EXPECT_EQ(first.second, 2);
    EXPECT_EQ(first.frame, 0);
    EXPECT_EQ(cdmsftohsg(lead), 375);
    EXPECT_EQ(cdreqtrackinfo(4, first, ctrl) & cdstaterror, cdstaterror);
}

TEST_F(cddrive, addressesconvertbothways) {
    EXPECT_EQ(cdmsftohsg(cdmsf{60, 0, 0}), 269850);
    EXPECT_EQ(cdmsftohsg(cdmsf{0, 2, 0}), 0);
    cdmsf m = cdhsgtomsf(269850);
    EXPECT_EQ(m.minute, 60);
    EXPECT_EQ(m.second, 0);
    EXPECT_EQ(m.frame, 0);
    // Sector 380 plus the 150 frames of offset is 530 frames, which is 7 seconds of 75 and 5
    // frames over.
    m = cdhsgtomsf(380);
    EXPECT_EQ(m.minute, 0);
    EXPECT_EQ(m.second, 7);
    EXPECT_EQ(m.frame, 5);
}

TEST_F(cddrive, theheadmoves75sectorsasecondandbusyshowsineveryreply) {
    ASSERT_EQ(cdreqplay(150, 150), cdstatdone | cdstatbusy);
    ticks(4);
    int32_t head = 0;
    EXPECT_EQ(cdreqheadpos(head), cdstatdone | cdstatbusy);
    EXPECT_EQ(head, 155);  // 1.25 sectors a tick
    uint32_t st;
    EXPECT_EQ(cdreqdevstatus(st), cdstatdone | cdstatbusy);
    cdchannels c;
    EXPECT_EQ(cdreqgetvolume(c), cdstatdone | cdstatbusy);
    // Sixty ticks in all make 75 sectors, so the head is at 225. After 119 ticks 148.75 of the 150
    // sectors are done and the drive is still playing.
    ticks(56);
    cdreqheadpos(head);
    EXPECT_EQ(head, 225);
    ticks(59);
    EXPECT_TRUE(cdplaying());
    ticks(1);  // 120 ticks: the 150 sectors are done
    EXPECT_FALSE(cdplaying());
    EXPECT_EQ(cdreqdevstatus(st), cdstatdone);
    cdreqheadpos(head);
    EXPECT_EQ(head, 300);
}

TEST_F(cddrive, stopkeepsthepositionandresumegoeson) {
    cdreqplay(150, 150);
    ticks(8);
    EXPECT_EQ(cdreqstop(), cdstatdone);
    int32_t head;
    cdreqheadpos(head);
    // Eight ticks at 1.25 sectors move the head 10 sectors on from 150.
    EXPECT_EQ(head, 160);
    ticks(20);
    cdreqheadpos(head);
    EXPECT_EQ(head, 160);
    EXPECT_EQ(cdreqresume(), cdstatdone | cdstatbusy);
    ticks(8);
    cdreqheadpos(head);
    EXPECT_EQ(head, 170);
    // A second stop keeps it too; a seek leaves nothing to resume.
    cdreqstop();
    // The drive is already stopped here, and this stop must not wipe the remembered rest of the
    // play. The seek below does wipe it, so that resume replies done without busy and nothing
    // plays.
    cdreqstop();
    EXPECT_EQ(cdreqresume(), cdstatdone | cdstatbusy);
    cdreqseek(200);
    EXPECT_EQ(cdreqresume(), cdstatdone);
    EXPECT_FALSE(cdplaying());
}

TEST_F(cddrive, theqchannelgivesthetrackinbcdandbothaddresses) {
    // Sector 230 lies 80 sectors into track 2, which is 1 second and 5 frames. The address within
    // the track counts from zero, while the one on the disc includes the 2 second offset that
    // cdmsftohsg() takes off again.
    cdreqplay(150 + 80, 40);
    cdqinfo q;
    ASSERT_EQ(cdreqqchannel(q), cdstatdone | cdstatbusy);
    EXPECT_EQ(q.controladr, 0x01);
    EXPECT_EQ(q.trackbcd, 0x02);
    EXPECT_EQ(q.index, 1);
    EXPECT_EQ(q.intrack.minute, 0);
    EXPECT_EQ(q.intrack.second, 1);
    EXPECT_EQ(q.intrack.frame, 5);
    EXPECT_EQ(cdmsftohsg(q.ondisc), 230);
}

TEST_F(cddrive, thedoorstopsplayandcloseddoorrereadsthedisc) {
    cdreqplay(150, 150);
    EXPECT_EQ(cdreqtray(0), cdstatdone);
    EXPECT_FALSE(cdplaying());
    uint32_t st;
    cdreqdevstatus(st);
    EXPECT_TRUE(st & cddevdooropen);
    uint8_t lo, hi;
    cdmsf lead;
    EXPECT_EQ(cdreqdiscinfo(lo, hi, lead), errnotready);
    cdqinfo q;
    EXPECT_EQ(cdreqqchannel(q), errnotready);
    EXPECT_EQ(cdreqplay(150, 10), errnotready);
    EXPECT_EQ(cdreqseek(150), errnotready);
    EXPECT_EQ(cdhostpath("D:\\intro.wav"), "");
    // A new track appears while the door is open.
    dir.write("disc/track04.wav", wav(11025));
    // Closing the door is what reads the folder again, so only now does the new file count and the
    // last track become 4.
    EXPECT_EQ(cdreqtray(5), cdstatdone);
    cdreqdevstatus(st);
    EXPECT_FALSE(st & cddevdooropen);
    ASSERT_EQ(cdreqdiscinfo(lo, hi, lead), cdstatdone);
    EXPECT_EQ(hi, 4);
    // The test API: the disc taken out.
    cdsetdisc(false);
    EXPECT_EQ(cdreqdiscinfo(lo, hi, lead), errnotready);
    cdsetdisc(true);
    EXPECT_EQ(cdreqdiscinfo(lo, hi, lead), cdstatdone);
}

TEST_F(cddrive, thetracksaudioreachestheoutputthroughthevolumes) {
    audiosetcapture(true);
    cdchannels c;
    c.volume[0] = 0;  // left silent
    c.volume[1] = 255;
    ASSERT_EQ(cdreqsetvolume(c), cdstatdone);
    cdchannels back;
    cdreqgetvolume(back);
    EXPECT_EQ(back.volume[0], 0);
    EXPECT_EQ(back.volume[1], 255);
    cdreqplay(300, 75);  // track 3: 16-bit, 22,050 Hz, value (200 - 128) * 256
    // The 75 sectors last 60 ticks; one more tick makes sure that the end of the track is captured
    // too.
    ticks(61);
    const auto& f = audiocaptured();
    ASSERT_EQ(f.size(), size_t(61) * audiotickframes * 2);
    size_t sounding = 0;
    // Samples are interleaved, left on even indexes and right on odd ones. Left must be silent
    // throughout. The right channel may hold only zero or the full value 72 * 256 = 18432, so a
    // wrong scale would show.
    for (size_t i = 0; i < f.size(); i += 2) {
        EXPECT_EQ(f[i], 0);
        if (f[i + 1]) {
            EXPECT_EQ(f[i + 1], 72 * 256);
            ++sounding;
        }
    }
    // The track has 22,050 samples for its second, and each must sound for two output frames.
    EXPECT_EQ(sounding, size_t(44100));  // one second
}

// The drive letter and the file name are matched without regard to case, and the result carries
// the name as it is on the host. Another drive, a path without a drive, an empty string and null
// all give an empty path.
TEST_F(cddrive, dospathsonthedrivelettermaptothefolder) {
    std::string p = cdhostpath("d:\\INTRO.WAV");
    EXPECT_EQ(std::filesystem::path(p), dir.path / "disc" / "intro.wav");
    EXPECT_EQ(cdhostpath("C:\\intro.wav"), "");
    EXPECT_EQ(cdhostpath("intro.wav"), "");
    EXPECT_EQ(cdhostpath(""), "");
    EXPECT_EQ(cdhostpath(nullptr), "");
}

TEST_F(cddrive, theenvironmentpicksthefolder) {
    const char* old = std::getenv("KELVORIN_CD");
    // Copied at once, because the setenv() calls below can invalidate the pointer that getenv()
    // returned.
    std::string saved = old ? old : "";
    setenv("KELVORIN_CD", "none", 1);
    // The variable takes effect at a reset, so each change of it is followed by one. The value
    // "none" gives no drive.
    cdreset();
    EXPECT_EQ(cddrivecount(), 0);
    setenv("KELVORIN_CD", (dir.path / "disc").c_str(), 1);
    cdreset();
    EXPECT_EQ(cddrivecount(), 1);
    EXPECT_EQ(std::filesystem::path(cdfolder()), dir.path / "disc");
    // Without it: the "cd" folder of the data folder, which the forge made.
    unsetenv("KELVORIN_CD");
    cdreset();
    EXPECT_EQ(cddrivecount(), 1);
    uint8_t lo, hi;
    cdmsf lead;
    ASSERT_EQ(cdreqdiscinfo(lo, hi, lead), cdstatdone);
    EXPECT_EQ(hi, 6);
    if (old) setenv("KELVORIN_CD", saved.c_str(), 1);
    // One more reset, so that the drive matches the restored environment and not the one this test
    // set up.
    cdreset();
}

}  // namespace

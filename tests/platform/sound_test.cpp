/*
 * Checks the sound layer on the emulated machine, where time passes as clock ticks are run. Most
 * tests write a bank of generated WAV images to a temporary directory, open the mixer with
 * opensound, read the bank with loadsoundindex and then play from it. A play claims a voice and a
 * sample slot, ticks mix the sound, and reapvoices gives both back once it has ended. Voices,
 * slots, timers and the tick hook are globals that outlive a test, so they are reset before each
 * one. The last tests cover the captured output and the intro read from the CD directory.
 */
#include <gtest/gtest.h>
#include <mikmod.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "platform/machine/audio.h"
#include "platform/machine/cddrive.h"
#include "platform/machine/machine.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "soundfixture.h"

using namespace soundfixture;

namespace {

class soundlayer : public ::testing::Test {
protected:
    tempdir dir{"sound"};
    std::string bankpath;

    // The timers are reset before hooktimer(60), because a reset drops the clock. At 60 ticks a
    // second one tick is 735 frames of 44,100 Hz output, on which the tick counts in the tests
    // below rest.
    void SetUp() override {
        resetsoundfortest();
        machine::resetfortest();
        resettimersfortest();
        machine::audioreset();
        hooktimer(60);
    }
    void TearDown() override {
        resetsoundfortest();
        machine::audioreset();
    }
    void openbank(const std::vector<bytes>& images, int mode = 1) {
        bankpath = dir.write("bank.dbs", bank(images));
        ASSERT_EQ(opensound(mode), 1);
        ASSERT_EQ(loadsoundindex(bankpath.c_str()), 1);
    }
    static int busyvoices() {
        int n = 0;
        for (const soundvoice& v : voices) n += v.slot >= 0;
        return n;
    }
};

// The first free slot whose capacity exceeds the image length + 32.
struct slotcase {
    std::vector<int> lengths;  // image lengths, played in this order
    std::vector<int> slots;    // the slot each takes (-1: never plays)
};

class slotchoice : public soundlayer, public ::testing::WithParamInterface<slotcase> {};

TEST_P(slotchoice, takesthesmallestfreebufferthatholdsthesound) {
    const slotcase& c = GetParam();
    std::vector<bytes> images;
    for (int len : c.lengths) images.push_back(wavoflength(len));
    openbank(images);
    // No tick runs between the plays, so no slot comes free and each sound must find room beside
    // the earlier ones.
    for (size_t i = 0; i < c.lengths.size(); ++i) {
        int32_t v = startsfx(int32_t(i));
        if (c.slots[i] < 0) {
            EXPECT_EQ(v, -1) << "sound " << i;
        } else {
            ASSERT_GE(v, 0) << "sound " << i;
            EXPECT_EQ(voices[v].slot, c.slots[i]) << "sound " << i;
        }
    }
}

// With the 32 added, 9,967 gives 9,999 and fits a slot of 10,000, while 9,968 gives 10,000, which
// does not exceed it, and goes to slot 3. An image of 72,000 fits slot 12 alone, so a second one
// finds nothing while the first plays. 41,968 passes over slot 10, which is free but too small.
INSTANTIATE_TEST_SUITE_P(sound, slotchoice,
                         ::testing::Values(slotcase{{5000, 5000, 5000, 5000}, {0, 1, 2, 3}},
                                           slotcase{{9967}, {0}}, slotcase{{9968}, {3}},
                                           slotcase{{139967}, {12}}, slotcase{{139968}, {-1}},
                                           slotcase{{72000, 72000}, {12, -1}},
                                           slotcase{{41967, 41968}, {9, 11}}));

TEST_F(soundlayer, withallvoicesbusyaplaychangesnothing) {
    openbank({wav(11025)});
    for (int i = 0; i < soundvoicecount; ++i) ASSERT_EQ(playsfx(0), 1);
    // The state is copied before the refused play: a play that took a slot, then found no voice
    // and did not give the slot back, would leave a use count raised.
    soundvoice before[soundvoicecount];
    std::copy(std::begin(voices), std::end(voices), before);
    int32_t uses[sampleslotcount];
    for (int i = 0; i < sampleslotcount; ++i) uses[i] = sampleslots[i].usecount;

    EXPECT_EQ(playsfx(0), 0);
    for (int v = 0; v < soundvoicecount; ++v) EXPECT_EQ(voices[v].slot, before[v].slot);
    for (int i = 0; i < sampleslotcount; ++i) EXPECT_EQ(sampleslots[i].usecount, uses[i]);
}

TEST_F(soundlayer, twoplaysinonepassbothsound) {
    openbank({wav(3000), wav(3000)});
    int32_t a = startsfx(0);
    // The mixer has not run since the first start, so this one must see that voice and slot as
    // taken before they have made any sound.
    int32_t b = startsfx(1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(voices[a].slot, voices[b].slot);
    EXPECT_EQ(sampleslots[voices[a].slot].usecount, 1);
    ticks(1);
    EXPECT_TRUE(voiceplaying(a));
    EXPECT_TRUE(voiceplaying(b));
}

TEST_F(soundlayer, astoppedvoiceisreapedanditsslotfreed) {
    openbank({wav(1102)});  // 0.1 s
    int32_t v = startsfx(0);
    ASSERT_GE(v, 0);
    // Kept in a local because reaping sets voices[v].slot to -1. 1,102 samples at 11,025 Hz last
    // about 6 ticks, so the sound is half done after 3 ticks and over after 13.
    int32_t slot = voices[v].slot;
    ticks(3);
    reapvoices();
    EXPECT_EQ(voices[v].slot, slot);  // still playing
    ticks(10);
    reapvoices();
    EXPECT_EQ(voices[v].slot, -1);
    EXPECT_EQ(sampleslots[slot].usecount, 0);
    EXPECT_EQ(sampleslots[slot].sample, nullptr);
}

struct slidecase {
    int samples, from, to, step;
};
class slide : public soundlayer, public ::testing::WithParamInterface<slidecase> {};

TEST_P(slide, endsatitstargetwithoutwrapping) {
    const slidecase& c = GetParam();
    openbank({wav(c.samples)});
    ASSERT_EQ(playsfxslide(0, c.from, c.to), 1);
    int32_t v = 0;
    while (voices[v].slot < 0) ++v;
    // Pan is held times 64, and step is the distance in those units over the whole ticks the sound
    // lasts, cut toward zero. 11,025 samples last 60 ticks: 255 * 64 / 60 = 272. 5,000 last 27:
    // -240 * 64 / 27 = -568. 184 samples last just over one tick and slide in one step; 183 last
    // less than one, so the step is 0 and the pan stays where it began.
    EXPECT_EQ(voices[v].step, c.step);
    int lo = 255, hi = 0;
    for (int t = 0; t < 90; ++t) {
        ticks(1);
        lo = std::min(lo, voices[v].pan / 64);
        hi = std::max(hi, voices[v].pan / 64);
        if (c.step == 272 && t == 58) {
            EXPECT_LT(voices[v].pan / 64, 255);
        }
        if (c.step == 272 && t == 59) {
            EXPECT_EQ(voices[v].pan / 64, 255);
        }
    }
    int end = c.step ? c.to : c.from;
    EXPECT_EQ(voices[v].pan / 64, end);
    // A pan that overshot and wrapped would show in lo or hi even if it came back to the target by
    // the end.
    EXPECT_GE(lo, std::min(c.from, end));
    EXPECT_LE(hi, std::max(c.from, end));
}

INSTANTIATE_TEST_SUITE_P(sound, slide,
                         ::testing::Values(slidecase{11025, 0, 255, 272}, slidecase{11025, 255, 0, -272},
                                           slidecase{183, 0, 255, 0}, slidecase{184, 0, 255, 16320},
                                           slidecase{5000, 250, 10, -568}));

TEST_F(soundlayer, aonesecondsoundlastssixtyticksandpanzeroisleftonly) {
    openbank({wav(11025, -1)});
    machine::audiosetcapture(true);
    ASSERT_EQ(playsfxpan(0, 0), 1);
    int n = 0;
    while (voiceplaying(0) && n < 200) {
        ticks(1);
        ++n;
    }
    EXPECT_NEAR(n, 60, 1);
    const auto& c = machine::audiocaptured();
    ASSERT_EQ(c.size(), size_t(n) * machine::audiotickframes * 2);
    // It starts in the first tick after the play.
    size_t first = 0;
    while (first < c.size() && c[first] == 0) first += 2;
    EXPECT_LT(first / 2, size_t(machine::audiotickframes));
    int peak = 0;
    size_t sounding = 0;
    for (size_t i = 0; i < c.size(); i += 2) {
        // Samples alternate left and right, so the odd ones are the right channel, silent at pan
        // 0. The break below keeps a bad run from reporting thousands of frames.
        EXPECT_EQ(c[i + 1], 0) << "frame " << i / 2;
        if (c[i + 1]) break;
        peak = std::max(peak, std::abs(int(c[i])));
        sounding += c[i] != 0;
    }
    // Volume 256 is the mixer's full level (64 would give a quarter of it).
    EXPECT_GT(peak, 16000);
    EXPECT_NEAR(double(sounding), 44100.0, 735.0);
}

TEST_F(soundlayer, lowqualitymixesticksof367and368frames) {
    // Mode 2 mixes at 22,050 Hz, or 367.5 frames a tick, so ticks differ in length by one frame.
    // The output must still get its full 44,100 Hz count for each of them, with no drift over 120
    // ticks.
    openbank({wav(11025, -1)}, 2);
    machine::audiosetcapture(true);
    ASSERT_EQ(playsfx(0), 1);
    ticks(120);
    EXPECT_EQ(machine::audiocaptured().size(), size_t(120) * machine::audiotickframes * 2);
    reapvoices();
    EXPECT_EQ(busyvoices(), 0);
}

TEST_F(soundlayer, withsoundoffnothingplaysandthemixerstays) {
    openbank({wav(1000)});
    // The bank is open and the mixer ready, so the switch alone refuses the plays. pausemixer
    // obeys it too: with soundon at 0 the hook stays soundtick, with 1 a pause swaps in idletick.
    soundon = 0;
    EXPECT_EQ(playsfx(0), 0);
    EXPECT_EQ(playsfxpan(0, 10), 0);
    EXPECT_EQ(playsfxslide(0, 0, 255), 0);
    EXPECT_EQ(busyvoices(), 0);
    pausemixer();
    EXPECT_EQ(tickhook, soundtick);
    resumemixer();
    EXPECT_EQ(tickhook, soundtick);
    soundon = 1;
    pausemixer();
    EXPECT_EQ(tickhook, idletick);
    resumemixer();
    EXPECT_EQ(tickhook, soundtick);
}

TEST_F(soundlayer, closingtwiceisharmless) {
    openbank({wav(1000)});
    // The sound is still playing when closesound runs, so the layer has to shut down with a voice
    // and a slot in use.
    ASSERT_EQ(playsfx(0), 1);
    closesound();
    EXPECT_EQ(soundready, 0);
    EXPECT_EQ(soundon, 0);
    EXPECT_EQ(tickhook, nullptr);
    EXPECT_EQ(soundindex, nullptr);
    closesound();
    EXPECT_EQ(soundready, 0);
    EXPECT_EQ(playsfx(0), 0);
    // And it opens again.
    EXPECT_EQ(opensound(1), 1);
}

TEST_F(soundlayer, openingnamesourdriver) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(opensound(1), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("\nUsing ") + sounddrivername() + " for 16 bit stereo sound at 44100 Hz\n\n");
}

// A machine without a sound device: the game's own line, nothing else on
// the terminal, and a silent game.
TEST_F(soundlayer, withoutadevicethegamesaysitandplaysonsilently) {
    // The missing device is a setting of the machine, so the test puts it back before the second
    // startsound, which shows that the failed start does not block a later one.
    machine::audiosetdevicefortest(false);
    std::string path = dir.write("one.dbs", bank({wav(1000)}));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(startsound(1, path.c_str()), 0);
    const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("\nSound effects disabled."), std::string::npos) << out;
    EXPECT_EQ(out.find("Using "), std::string::npos) << out;
    EXPECT_EQ(err, "");
    EXPECT_EQ(soundready, 0);
    EXPECT_EQ(playsfx(0), 0);
    machine::audiosetdevicefortest(true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(startsound(1, path.c_str()), 1);
    testing::internal::GetCapturedStdout();
}

// Banks that start-up refuses with "Could not load sound.dbs.".
TEST_F(soundlayer, abadbankleavesthegamesilent) {
    // The patches below rely on the bank's layout: a signature through byte 6, a 32-bit count in
    // bytes 7 to 10, low byte first, then 9-byte entries from byte 11. With a count of 1, huge
    // reads as 0x10000001 and negative as 0x80000001. truncated stops 4 bytes into its one entry.
    bytes good = bank({wav(1000)});
    bytes badmagic = good;
    badmagic[6] = 'X';
    bytes zero = good;
    zero[7] = 0;
    bytes huge = good;
    huge[10] = 0x10;  // 268 million sounds in a small file
    bytes negative = good;
    negative[10] = 0x80;
    bytes truncated(good.begin(), good.begin() + 15);
    for (const bytes* b : {&badmagic, &zero, &huge, &negative, &truncated}) {
        std::string path = dir.write("bad.dbs", *b);
        testing::internal::CaptureStdout();
        EXPECT_EQ(startsound(1, path.c_str()), 0);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Could not load sound.dbs."), std::string::npos);
        EXPECT_EQ(soundready, 0);
        EXPECT_EQ(playsfx(0), 0);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(startsound(1, (dir.path / "missing.dbs").c_str()), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Could not load sound.dbs."), std::string::npos);
    testing::internal::CaptureStdout();
    EXPECT_EQ(startsound(1, dir.write("good.dbs", good).c_str()), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(playsfx(0), 1);
}

// Images the reader refuses: nothing plays, the reader's message stays.
TEST_F(soundlayer, abrokenimageplaysnothing) {
    struct broken {
        size_t at;
        std::vector<uint8_t> with;
        const char* message;
    };
    // The offsets are those of a plain 44-byte WAV header, and each case breaks one field. The
    // last size, 0x7FFFFFF0, is positive, yet adding the chunk's data offset of 20 passes the
    // signed 32-bit limit, so a bounds check that adds first would wrap.
    const broken cases[] = {
        {0, {'R', 'I', 'F', 'X'}, "Not a WAV file"},
        {8, {'W', 'A', 'V', 'X'}, "Not a WAV file"},
        {12, {'f', 'm', 't', 'X'}, "Not a WAV file"},
        {16, {14, 0, 0, 0}, "Not a WAV file"},                 // format chunk too short
        {20, {3, 0}, "Not a WAV file"},                        // not PCM
        {22, {2, 0}, "Only mono WAV's are supported"},
        {36, {'L', 'I', 'S', 'T'}, "Not a WAV file"},          // data not next
        {40, {0xFF, 0xFF, 0, 0}, "Not a WAV file"},            // data beyond the image
        {16, {0xF0, 0xFF, 0xFF, 0x7F}, "Not a WAV file"},      // format chunk beyond the image
    };
    for (const broken& c : cases) {
        bytes im = wav(1000);
        for (size_t i = 0; i < c.with.size(); ++i) im[c.at + i] = c.with[i];
        resetsoundfortest();
        openbank({im});
        EXPECT_EQ(playsfx(0), 0) << c.message << " at " << c.at;
        EXPECT_STREQ(soundlasterror(), c.message) << "at " << c.at;
        EXPECT_EQ(busyvoices(), 0);
    }
}

TEST_F(soundlayer, anindexentryoutsidethefileplaysnothing) {
    bytes b = bank({wav(1000), wav(1000)});
    auto setentry = [&](int i, uint32_t off, uint32_t len) {
        bytes e;
        put32(e, off);
        put32(e, len);
        for (size_t k = 0; k < e.size(); ++k) b[size_t(11 + 9 * i) + k] = e[k];
    };
    // Two entries make the index cover bytes 11 to 28, so an image at 11 overlaps it. The second
    // image would run 944 bytes past the end. The index still loads; the refusal comes at play
    // time.
    setentry(0, 11, 1044);                  // over the index
    setentry(1, uint32_t(b.size()) - 100, 1044);  // past the end
    bankpath = dir.write("bank.dbs", b);
    ASSERT_EQ(opensound(1), 1);
    ASSERT_EQ(loadsoundindex(bankpath.c_str()), 1);
    EXPECT_EQ(playsfx(0), 0);
    EXPECT_EQ(playsfx(1), 0);
    EXPECT_EQ(playsfx(2), 0);   // no such id
    EXPECT_EQ(playsfx(-1), 0);
}

TEST_F(soundlayer, ambientrestartsitstimerandplaysoneoffive) {
    std::vector<bytes> images;
    // Each image has its own length, 1,000 to 1,340 samples, which lets the search below tell from
    // the slot which sound was played.
    for (int id = 0; id < 35; ++id) images.push_back(wav(1000 + 10 * id));
    openbank(images);
    ambienttimer = newtimer(1000);
    for (int round = 0; round < 6; ++round) {
        // The same generator, run ahead on a copy of its seed.
        int32_t seed = fastseed;
        // Steps the seed in unsigned arithmetic, where overflow wraps, and scales its low 16 bits
        // to 0 to n - 1: n = 5 with low bits 0x8000 gives 2. playambient draws the period first
        // and the sound second, so the calls below keep that order.
        auto next = [&](int32_t n) {
            seed = int32_t(uint32_t(seed) * 171u + 18999u);
            return int32_t((int64_t(n) * (seed & 0xFFFF)) >> 16);
        };
        int32_t period = 480 + next(5000);
        const int32_t ids[5] = {0, 5, 4, 34, 30};
        int32_t id = ids[next(5)];
        playambient();
        EXPECT_EQ(int32_t(timers[ambienttimer].period), period);
        int found = -1;
        for (const soundvoice& v : voices)
            if (v.slot >= 0 && sampleslots[v.slot].sample->length == ULONG(1000 + 10 * id)) found = id;
        EXPECT_EQ(found, id) << "round " << round;
        ticks(10);
    }
}

TEST_F(soundlayer, everyforgedsoundplays) {
    ASSERT_EQ(opensound(1), 1);
    ASSERT_EQ(loadsoundindex("sound.dbs"), 1);
    ASSERT_EQ(soundcount, 55);
    int32_t refusal = soundindex[2].length;  // packed: read by value
    EXPECT_LE(refusal, 9967);  // the refusal fits a small buffer
    for (int id = 0; id < soundcount; ++id) {
        int32_t length = soundindex[id].length;
        EXPECT_LT(length, 139968) << id;
        EXPECT_EQ(playsfx(id), 1) << id << ": " << soundlasterror();
        // Stopping the voices saves waiting out each sound. The tick and the reaping then free the
        // slot, so a large sound finds its slot empty.
        for (int v = 0; v < soundvoicecount; ++v) Voice_Stop(SBYTE(v));
        ticks(1);
        reapvoices();
    }
}

// The machine's output: proportional frames at the BIOS clock rate, and
// the capture file a headless run writes.
TEST(soundoutput, theBIOSclockratedeliversproportionalframes) {
    machine::resetfortest();
    resettimersfortest();
    machine::audioreset();
    machine::audiosetcapture(true);
    // One tick is 44100 * 65536 / 1193181 = 2422.2 frames. Ten make 24,222; dropping the fraction
    // at each tick would give 24,220, outside the tolerance.
    ticks(10);  // channel 0 at 65,536: 18.2 ticks a second
    EXPECT_NEAR(double(machine::audiocaptured().size() / 2), 10 * 44100 * 65536.0 / 1193181, 1.0);
    machine::audioreset();
}

TEST(soundoutput, aheadlessrunwritesitscapturefile) {
    tempdir dir("capture");
    std::string path = (dir.path / "run.wav").string();
    machine::resetfortest();
    resettimersfortest();
    setenv("KELVORIN_AUDIO_CAPTURE", path.c_str(), 1);
    machine::audioreset();
    hooktimer(60);
    ASSERT_EQ(opensound(1), 1);
    ASSERT_EQ(loadsoundindex("sound.dbs"), 1);
    ASSERT_EQ(playsfx(2), 1);
    ticks(30);
    machine::audioshutdown();
    unsetenv("KELVORIN_AUDIO_CAPTURE");
    resetsoundfortest();
    machine::audioreset();

    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // 44 header bytes plus 30 ticks of 735 frames, at 4 bytes for two 16-bit channels, make
    // 88,244. audioshutdown has to come before the read, so that the file is finished.
    ASSERT_EQ(b.size(), size_t(44 + 30 * machine::audiotickframes * 4));
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(b[22], 2);                            // stereo
    EXPECT_EQ(b[24] | (b[25] << 8), 44100 & 0xFFFF);  // 44,100 Hz
    EXPECT_EQ(b[34], 16);
    EXPECT_TRUE(std::any_of(b.begin() + 44, b.end(), [](uint8_t v) { return v != 0; }));  // the refusal
}

class introsound : public soundlayer {
protected:
    void SetUp() override {
        // The base set-up resets the machine, so the CD directory is configured after it.
        soundlayer::SetUp();
        machine::cdconfigure((std::filesystem::current_path() / "cd").string());
        ASSERT_EQ(opensound(1), 1);
        ASSERT_EQ(loadsoundindex("sound.dbs"), 1);
    }
    void TearDown() override {
        resetkeyboardfortest();
        soundlayer::TearDown();
    }
};

TEST_F(introsound, playsonvoicezerountilitsend) {
    loadintro('D');
    ASSERT_EQ(introloaded, 1);
    EXPECT_EQ(busyvoices(), 0);  // the cues' voices are free again
    playintro(0);
    EXPECT_EQ(introplaying, 1);
    EXPECT_EQ(playsfx(1), 1);
    EXPECT_NE(voices[0].slot, -1);  // no effect takes the intro's voice
    uint64_t start = machine::tickcount();
    // waitintro runs the clock itself until the intro ends, then unloads it and frees voice 0.
    waitintro();
    EXPECT_GT(machine::tickcount() - start, 600u);  // intro.wav lasts about 10 s
    EXPECT_EQ(introloaded, 0);
    EXPECT_EQ(introplaying, 0);
    EXPECT_EQ(voices[0].slot, -1);
}

TEST_F(introsound, akeycutsitshort) {
    installkeyboard();
    loadintro('d');
    ASSERT_EQ(introloaded, 1);
    playintro(0);
    ticks(5);
    // The key comes 5 ticks into an intro of about 10 seconds, so a wait of under 10 ticks means
    // that the key ended it.
    machine::tapkey(0x39);
    uint64_t start = machine::tickcount();
    waitintro();
    EXPECT_LT(machine::tickcount() - start, 10u);
    EXPECT_TRUE(keywaiting());  // the key stays for the caller
}

TEST_F(introsound, thecuesplayontheirownvoices) {
    loadintro('D');
    ASSERT_EQ(introloaded, 1);
    playintro(0);
    for (int n = 1; n <= 3; ++n) playintro(n);
    ticks(1);
    // Four voices sounding at once show that no cue cut off the intro or another cue.
    int playing = 0;
    for (int v = 0; v < soundvoicecount; ++v) playing += voiceplaying(v);
    EXPECT_EQ(playing, 4);
    waitintro();
}

TEST_F(introsound, nodriveletterornodrivemeansnointro) {
    loadintro(0);
    EXPECT_EQ(introloaded, 0);
    loadintro('C');
    EXPECT_EQ(introloaded, 0);
    machine::cdconfigure("");
    loadintro('D');
    EXPECT_EQ(introloaded, 0);
    waitintro();  // harmless
}

TEST_F(introsound, withouttheclockwaitintroreturnsatonce) {
    loadintro('D');
    ASSERT_EQ(introloaded, 1);
    playintro(0);
    // The intro is playing but no tick will mix it to its end, so waiting for that end would hang.
    // waitintro has to notice the missing clock, and it still unloads the intro.
    resettimersfortest();  // the clock is gone
    uint64_t start = machine::tickcount();
    waitintro();
    EXPECT_LT(machine::tickcount() - start, 2u);
    EXPECT_EQ(introloaded, 0);
}

}  // namespace

// The start-up logos and the palette fades they use: what a key or a
// missing file leaves out.
#include <gtest/gtest.h>

#include <unistd.h>

#include "mediafiles.h"
#include "platform/fade.h"
#include "platform/keyboard.h"
#include "platform/logos.h"
#include "videofixture.h"

namespace {

using namespace mediafiles;

std::string tmpname(const char* leaf) { return "testtmp" + std::to_string(getpid()) + "_" + leaf; }

bytes ramp() {
    bytes p(768);
    for (size_t i = 0; i < 768; ++i) p[i] = uint8_t(i % 64);
    return p;
}

TEST(Fades, StepsWrittenByFadeOut) {
    bytes p = ramp();
    auto two = fadeoutsteps(p.data(), 64);
    ASSERT_EQ(two.size(), 2u);
    for (auto& s : two) EXPECT_EQ(s, bytes(768, 0));
    EXPECT_EQ(fadeoutsteps(p.data(), 5).size(), 13u);
    auto ones = fadeoutsteps(p.data(), 1);
    ASSERT_EQ(ones.size(), 65u);
    EXPECT_EQ(ones[0][63], 62);  // the first write already holds the first step
    EXPECT_EQ(ones.back(), bytes(768, 0));
    EXPECT_EQ(p, ramp());  // the palette itself is not changed
}

TEST(Fades, StepsWrittenByFadeIn) {
    bytes p = ramp();
    auto three = fadeinsteps(p.data(), 64);
    ASSERT_EQ(three.size(), 3u);
    for (auto& s : three) EXPECT_EQ(s, p);
    auto ones = fadeinsteps(p.data(), 1);
    ASSERT_EQ(ones.size(), 66u);
    EXPECT_EQ(ones[0][63], 1);
    EXPECT_EQ(ones[10][5], 5);  // a component stops at its target
    EXPECT_EQ(ones.back(), p);
    // A step of 0 would never end; it fades as 1.
    EXPECT_EQ(fadeinsteps(p.data(), 0).size(), 66u);
}

class LogoTest : public testing::Test {
protected:
    void SetUp() override {
        videotest::startup();
        calibrateretrace();
        resetkeyboardfortest();
        installkeyboard();
    }
    void TearDown() override {
        removekeyboard();
        resetkeyboardfortest();
    }
    static uint64_t retraces() { return machine::retracecount(); }
    static void key() {
        machine::tapkey(0x1E);
        ASSERT_EQ(keywaiting(), 1);
    }
    static bool blackdac(int first, int last) {
        for (int i = first; i <= last; ++i) {
            machine::rgb6 e = machine::dacentry(i);
            if (e.r || e.g || e.b) return false;
        }
        return true;
    }
    static int inkpixels() {
        std::vector<uint8_t> p(640 * 480);
        grabrect(p.data(), 0, 0, 640, 480);
        int n = 0;
        for (uint8_t v : p) n += v != 0;
        return n;
    }
};

TEST_F(LogoTest, MissingDeveloperLogoSkipsTheClosingPause) {
    uint64_t t = retraces();
    playdevlogo("anim\\nosuch.fin");
    EXPECT_EQ(retraces() - t, 60u);
}

TEST_F(LogoTest, KeyWaitingShowsNoItemOnlyThePauses) {
    key();
    uint64_t t = retraces();
    playdevlogo();
    // Its two pauses and the palette write; no picture waits.
    EXPECT_LE(retraces() - t, 122u);
    EXPECT_GE(retraces() - t, 120u);
    EXPECT_EQ(keywaiting(), 1);
    EXPECT_EQ(inkpixels(), 0);
    // The set's palette was written: entry 255 white.
    EXPECT_EQ(machine::dacentry(255).r, 63);
}

TEST_F(LogoTest, DeveloperLogoPlaysForwardHoldsAndBack) {
    uint64_t t = retraces();
    playdevlogo();
    uint64_t n = retraces() - t;
    // 60 + 30 x 3 + 120 + 30 x 3 + 60, and a retrace for the palette.
    EXPECT_GE(n, 420u);
    EXPECT_LE(n, 425u);
    EXPECT_EQ(inkpixels(), 0);  // cleared at the end
    EXPECT_EQ(keywaiting(), 0);
}

TEST_F(LogoTest, ShortSetPlaysBackFromItsLastPicture) {
    std::vector<picture> pics;
    for (int i = 0; i < 3; ++i) pics.push_back(picture{0, 0, 4, 2, bytes(8, uint8_t(20 + i))});
    tempfile f(tmpname("short.fin"), finset(pics));
    uint64_t t = retraces();
    playdevlogo(f.name.c_str());
    uint64_t n = retraces() - t;
    EXPECT_GE(n, 60u + 9 + 120 + 9 + 60);
    EXPECT_LE(n, 60u + 9 + 120 + 9 + 60 + 2);
}

TEST_F(LogoTest, PublisherLogoFadesInAndOut) {
    playpublogo();
    EXPECT_TRUE(blackdac(1, 247));
    EXPECT_EQ(inkpixels(), 0);
    EXPECT_EQ(keywaiting(), 0);
}

TEST_F(LogoTest, KeyBeforeThePublisherLogoSkipsEverything) {
    key();
    uint64_t t = retraces();
    playpublogo();
    EXPECT_LE(retraces() - t, 2u);  // only the black palette
    EXPECT_TRUE(blackdac(1, 247));
    EXPECT_EQ(inkpixels(), 0);
    EXPECT_EQ(keywaiting(), 1);
}

TEST_F(LogoTest, KeyDuringThePublisherFadeInSkipsHoldAndFadeOut) {
    // The script's key comes at the first key check after the fade-in
    // (the fade itself checks no keys).
    machine::setscript("wait 1\nkey a\n");
    uint64_t t = retraces();
    playpublogo();
    uint64_t n = retraces() - t;
    // The black palette and the 66 writes of the fade-in; no second's hold,
    // no fade-out.
    EXPECT_GE(n, 67u);
    EXPECT_LE(n, 69u);
    EXPECT_FALSE(blackdac(17, 247));  // left faded in
    EXPECT_EQ(inkpixels(), 0);         // the screen is cleared all the same
    EXPECT_EQ(keywaiting(), 1);
    // The developer's logo then writes its palette, shows no picture and
    // keeps only its two pauses; the key stays.
    t = retraces();
    playdevlogo();
    EXPECT_LE(retraces() - t, 122u);
    EXPECT_EQ(keywaiting(), 1);
}

TEST_F(LogoTest, PublisherSetWithoutPicturesIsSkipped) {
    tempfile f(tmpname("empty.fin"), finset({}));
    uint64_t t = retraces();
    playpublogo(f.name.c_str());
    EXPECT_LE(retraces() - t, 2u);
    playpublogo("dlgs\\nosuch.fin");
}

}  // namespace

// The eye: which frame each pointer place shows, its file, and drawing it
// only when the frame changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "shell/eye.h"

namespace {

// Samples land on 380 and 448 just outside the tile and on 384 and 444 inside it, and in the same
// way on 92, 96, 124 and 128 going down.
TEST(Eye, LooksAtThePlayerOnlyFromItsOwnTile) {
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 640; x += 4) {
            bool centre = x >= 384 && x <= 447 && y >= 96 && y <= 127;
            ASSERT_EQ(eyeframeat(x, y) == 0, centre) << x << "," << y;
        }
    // The frames are laid out like a number pad: 7 is up and left of the middle tile, 3 down and
    // right, 1 down and left, 6 straight to the right.
    EXPECT_EQ(eyeframeat(0, 0), 7);
    EXPECT_EQ(eyeframeat(639, 479), 3);
    EXPECT_EQ(eyeframeat(-50, 9000), 1);  // off the screen: the nearest tile
    EXPECT_EQ(eyeframeat(600, 100), 6);
}

TEST(Eye, ForgedFramesAreTenOfOneSize) {
    freeeye();
    ASSERT_TRUE(readeye("dlgs\\meye.fin"));
    EXPECT_EQ(eyewidth % 2, 0);
    EXPECT_LE(eyewidth, 54);
    EXPECT_LE(eyeheight, 76);
    for (int i = 0; i < eyeframecount; ++i) EXPECT_EQ(eyeframes[i].size(), size_t(eyewidth * eyeheight));
    EXPECT_EQ(eyeframes[5], eyeframes[0]);  // never shown: the same as the middle
    EXPECT_NE(eyeframes[4], eyeframes[6]);
    for (uint8_t p : eyeframes[0]) {
        ASSERT_GE(p, 17);
        ASSERT_LE(p, 247);
    }
    freeeye();
}

// Lowest byte first: 10 becomes 0A 00 00 00.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// Builds a file in the layout readeye takes: 775 zero bytes, the frame count, then for each frame
// eight zero bytes, width, height and the pixels. Frame i is filled with 30 + i, so a pixel tells
// which frame it came from. A stated count of zero or more replaces the true one in the header.
std::vector<uint8_t> eyefile(int frames, int w, int h, int stated = -1) {
    std::vector<uint8_t> b(775, 0);
    put32(b, uint32_t(stated < 0 ? frames : stated));
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < 8; ++k) b.push_back(0);
        put32(b, uint32_t(w)), put32(b, uint32_t(h));
        // With a height of -1 the product is negative and would turn into a huge size_t, so such a
        // frame is written with its sizes and no pixels.
        if (w * h > 0) b.insert(b.end(), size_t(w * h), uint8_t(30 + i));
    }
    return b;
}

TEST(Eye, DamagedFilesAreRefused) {
    std::string name = "eyetmp" + std::to_string(getpid()) + ".fin";
    auto tryfile = [&](const std::vector<uint8_t>& b) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before readeye opens the file.
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        bool ok = readeye(name.c_str());
        std::remove(name.c_str());
        return ok;
    };
    EXPECT_FALSE(tryfile(eyefile(9, 4, 2)));
    EXPECT_FALSE(tryfile(eyefile(9, 4, 2, 10)));  // claims ten, holds nine
    EXPECT_FALSE(tryfile(eyefile(10, 0, 2)));
    EXPECT_FALSE(tryfile(eyefile(10, 4, -1)));
    EXPECT_FALSE(readeye("dlgs\\nosuch.fin"));
    EXPECT_TRUE(tryfile(eyefile(12, 4, 2)));  // frames past ten are ignored
    EXPECT_EQ(eyewidth, 4);
    EXPECT_EQ(eyeframes[9][0], 39);
    freeeye();
}

TEST(Eye, DrawsOnlyWhenTheFrameChanges) {
    machine::resetfortest();
    resettimersfortest();
    resetdisplayfortest();
    resetdrawingfortest();
    resetscreenfortest();
    resetspritesfortest();
    detectvbe(0);
    ASSERT_EQ(setvbemode(0x101), 1);
    clearpages();
    freeeye();
    ASSERT_TRUE(readeye("dlgs\\meye.fin"));
    // Frame 0 holds no value below 17, as the forged frames test checks, so a 9 read back means
    // nothing was drawn there.
    fillarea(9, 0, 0, 640, 480);
    auto eye = [] {
        std::vector<uint8_t> b(size_t(eyewidth * eyeheight));
        grabrect(b.data(), eyex, eyey, eyex + eyewidth, eyey + eyeheight);
        return b;
    };
    updateeye(400, 100);  // frame 0: taken as shown already
    EXPECT_EQ(eye(), std::vector<uint8_t>(size_t(eyewidth * eyeheight), 9));
    updateeye(10, 10);
    EXPECT_EQ(eyeshown, 7);
    EXPECT_EQ(eye(), eyeframes[7]);
    // The same place as the first call, but frame 7 is on the screen now, so frame 0 has to be
    // drawn.
    updateeye(400, 100);
    EXPECT_EQ(eye(), eyeframes[0]);
    freeeye();
}

}  // namespace

// The end screens and the replay banner on the screen: the slide ends with
// the last rows shown in the band, the text colour is set and put back, and
// the banner's save is held once.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/endpicture.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/picbuf.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/textreveal.h"
#include "platform/timer.h"

namespace {

class EndScreen : public ::testing::Test {
protected:
    void SetUp() override {
        machine::resetfortest();
        resettimersfortest();
        resetdisplayfortest();
        resetdrawingfortest();
        resetscreenfortest();
        resetspritesfortest();
        resetkeyboardfortest();
        installkeyboard();
        detectvbe(0);
        ASSERT_EQ(setvbemode(0x101), 1);
        clearpages();
        retraceoff = 1;
        fillarea(77, 0, 0, 640, 480);
    }
    void TearDown() override {
        hideplaying();
        endtextreveal = revealtext;
        removekeyboard();
        resetkeyboardfortest();
    }
    static std::vector<uint8_t> area(int x0, int y0, int x1, int y1) {
        std::vector<uint8_t> b(size_t((x1 - x0) * (y1 - y0)));
        grabrect(b.data(), x0, y0, x1, y1);
        return b;
    }
};

TEST_F(EndScreen, BannerSavesOnceAndPutsTheScreenBack) {
    hideplaying();  // none held: nothing happens
    auto before = area(5, 405, 455, 455);
    showplaying();
    ASSERT_TRUE(playingshown());
    auto shown = area(5, 405, 455, 455);
    EXPECT_NE(shown, before);
    showplaying();  // a second call keeps the first save
    hideplaying();
    EXPECT_FALSE(playingshown());
    EXPECT_EQ(area(5, 405, 455, 455), before);
}

TEST_F(EndScreen, UnknownRaceOrMissingPictureShowsNothing) {
    auto before = area(0, 0, 640, 480);
    EXPECT_EQ(showvictory(8), 0);
    EXPECT_EQ(showvictory(-1), 0);
    auto here = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_EQ(showdefeat(), 0);
    showplaying();
    EXPECT_FALSE(playingshown());
    std::filesystem::current_path(here);
    EXPECT_EQ(area(0, 0, 640, 480), before);
}

const char* revealed = nullptr;
int revealx = 0, revealy = 0;

TEST_F(EndScreen, VictorySlidesToItsLastRowsAndRevealsTheText) {
    endtextreveal = [](int32_t x, int32_t y, const char* text) { revealed = text, revealx = x, revealy = y; };
    machine::tapkey(0x39);  // a key waits for the end
    machine::poll(machine::pollkind::input);
    ASSERT_EQ(showvictory(2), 1);
    EXPECT_EQ(revealed, victorytext);
    EXPECT_EQ(revealx, 60);
    EXPECT_EQ(revealy, 140);
    // The band shows picture rows 101-340, the rest of the page is clear.
    EXPECT_EQ(area(0, 120, 640, 360), std::vector<uint8_t>(picbuf + 101 * 640, picbuf + 341 * 640));
    EXPECT_EQ(area(0, 0, 640, 120), std::vector<uint8_t>(640 * 120, 0));
    auto white = machine::dacentry(255);
    EXPECT_EQ(white.r, 63);
    EXPECT_EQ(white.b, 63);
}

TEST_F(EndScreen, DefeatEndsOnItsOwnRows) {
    endtextreveal = [](int32_t x, int32_t y, const char* text) { revealed = text, revealx = x, revealy = y; };
    machine::tapkey(0x39);
    machine::poll(machine::pollkind::input);
    ASSERT_EQ(showdefeat(), 1);
    EXPECT_EQ(revealed, defeattext);
    EXPECT_EQ(revealx, 70);
    EXPECT_EQ(revealy, 160);
    EXPECT_EQ(area(0, 120, 640, 360), std::vector<uint8_t>(picbuf + 121 * 640, picbuf + 361 * 640));
}

}  // namespace

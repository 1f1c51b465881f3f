// Units drawn into dialog pictures: which layers a look turns into and
// where they go.
#include <gtest/gtest.h>

#include <vector>

#include "platform/spriteset.h"
#include "platform/sprite.h"
#include "platform/unitfigure.h"

namespace {

// One 1 x 1 frame per index, frame i drawn in colour i + 1, offset 0.
std::vector<spriteframe> dots(int n) {
    std::vector<spriteframe> s;
    for (int i = 0; i < n; ++i) {
        spriteframe f;
        f.w = f.h = 1;
        f.data = {spritecopy, 1, uint8_t(i + 1), spriteend};
        s.push_back(f);
    }
    return s;
}

class UnitFigure : public ::testing::Test {
protected:
    static constexpr int W = 48, H = 56;
    std::vector<uint8_t> buf = std::vector<uint8_t>(W * H, 0);
    uint8_t mapview[4] = {};

    void SetUp() override {
        resetfiguresfortest();
        resetspritesfortest();
        figuresprites = dots(138);
        weaponsprites = dots(55);
        wizsprites = dots(48);
        enginesprites = dots(30);
        smallsprites = dots(9);
        smallsprites[3].x = 30;  // the human badge, well apart from the machine
        drawbuf = mapview, drawwidth = 2, drawheight = 2;
    }
    void TearDown() override {
        freefiguresprites();
        resetfiguresfortest();
    }
    uint8_t at(int x, int y) const { return buf[size_t(y * W + x)]; }
    int painted() const {
        int n = 0;
        for (uint8_t p : buf) n += p != 0;
        return n;
    }
    void draw(unitlook look, int x, int y, uint32_t flags = 2) {
        drawunitfigure(&look, buf.data(), W, H, x, y, flags);
    }
};

TEST_F(UnitFigure, EngineersDrawTheirMachineAloneTenRightAndFourUp) {
    draw({3, 42, 70, 64}, 4, 20);
    EXPECT_EQ(at(14, 16), 2);  // machine 301: engine frame 1
    EXPECT_EQ(at(14 + 30, 16), 4);  // the race badge of the flags' race 2
    EXPECT_EQ(painted(), 2);
    buf.assign(buf.size(), 0);
    draw({0, 22, 0, 0}, 4, 20);
    EXPECT_EQ(at(14, 16), 1);
    buf.assign(buf.size(), 0);
    draw({0, 62, 0, 0}, 4, 20);
    EXPECT_EQ(at(14, 16), 3);
}

TEST_F(UnitFigure, CrewItemsDrawAloneSixteenDown) {
    magictier[2] = 3;
    draw({5, 20, 70, 64}, 4, 20);
    EXPECT_EQ(at(4, 36), 2 * 6 + 3 + 1);  // the race's wizard for its tier
    EXPECT_EQ(painted(), 1);
    for (int main : {19, 21, 37, 41, 57, 61}) {
        buf.assign(buf.size(), 0);
        draw({1, uint8_t(main), 0, 0}, 4, 20);
        EXPECT_EQ(at(4, 36), main - 8 + 1) << main;
        EXPECT_EQ(painted(), 1) << main;
    }
}

TEST_F(UnitFigure, OtherUnitsDrawTheirLayersFourUp) {
    draw({3, 0, 0, 0}, 4, 20);  // the bare body
    EXPECT_EQ(at(4, 16), 3 * 15 + 1);
    EXPECT_EQ(painted(), 1);
    buf.assign(buf.size(), 0);
    weaponoffsets[2][0][0] = 5;  // wooden spear at (5, 7) on a gakkar body
    weaponoffsets[2][0][1] = 7;
    draw({2, 8, 67, 63}, 4, 20);
    EXPECT_EQ(at(4, 16), 63 + 71 + 1);  // the mount over the armoured body
    EXPECT_EQ(at(9, 23), 1);            // the weapon
    EXPECT_EQ(painted(), 2);
}

TEST_F(UnitFigure, TheDrawTargetIsTheSameAfterwards) {
    draw({3, 8, 0, 0}, 4, 0);
    draw({3, 42, 0, 0}, 4, 0);
    EXPECT_EQ(drawbuf, mapview);
    EXPECT_EQ(drawwidth, 2);
    EXPECT_EQ(drawheight, 2);
}

TEST_F(UnitFigure, ItemsOfEachKindAreTold) {
    for (int i = 0; i < 95; ++i) {
        EXPECT_EQ(isengineer(i), i == 22 || i == 42 || i == 62) << i;
        bool alone = (i >= 19 && i <= 21) || (i >= 37 && i <= 41) || (i >= 57 && i <= 61);
        EXPECT_EQ(isdrawnalone(i), alone) << i;
    }
}

}  // namespace

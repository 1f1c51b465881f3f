// The forged files of the battle screen and show hold what the show relies
// on: the card's four images, the rocket's eight frames, and shot sounds
// that fit the sound buffers.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/spriteset.h"

namespace {

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

TEST(BattleData, ShotSoundsFitTheirBuffers)
{
    FILE* f = machine::dosopen("sound.dbs", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> head(11 + 9 * 55);
    ASSERT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
    std::fclose(f);
    auto length = [&](int id) { return le32(head.data() + 11 + 9 * id + 4); };
    for (int id : {6, 9, 14, 16, 32, 36, 40, 43, 45, 46, 47, 37, 39, 50}) EXPECT_LE(length(id), 16000u) << id;
    for (int id : {26, 27, 38, 49}) EXPECT_LE(length(id), 26000u) << id;
    EXPECT_GE(length(48), 44u + 11025u / 2);  // half a second at least: it carries the pan slide
    for (int id : {6, 9, 14, 16, 26, 27, 32, 36, 38, 40, 43, 48, 49}) EXPECT_GT(length(id), 3000u) << id;
}

TEST(BattleData, TheRocketSetHoldsRocketsPuffsAndTheStone)
{
    std::vector<spriteframe> frames;
    ASSERT_TRUE(loadsprites("spr\\rocket.spr", frames));
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_GT(frames[0].w, frames[0].h);
    for (int p = 2; p < 7; ++p) EXPECT_LE(frames[size_t(p)].w, 8);
    for (const spriteframe& fr : frames) EXPECT_EQ(fr.w % 2, 0);
    freesprites(frames);
}

}  // namespace

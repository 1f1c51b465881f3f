// The forged files of the battle screen and show hold what the show relies
// on: the card's four images, the rocket's eight frames, shot sounds that
// fit the sound buffers, and a floor that every effect stands out on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/picbuf.h"
#include "platform/picture.h"
#include "platform/sprite.h"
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

struct rgb6 {
    double r, g, b;
};

double apart(rgb6 a, rgb6 b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

// The mean colour of the show's floor (below the back wall's rim, above the
// frame band), with the battle screen's palette.
struct battlefloor {
    rgb6 mean{0, 0, 0};
    uint8_t palette[768] = {};
    battlefloor() {
        std::unique_ptr<FILE, int (*)(FILE*)> f(machine::dosopen("dlgs\\combat.fin", "rb"), std::fclose);
        EXPECT_TRUE(f);
        if (!f) return;
        std::vector<finitem> items;
        EXPECT_EQ(readfinset(f.get(), items, palette, true), finstatus::ok);
        if (items.empty()) return;
        unpackfinitem(f.get(), items[0], 0);
        double n = 0;
        for (int y = 250; y < 468; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint8_t* c = palette + 3 * picbuf[y * 640 + x];
                mean.r += c[0], mean.g += c[1], mean.b += c[2], ++n;
            }
        mean = {mean.r / n, mean.g / n, mean.b / n};
    }
};

// The colours each effect of the show draws with, as it loads them into
// the low palette entries (the entries it draws with only).
struct effectramp {
    const char* name;
    std::vector<rgb6> colours;
};

std::vector<effectramp> effectramps() {
    std::vector<effectramp> out;
    auto add = [&](const char* name, int first, int last, auto colour) {
        effectramp r{name, {}};
        for (int e = first; e <= last; ++e) r.colours.push_back(colour(e));
        out.push_back(r);
    };
    add("fire", 1, 16, [](int e) { return rgb6{4.0 * (e - 1), double((e - 1) / 2), 0}; });
    add("debris", 1, 16, [](int e) { return rgb6{63.0 - 2 * e, 2.0 * e, 2.0 * e}; });
    add("bolts", 4, 12, [](int e) { return rgb6{5.0 * (e - 1), double(e - 1), double((e - 1) / 2)}; });
    add("muzzle blast", 1, 12, [](int e) { return rgb6{5.0 * (13 - e), double(13 - e), double((13 - e) / 2)}; });
    add("sparks", 1, 3, [](int e) { return rgb6{15.0 * (e - 1), 0, 0}; });
    add("blob", 1, 12, [](int e) {
        static const rgb6 tail[4] = {{31, 1, 1}, {27, 1, 1}, {23, 0, 0}, {19, 0, 0}};
        return e <= 8 ? rgb6{64.0 - e, 22.0 - 2 * e, 11.0 - e} : tail[e - 9];
    });
    add("wizard's blob", 1, 12, [](int e) {
        return e <= 8 ? rgb6{65.0 - 2 * e, 65.0 - 2 * e, 63.0 - (e - 1) / 2} : rgb6{34.0 + 2 * (e - 9), 34.0 + 2 * (e - 9), 63};
    });
    add("arrow", 1, 1, [](int) { return rgb6{36, 22, 5}; });
    return out;
}

// Each effect's colours lie well away from the floor's: on average 30 DAC
// steps (of 63), where the brown floor gave some of them less than 20.
TEST(BattleData, EveryEffectStandsOutOnTheFloor)
{
    battlefloor floor;
    for (const effectramp& r : effectramps()) {
        double sum = 0;
        for (const rgb6& c : r.colours) sum += apart(c, floor.mean);
        EXPECT_GE(sum / double(r.colours.size()), 30.0) << r.name;
    }
}

// The rocket, its exhaust puffs and the catapult's stone as well.
TEST(BattleData, RocketPuffsAndStoneStandOutOnTheFloor)
{
    battlefloor floor;
    std::vector<spriteframe> frames;
    ASSERT_TRUE(loadsprites("spr\\rocket.spr", frames));
    for (size_t i = 0; i < frames.size(); ++i) {
        const spriteframe& fr = frames[i];
        std::vector<uint8_t> px(size_t(fr.w) * fr.h, 0);
        blitsprite(fr.data.data(), fr.w, fr.h, px.data(), 0, 0, fr.w, fr.h);
        double sum = 0, n = 0;
        for (uint8_t v : px)
            if (v) {
                const uint8_t* c = floor.palette + 3 * v;
                sum += apart({double(c[0]), double(c[1]), double(c[2])}, floor.mean), ++n;
            }
        ASSERT_GT(n, 0) << "frame " << i;
        EXPECT_GE(sum / n, 25.0) << "frame " << i;
    }
    freesprites(frames);
}

}  // namespace

// The battle screen's cards: where each slot goes, the health they show
// and the fallen sign; and the scene's placing and walking rules.
#include <unistd.h>

#include <filesystem>

#include "combat/battlescene.h"
#include "showfixture.h"

namespace {

using BattleScreen = showfixture;

TEST_F(BattleScreen, SlotsFillEachSideFromItsEdge)
{
    // The forged card: the card, the figure's well, two health labels.
    EXPECT_EQ(b.card.items.size(), 4u);
    EXPECT_EQ(b.card.pictures.size(), 1u);
    EXPECT_EQ(b.card.labels.size(), 2u);
    ASSERT_EQ(b.slotwidth, 102);  // 100 x 55
    ASSERT_EQ(b.slotheight, 57);
    EXPECT_EQ(b.rightx + 3 * b.slotwidth, 640);
    const struct {
        int slot, x, y;
    } places[] = {{0, 2, 2},       {3, 2, 173},     {4, 104, 2},     {5, 104, 59},   {9, 206, 116},
                  {10, 538, 2},    {13, 538, 173},  {14, 436, 2},    {17, 334, 2},   {19, 334, 116}};
    for (const auto& p : places) {
        int32_t x = 0, y = 0;
        slotplace(b, p.slot, x, y);
        EXPECT_EQ(x, p.x) << p.slot;
        EXPECT_EQ(y, p.y) << p.slot;
    }
}

TEST_F(BattleScreen, CardsShowTheHealthTheRowsHold)
{
    b.attackercount = 2;
    b.defendercount = 1;
    b.attackers[0].health = 0.6f;
    b.attackers[1].health = 12.9f;
    b.defenders[0].health = 7.0f;
    for (unitrow* r : {&b.attackers[0], &b.attackers[1], &b.defenders[0]})
        r->look = unitlook{1, 13, 0, 0};
    drawbattlescreen(b);
    ASSERT_EQ(b.card.labels.size(), 2u);
    ASSERT_FALSE(b.combxframes.empty());
    EXPECT_EQ(shownhealth(0.6f), 1);
    EXPECT_EQ(shownhealth(12.9f), 12);

    // A label area as the screen shows it, and as it shows after writing
    // a number into it again.
    auto label = [&](int slot, int n) {
        placeslot(b, slot);
        const textlabel& l = b.card.labels[size_t(n)];
        const finitem back = setimage(l.set, l.backimage);
        return area(b.card.x + back.x, b.card.y + back.y, back.w, back.h);
    };
    auto written = [&](int slot, int n, const char* text) {
        placeslot(b, slot);
        writelabel(b.card.labels[size_t(n)], text);
        return label(slot, n);
    };
    for (int n : {0, 1}) {
        const auto shown = label(0, n);
        EXPECT_EQ(written(0, n, "1"), shown) << n;
        const auto twelve = label(1, n);
        EXPECT_EQ(written(1, n, "12"), twelve) << n;
        EXPECT_NE(twelve, shown);
    }
    // A fallen row: "0" in the first label, the sign over the card, the
    // second label as it was.
    const auto start = label(10, 1);
    int32_t sx = 0, sy = 0;
    slotplace(b, 10, sx, sy);
    const auto before = area(sx, sy, b.slotwidth, b.slotheight);
    b.defenders[0].fallen = 1;
    b.defenders[0].health = -3.0f;
    showhealth(b, 10);
    EXPECT_EQ(label(10, 1), start);
    const auto after = area(sx, sy, b.slotwidth, b.slotheight);
    placeslot(b, 10);
    writelabel(b.card.labels[0], "0");
    markdead(b);
    EXPECT_EQ(area(sx, sy, b.slotwidth, b.slotheight), after);
    const spriteframe& sign = b.combxframes[0];
    std::vector<uint8_t> signed_(before.size(), 0);
    blitsprite(sign.data.data(), sign.w, sign.h, signed_.data(), 16, 4, b.slotwidth, b.slotheight);
    int signpixels = 0;
    for (size_t i = 0; i < after.size(); ++i)
        if (signed_[i]) {
            ++signpixels;
            EXPECT_EQ(after[i], signed_[i]) << i;
        }
    EXPECT_GT(signpixels, 100);
}

TEST_F(BattleScreen, RowsStandByRankAndDistance)
{
    const rowspot top = rowplace(b, true, 0, 10, 10), bottom = rowplace(b, true, 9, 10, 10);
    EXPECT_FLOAT_EQ(top.y, 1.0f);
    EXPECT_FLOAT_EQ(top.x, 106.25f);
    EXPECT_FLOAT_EQ(rowplace(b, false, 0, 10, 10).x, 493.75f);
    EXPECT_FLOAT_EQ(bottom.y, 181.0f);
    EXPECT_FLOAT_EQ(bottom.x, 50.0f);
    EXPECT_FLOAT_EQ(rowplace(b, false, 9, 10, 10).x, 550.0f);
    EXPECT_FLOAT_EQ(rowplace(b, true, 0, 1, 10).y, 91.0f);
    // The walk: a row that did not move goes at its step's pace, a
    // figure further off than its distance faster, never slower than that.
    EXPECT_FLOAT_EQ(walkspeed(100.0f, 100.0f, 0, 2), 3.0f);
    EXPECT_FLOAT_EQ(walkspeed(100.0f, 150.0f, -50, 2), 3.0f);
    EXPECT_FLOAT_EQ(walkspeed(100.0f, 200.0f, -50, 2), 6.0f);
    EXPECT_FLOAT_EQ(walkspeed(100.0f, 90.0f, -50, 2), 3.0f);  // the wrong way: at least 1
    EXPECT_FLOAT_EQ(walkspeed(100.0f, 101.0f, 50, 2), 3.0f);  // under 0.07: 1
    EXPECT_FLOAT_EQ(lungespeed(), 75.0f * 5.0f * 0.01333f);
    EXPECT_LT(lungespeed(), 5.0f);
}

TEST_F(BattleScreen, ActorsWalkByWholeStepsAndStandWhileAStoneFlies)
{
    battlescene& s = b.scene;
    resetscene(s);
    actor& a = s.actors[0];
    a.active = 1, a.x = 100.0f, a.y = 50.0f;
    aimactor(s, 0, 104, 50, lungespeed(), 1);
    EXPECT_EQ(a.stepsx, 0);
    aimactor(s, 0, 107, 50, lungespeed(), 1);
    EXPECT_EQ(a.stepsx, 1);
    EXPECT_EQ(a.pose, 1);
    aimactor(s, 0, 80, 50, 0.0f, 1);  // no speed: no steps
    EXPECT_EQ(a.stepsx, 0);
    aimactor(s, 0, 107, 50, lungespeed(), 1);

    actor& thrower = s.actors[12];
    thrower.active = 1, thrower.x = 400.0f, thrower.y = 60.0f;
    s.projectiles[12].image = nullptr;
    launchprojectile(s, 12, 150, 60, 2.0f);
    int frames = 0;
    while (s.projectiles[12].flying) {
        EXPECT_TRUE(stepscene(s));
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_FLOAT_EQ(a.x, 100.0f);  // nobody walks while it flies
    EXPECT_TRUE(stepscene(s));     // then the walk resumes
    EXPECT_FLOAT_EQ(a.x, 100.0f + lungespeed());
    EXPECT_FALSE(stepscene(s));

    resetscene(s);
    const uint64_t before = machine::retracecount();
    EXPECT_FALSE(stepscene(s));  // nothing active: one frame all the same
    EXPECT_GE(machine::retracecount(), before + 1);
}

// Without its background the battle screen cannot be shown: the game
// stops at start-up naming the file, not in the middle of a battle.
TEST(BattleScreenStart, AMissingBackgroundEndsTheGameNamingIt)
{
    namespace fs = std::filesystem;
    const fs::path here = fs::current_path();
    const fs::path there = fs::temp_directory_path() / ("battlescreen" + std::to_string(getpid()));
    fs::create_directories(there / "dlgs");
    fs::create_directories(there / "spr");
    fs::copy_file(here / "dlgs" / "combatc.fdg", there / "dlgs" / "combatc.fdg");
    fs::copy_file(here / "spr" / "combx.spr", there / "spr" / "combx.spr");
    EXPECT_EXIT(
        {
            videotest::stdouttostderr();
            fs::current_path(there);
            battle b;
            mousestate mouse;
            makebattle(b);
            initbattle(b, "dlgs\\combatc.fdg", &mouse);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "Error opening dlgs.combat.fin");
    fs::remove_all(there);
}

TEST(ShowRandom, ItsOwnSequence)
{
    const uint32_t kept = showseed;
    showseed = 4660;
    EXPECT_EQ(showrandom(100), 44);
    EXPECT_EQ(showseed, 815859u);
    EXPECT_EQ(showrandom(0), 0);
    EXPECT_NE(showseed, 815859u);
    EXPECT_EQ(showrandom(1), 0);
    showseed = kept;
}

}  // namespace

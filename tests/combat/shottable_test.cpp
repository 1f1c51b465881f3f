// What each shot of the show plays, through a recording effects layer: the
// effects in order with their arguments, the retraces and the sounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "combat/battle.h"
#include "combat/shottable.h"
#include "combat/showeffects.h"

namespace {

// Checks which effects and sounds a shot plays, without drawing anything. The fixture swaps the
// functions in showfx for recorders that append one line of text per call to this list; a test
// then names a weapon, lets showshot run and compares the list, so the order of the calls counts
// as much as their arguments. The list has to live outside the fixture because the recorders
// capture nothing. Since showfx is shared with other tests, the real effects are put back after
// each one.
std::vector<std::string> played;

// Joins the name and the numbers with single spaces, so a call of fire with 18, 80, 418 and 65 is
// kept as "fire 18 80 418 65". The expected strings must use exactly this form.
template <class... A>
std::string line(const char* what, A... v)
{
    std::string s = what;
    ((s += " " + std::to_string(v)), ...);
    return s;
}

void recordfx()
{
    played.clear();
    showfx.volley = [](battlescene&, int32_t x, int32_t y, int32_t m, int32_t d, int32_t w, int32_t l) {
        played.push_back(line("volley", x, y, m, d, w, l));
    };
    showfx.burst = [](battlescene&, int32_t x, int32_t y, int32_t f, int32_t n, int32_t vx, int32_t vy, int32_t sx,
                      int32_t sy) { played.push_back(line("burst", x, y, f, n, vx, vy, sx, sy)); };
    showfx.rocket = [](battlescene&, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        played.push_back(line("rocket", x0, y0, x1, y1));
    };
    showfx.fire = [](battlescene&, int32_t r, int32_t n, int32_t x, int32_t y) {
        played.push_back(line("fire", r, n, x, y));
    };
    showfx.explode = [](battlescene&, int32_t x, int32_t y, int32_t size, int32_t hold) {
        played.push_back(line("explode", x, y, size, hold));
    };
    showfx.blob = [](battlescene&, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r) {
        played.push_back(line("blob", x0, y0, x1, y1, r));
    };
    showfx.blob2 = [](battlescene&, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r) {
        played.push_back(line("blob2", x0, y0, x1, y1, r));
    };
    showfx.lightning = [](battlescene&, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t len, int32_t n) {
        played.push_back(line("lightning", x0, y0, x1, y1, len, n));
    };
    showfx.beam = [](battlescene&, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        played.push_back(line("beam", x0, y0, x1, y1));
    };
    showfx.stone = [](battlescene&, int32_t shooter, int32_t tx, int32_t ty) {
        played.push_back(line("stone", shooter, tx, ty));
    };
    // Waiting is recorded as well, which lets a test see a pause between two effects, such as the
    // 20 retraces between an artillery volley and its burst, without spending the time.
    showfx.retraces = [](int32_t n) { played.push_back(line("retraces", n)); };
    showfx.soundat = [](int32_t id, int32_t pan) { played.push_back(line("sound", id, pan)); };
    showfx.soundslide = [](int32_t id, int32_t from, int32_t to) { played.push_back(line("slide", id, from, to)); };
}

// Sets up one shooter and one target with known places and distances, so that each expected
// coordinate is an actor's position plus a fixed offset. Actors are indexed by side: attackers
// from 0 and defenders from 10.
struct ShotTable : ::testing::Test {
    battle b;
    void SetUp() override
    {
        makebattle(b);
        recordfx();
        b.attackercount = b.defendercount = 2;
        // Shooter S (attacker row 1) at (100, 40), target T (defender row 0)
        // at (400, 60); the mirror for the defender's shots.
        b.scene.actors[1].x = 100.5f, b.scene.actors[1].y = 40.0f;
        // The fractions are deliberate, as positions are cut and not rounded: 60.9 counts as 60,
        // so the artillery's burst, 15 below the target's position, is expected at 75 and not 76.
        b.scene.actors[10].x = 400.0f, b.scene.actors[10].y = 60.9f;
        b.attackers[1].distance = 10;
        b.defenders[0].distance = 10;
        b.attackertier = 2;
    }
    void TearDown() override { showfx = realshowfx; }
    std::vector<std::string> shoot(const char* name, int16_t weaponclass = 2, bool attacker = true)
    {
        // The same two rows serve both directions. Attacker row 1 shoots at defender row 0, or the
        // reverse, which matches the row numbers passed to showshot below.
        unitrow& s = attacker ? b.attackers[1] : b.defenders[0];
        // Unlike setrowname, strcpy does not cut, so a name passed in must fit the row's name
        // field.
        std::strcpy(s.itemname1, name);
        s.weaponclass = weaponclass;
        played.clear();
        if (attacker)
            showshot(b, true, 1, 0);
        else
            showshot(b, false, 0, 1);
        return played;
    }
};

using list = std::vector<std::string>;

// For the artillery the shooter at (100, 40) fires from 40 right and 15 down, at (140, 55), and
// the burst lands 10 right and 15 down of the target at (400, 60), at (410, 75). The sound slides
// from the shooter's pan of 28 to the target's 228.
TEST_F(ShotTable, EachWeaponPlaysItsRow)
{
    EXPECT_EQ(shoot("Artillery"), (list{"slide 27 28 228", "volley 140 55 1 1 2 22", "retraces 20",
                                        "burst 410 75 79 200 -5 -10 4 5"}));
    // This name contains "Artillery" but must still get its own starting point, (130, 35) in place
    // of (140, 55).
    EXPECT_EQ(shoot("Light Artillery")[1], "volley 130 35 1 1 2 22");
    EXPECT_EQ(shoot("Rocket Launcher"),
              (list{"slide 48 28 228", "rocket 118 45 418 60", "sound 49 228", "fire 18 80 418 65"}));
    EXPECT_EQ(shoot("Catapult", 9), (list{"sound 50 28", "stone 1 418 60", "explode 418 65 3 3"}));
    EXPECT_EQ(shoot("Flintlock Pistol")[0], "slide 32 28 228");
    EXPECT_EQ(shoot("Revolver Pistol"), (list{"slide 40 28 228", "volley 130 45 0 1 1 16", "explode 418 65 3 3"}));
    EXPECT_EQ(shoot("Rifle")[1], "volley 130 45 0 1 1 14");
    EXPECT_EQ(shoot("Flintlock Rifle")[0], "slide 37 28 228");
    EXPECT_EQ(shoot("Sniper Rifle")[1], "volley 130 45 0 1 1 30");
    EXPECT_EQ(shoot("Submachine Gun")[1], "lightning 130 45 420 65 6 3");
    EXPECT_EQ(shoot("Assault Rifle")[1], "lightning 130 45 418 65 10 5");
    EXPECT_EQ(shoot("Cannon", 8), (list{"slide 38 28 228", "volley 140 65 0 1 2 22", "explode 418 65 12 3"}));
    EXPECT_EQ(shoot("Tank", 11), (list{"slide 26 28 228", "volley 145 50 0 1 2 30", "explode 418 65 15 3"}));
    EXPECT_EQ(shoot("Assault Buggy", 11)[1], "lightning 140 50 418 65 12 3");
    // A creature named with "ow": its blob, then a bow's beam.
    EXPECT_EQ(shoot("Glowworm", 10), (list{"slide 43 28 228", "blob 130 40 418 65 7", "slide 9 28 228",
                                           "beam 130 45 418 65", "explode 418 65 2 2"}));
    EXPECT_EQ(shoot("Wizard", 12), (list{"slide 43 28 228", "blob2 130 45 418 65 5"}));
    EXPECT_TRUE(shoot("Wooden Spear").empty());
}

// With the roles turned round the offset at the muzzle is subtracted: 400 - 20 = 380. The volley's
// direction becomes -1 and the burst's sideways speed changes from -5 to 5, while offsets
// downwards stay positive.
TEST_F(ShotTable, TheDefenderShootsLeftFromItsSide)
{
    b.defenders[0].distance = 3;  // pan 28 + 10 x 13
    EXPECT_EQ(shoot("Artillery", 9, false), (list{"slide 27 158 28", "volley 380 75 1 -1 2 22", "retraces 20",
                                                   "burst 118 55 58 200 5 -10 4 5"}));
    // The blast lies 15 right and 5 down of the attacker at (100, 40), whereas an attacker's shot
    // ends 18 right of its target, so the two directions are not exact mirrors.
    EXPECT_EQ(shoot("Sniper Rifle", 2, false)[2], "explode 115 45 3 3");
    EXPECT_EQ(rowpan(b.attackers[1], true), 28);
    b.attackers[1].distance = 3;
    // An attacker's pan grows as its distance shrinks: 28 + 10 x (10 - 3) = 98. A defender's
    // shrinks with its distance, from 228 at 10 to 158 at 3.
    EXPECT_EQ(rowpan(b.attackers[1], true), 98);
    EXPECT_EQ(rowpan(b.defenders[0], false), 158);
    // A side led by body 6 shoots from lower down.
    b.attackers[0].look.body = 6;
    // The body was set on row 0 although row 1 shoots, so it is the side's first row that decides.
    // The volley starts 10 pixels lower, at 55 in place of 45.
    EXPECT_EQ(shoot("Rifle")[1], "volley 130 55 0 1 1 14");
}

}  // namespace

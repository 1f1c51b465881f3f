// A shown battle ends exactly as the same battle fought silently from the
// same seed: the show draws from its own generators and never touches the
// rows. Fought on the forged items, with the real screen and show, animated,
// not animated, and stopped by a key part way.
#include <cstring>
#include <functional>

#include "combat/fightbattle.h"
#include "fixture.h"
#include "platform/keyboard.h"
#include "showfixture.h"
#include "world/itemstat.h"
#include "world/random.h"

using fixture::addunit;
using fixture::hps;
using fixture::makegroup;
using fixture::placegroups;
using fixture::unitdef;

namespace {

// Forged item numbers.
enum : uint8_t {
    troll = 0, human = 1, berg = 2, gakkar = 3, nama = 4, tarchon = 5, advar = 6, dwarf = 7,
    sword = 13, bow = 15, flintpistol = 17, flintrifle = 18, catapult = 19, wizard = 20, cannon = 21,
    revolver = 31, rifle = 32, smg = 33, assault = 34, sniper = 35, rocket = 36, buggy = 38, tank = 39,
    artillery = 40, lightartillery = 41, plate = 75, mail = 70, horse = 64, mudgolem = 82, spitter = 86,
};

// One meeting of two sides. Seed and retreat flag go to the battle unchanged in each run of it, so
// runs of the same meeting can differ only in how they are shown.
struct armies {
    const char* what;
    std::vector<unitdef> attackers, defenders;
    int32_t seed;
    uint8_t retreat;
};

const std::vector<armies>& meetings()
{
    // Two tests below pick meetings by position, the first for the bare strip and the second for
    // the close, so a new meeting belongs at the end.
    static const std::vector<armies> all = {
        {"every gun",
         {{troll, artillery, 0, 0, 14}, {human, lightartillery, 0, 0, 12}, {berg, catapult, 0, 0, 12},
          {gakkar, bow, 0, 0, 10}, {nama, rifle, 0, 0, 10}, {tarchon, wizard, 0, 0, 11},
          {spitter, 0, 0, 0, 12}, {dwarf, sword, mail, horse, 16}, {troll, rocket, 0, 0, 10},
          {human, smg, 0, 0, 10}, {berg, sword, 0, 0, 10}},
         {{troll, cannon, 0, 0, 14}, {human, sniper, 0, 0, 10}, {berg, assault, 0, 0, 10},
          {gakkar, tank, 0, 0, 20}, {nama, buggy, 0, 0, 16}, {tarchon, flintpistol, 0, 0, 10},
          {advar, revolver, 0, 0, 10}, {dwarf, flintrifle, 0, 0, 10}, {mudgolem, 0, 0, 0, 15},
          {troll, sword, plate, 0, 18}, {human, sword, 0, 0, 10}},
         4242, 0},
        {"melee with a retreat allowed",
         {{troll, sword, mail, 0, 12}, {troll, sword, mail, 0, 12}, {troll, sword, mail, 0, 12},
          {troll, sword, mail, 0, 12}, {troll, sword, mail, 0, 12}},
         {{dwarf, sword, mail, 0, 12}, {dwarf, sword, mail, 0, 12}, {dwarf, sword, mail, 0, 12},
          {dwarf, sword, mail, 0, 12}, {dwarf, sword, mail, 0, 12}},
         3, 1},
    };
    return all;
}

// All that two runs of a meeting must agree on. The floats are compared exactly, without
// tolerance, because a shown battle has to do the same arithmetic in the same order as the silent
// one. The random seed left over is part of it: one draw more or less would show there even if
// every row ended alike.
struct outcome {
    float result = 0;
    std::vector<int16_t> att, def;
    std::vector<float> health;
    std::vector<int16_t> distance, onfield;
    int16_t bronze = 0, iron = 0, mithril = 0;
    int32_t seed = 0, randomafter = 0;
    bool operator==(const outcome&) const = default;
};

// The recording show: each real hook, with a check that the game's random
// sequence is the same after it as before.
battleshowhooks realshow;
// Both are set back to zero by recordshow, so they count the calls since the latest recording
// began.
int showcalls = 0, spoiledcalls = 0;

// Runs one real hook between two readings of the random seed. A hook that is null is skipped but
// still counted as a call.
template <class... A>
void checked(void (*hook)(battle&, A...), battle& b, A... args)
{
    const int32_t before = randomseed;
    ++showcalls;
    if (hook)
        hook(b, args...);
    if (randomseed != before)
        ++spoiledcalls;
}

// Puts a counting wrapper in the place of each real hook. The wrappers are lambdas without
// captures, since the seams hold plain function pointers; that is why the real hooks and the
// counters are globals. The real hooks must have been saved first.
void recordshow()
{
    showcalls = spoiledcalls = 0;
    battleshowhooks& s = battleseams.show;
    s.open = [](battle& b) { checked(realshow.open, b); };
    s.screen = [](battle& b) { checked(realshow.screen, b); };
    s.formation = [](battle& b) { checked(realshow.formation, b); };
    s.shot = [](battle& b, bool a, int i, int j) { checked(realshow.shot, b, a, i, j); };
    s.lunge = [](battle& b, bool a, int i, int j) { checked(realshow.lunge, b, a, i, j); };
    s.health = [](battle& b, int slot) { checked(realshow.health, b, slot); };
    s.figureoff = [](battle& b, int slot) { checked(realshow.figureoff, b, slot); };
    s.advance = [](battle& b, const int16_t* a, const int16_t* d) { checked(realshow.advance, b, a, d); };
    s.final = [](battle& b) { checked(realshow.final, b); };
    s.close = [](battle& b) { checked(realshow.close, b); };
    // The close waits for a key: one is there by then.
    s.wait = [](battle& b) {
        machine::tapkey(0x39);
        machine::poll(machine::pollkind::input);
        checked(realshow.wait, b);
    };
}

// A key pressed after the third row has acted.
int keychecks = 0;
bool fakekey = false;
// The first three checks ask the real keyboard; the fourth raises the fake key and keeps reporting
// it until it is taken. The test is for exactly 4, so the key comes once, and keychecks has to be
// zeroed before each fight that wants it.
uint8_t keyafterthird()
{
    if (++keychecks == 4)
        fakekey = true;
    return fakekey ? 1 : keywaiting();
}
// Lowers the fake key as it hands it over; a second read goes to the real keyboard again.
uint8_t takekey()
{
    if (fakekey) {
        fakekey = false;
        return ' ';
    }
    return getkey();
}

struct ShownBattle : showfixture {
    itemtableholder items;
    void SetUp() override
    {
        showfixture::SetUp();
        loadstats(items);
        std::strcpy(items[lightartillery].itemname, "Light Artillery");
        // Saved before any test records. Were it taken after recordshow, the wrappers would find
        // themselves in realshow and call themselves without end.
        realshow = battleseams.show;
    }

    // Fights a meeting once from fresh groups and a fresh cell, so nothing an earlier run did to
    // its units carries over. The battle b itself is the fixture's and is used again by each
    // fight; after the call it still holds the rows of the last one, which the tests read.
    outcome fight(const armies& a, uint8_t mode, uint8_t animation)
    {
        auto att = makegroup(0, {});
        for (const unitdef& u : a.attackers)
            addunit(*att, u);
        auto def = makegroup(1, {});
        for (const unitdef& u : a.defenders)
            addunit(*def, u);
        mapcell cell;
        // Only the defenders stand in the cell; the attackers are handed to the battle on their
        // own.
        placegroups(cell, {def.get()});
        b.attackerflags = 2;
        b.defenderflags = 7;
        outcome o;
        o.result = fightbattle(b, items.get(), *att, cell, 2, 1, 1.1f, mode, a.retreat, a.seed, animation);
        o.att = hps(*att);
        o.def = hps(*def);
        // Side 0 is the attackers, side 1 the defenders. Only counted rows are read, since those
        // past the count may be left from an earlier fight. A differing count shows too, as the
        // lists then differ in length.
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < (side ? b.defendercount : b.attackercount); ++i) {
                const unitrow& r = side ? b.defenders[i] : b.attackers[i];
                o.health.push_back(r.health);
                o.distance.push_back(r.distance);
                o.onfield.push_back(r.onfield);
            }
        o.bronze = b.salvagebronze, o.iron = b.salvageiron, o.mithril = b.salvagemithril;
        o.seed = b.seed;
        o.randomafter = randomseed;
        return o;
    }
};

}  // namespace

TEST_F(ShownBattle, EndsAsTheSilentBattle)
{
    for (const armies& a : meetings()) {
        SCOPED_TRACE(a.what);
        const outcome silent = fight(a, battlesilent, 2);
        // Two empty lists would make the comparisons of survivors below prove nothing.
        EXPECT_FALSE(silent.att.empty() && silent.def.empty());

        recordshow();
        EXPECT_EQ(fight(a, battleshown, 2), silent) << "animated";
        // Proof that the wrappers really ran: without calls, a count of zero spoiled ones would
        // mean nothing.
        EXPECT_GT(showcalls, 10);
        EXPECT_EQ(spoiledcalls, 0);

        recordshow();
        EXPECT_EQ(fight(a, battleshown, 1), silent) << "not animated";
        EXPECT_EQ(spoiledcalls, 0);

        recordshow();
        // Needed for each meeting: the counter would otherwise start the second one past 4 and the
        // key would never come.
        keychecks = 0;
        battleseams.keywaiting = keyafterthird;
        battleseams.getkey = takekey;
        EXPECT_EQ(fight(a, battleshown, 2), silent) << "a key after the third row";
        // The fight began with animation 2; finding 1 here shows that the key was noticed and the
        // rest went on unanimated.
        EXPECT_EQ(b.animation, 1);
        EXPECT_EQ(spoiledcalls, 0);
        installbattleplatform();
        // Takes the wrappers out again, so that the next meeting's silent fight starts with the
        // real hooks.
        battleseams.show = realshow;
    }
}

// Not animated, the strip shows the bare floor until the final formation.
bool barestrip = false;
TEST_F(ShownBattle, WithoutAnimationTheStripStaysBareUntilTheEnd)
{
    // The strip is copied before the real hook draws the final formation over it. The flag starts
    // false, so the test also fails if this hook is never reached.
    battleseams.show.final = [](battle& b) {
        std::vector<uint8_t> strip(b.backdrop.size());
        grabrect(strip.data(), 0, 230, 640, 470);
        barestrip = strip == b.backdrop;
        realshow.final(b);
    };
    battleseams.show.wait = [](battle& b) {
        machine::tapkey(0x39);
        machine::poll(machine::pollkind::input);
        realshow.wait(b);
    };
    fight(meetings()[0], battleshown, 1);
    EXPECT_TRUE(barestrip);
}

TEST_F(ShownBattle, TheCloseLeavesTheGamePaletteThePageAndTheCursor)
{
    const std::vector<uint8_t> page = area(0, 0, 640, 480);
    const int32_t cursor = cursorlevel;
    // Wanted here for its wait hook, which taps the key the close waits for; the counters are not
    // looked at.
    recordshow();
    fight(meetings()[1], battleshown, 2);
    EXPECT_EQ(cursorlevel, cursor);
    for (int e = 1; e <= 16; ++e) {
        const machine::rgb6 c = machine::dacentry(e);
        // Three bytes to an entry: entry 16 is at bytes 48 to 50.
        const uint8_t* g = getgamepalette() + 3 * e;
        EXPECT_EQ(c.r, g[0]) << e;
        EXPECT_EQ(c.g, g[1]) << e;
        EXPECT_EQ(c.b, g[2]) << e;
    }
    // The battle was drawn on the other page; the main screen's page is
    // back on show.
    std::vector<uint32_t> shown(640 * 480);
    machine::shownframergb(shown.data());
    EXPECT_EQ(area(0, 0, 640, 480), page);
}

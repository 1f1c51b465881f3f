// Long games: one human who only ends his turns and four computer players
// (who take no decisions yet; their cities and groups follow the rules) on
// the fixed world, the human with the test army and every city building, the state's invariants checked after every round, and
// the whole game replayed from its seed to the same state. The rounds are
// KELVORIN_ROUNDS (100 unless given; tests/shell/longgame.sh runs 300).
#include "mapviewfixture.h"

#include <cstdlib>

#include "platform/keyboard.h"
#include "rules/invariants.h"
#include "rules/mapkeys.h"
#include "rules/rulesseams.h"
#include "shell/endturn.h"
#include "shell/gameframe.h"
#include "shell/testarmy.h"
#include "world/random.h"

namespace {

using mapviewtest::fixture;

int rounds() {
    const char* v = std::getenv("KELVORIN_ROUNDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 100;
}

class longgame : public fixture {
protected:
    ruleshooks savedhooks = rulesseams;

    void SetUp() override {
        fixture::SetUp();
        resetkeyboardfortest();
        installkeyboard();
        rulesseams = ruleshooks{};
    }

    void TearDown() override {
        rulesseams = savedhooks;
        removekeyboard();
        resetkeyboardfortest();
        fixture::TearDown();
    }

    // A new game of four computers and one human on the fixed world.
    static void newgame(gameframe& fr, int32_t seed) {
        gamestate& g = fr.gs;
        initgamestate(g, &fr.mouse);
        seedrandom(seed);
        makeplayers(g, 5);
        for (int p = 0; p < 5; ++p) {
            g.players[p].human = p == 4;
            setupplayer(g.players[p], p + 1, false);
        }
        setupplayer(g.players[5], 8, false);
        g.players[5].human = 1;
        g.singlehuman = 1;
        g.showmoves = 0;
        g.mapkind = 0;
        ASSERT_EQ(setupnewgame(g, "map.dat"), 1);
        // Units to keep: the human's test army, and every city building
        // spearmen (a computer's city stops after each one).
        givetestarmy(g);
        for (int p = 0; p < 5; ++p) {
            city& c = *g.cityhead[p]->object;
            setcitybuild(c, g.players[p].race, testarmyweapon, 0, 0, 40);
        }
        mapcommand(g, 'n');  // player 0's first turn
    }

    // The human's notices (food, for one) are answered by the keys waiting.
    static void answers() {
        while (keywaiting()) getkey();
        for (int k = 0; k < 40; ++k) machine::tapkey(0x39);
    }

    // Plays the rounds; the digest after each.
    std::vector<uint64_t> play(int32_t seed, int n, bool check) {
        auto fr = std::make_unique<gameframe>();
        newgame(*fr, seed);
        std::vector<uint64_t> digests;
        for (int r = 0; r < n; ++r) {
            answers();
            EXPECT_TRUE(endturn(*fr)) << "round " << r;
            EXPECT_EQ(fr->gs.curplayer, 4);
            if (check) {
                const auto problems = checkinvariants(fr->gs);
                EXPECT_TRUE(problems.empty()) << "round " << r << ": " << problems.front();
                if (!problems.empty()) break;
            }
            digests.push_back(statedigest(fr->gs));
        }
        EXPECT_EQ(fr->gs.turn, n);  // the first call began the human's first turn
        freegamestate(fr->gs);
        return digests;
    }
};

TEST_F(longgame, fivesidesplaytheroundswiththeinvariantskept) {
    const int n = rounds();
    const auto first = play(31419, n, true);
    EXPECT_EQ(int(first.size()), n);
}

TEST_F(longgame, agamereplaysexactlyfromitsseed) {
    const auto a = play(8675309, 20, false);
    const auto b = play(8675309, 20, false);
    EXPECT_EQ(a, b);
    const auto c = play(1234, 20, false);
    EXPECT_NE(a.back(), c.back());
}

}  // namespace

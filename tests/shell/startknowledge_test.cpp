// Start knowledge "everything": every player sees the whole map from the
// start and keeps seeing it, whatever the number of computer players. One
// human against one computer and against two, each with the computers'
// own turns played, see every cell when their turns begin.
#include "mapviewfixture.h"

#include "ai/aiseams.h"
#include "platform/keyboard.h"
#include "rules/mapkeys.h"
#include "rules/rulesseams.h"
#include "shell/endturn.h"
#include "shell/gameframe.h"
#include "world/random.h"

namespace {

using startknowledge = mapviewtest::fixture;

// The keys that answer the notices, and the computers' hooks, for one test.
struct turnsguard {
    ruleshooks hooks = rulesseams;
    turnsguard() {
        resetkeyboardfortest();
        installkeyboard();
    }
    ~turnsguard() {
        rulesseams = hooks;
        removekeyboard();
        resetkeyboardfortest();
    }
};

// The cells player p does not see now.
int unseen(const gamestate& g, int p) {
    int n = 0;
    for (int l = 0; l < maplevels; ++l)
        for (int r = 0; r < maprows; ++r)
            for (int c = 0; c < mapcols; ++c) n += g.map[l][r][c].known[p] != 'c';
    return n;
}

}  // namespace

TEST_F(startknowledge, everythingseenisthewholemapforonehumanagainstoneortwocomputers) {
    turnsguard guard;
    for (int computers : {1, 2}) {
        auto fr = std::make_unique<gameframe>();
        gamestate& g = fr->gs;
        initgamestate(g, &fr->mouse);
        installaiseams();
        seedrandom(5);
        const int n = computers + 1, human = n - 1;
        makeplayers(g, n);
        for (int p = 0; p < n; ++p) {
            g.players[p].human = p == human;
            setupplayer(g.players[p], p + 1, false);
        }
        setupplayer(g.players[n], 8, false);
        g.players[n].human = 1;
        g.singlehuman = 1;
        g.showmoves = 0;  // as the option "everything" leaves it
        g.mapkind = 0;
        g.knowledgemode = 'c';
        setupcomputerplayers(g);
        ASSERT_EQ(setupnewgame(g, "map.dat"), 1);
        EXPECT_EQ(unseen(g, human), 0) << computers;
        mapcommand(g, 'n');  // the first computer's turn
        for (int turn = 1; turn <= 2; ++turn) {
            for (int k = 0; k < 40; ++k) machine::tapkey(0x39);
            ASSERT_TRUE(endturn(*fr));
            ASSERT_EQ(g.curplayer, human);
            EXPECT_EQ(unseen(g, human), 0) << computers << " computers, turn " << turn;
        }
        freegamestate(g);
    }
}

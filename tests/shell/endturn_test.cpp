// The end of a turn: computer turns following one another, the turn
// counter, eliminated players, the end screens and the surrender offer.
#include "mapviewfixture.h"

#include "platform/keyboard.h"
#include "rules/rulesseams.h"
#include "shell/endturn.h"
#include "shell/gameframe.h"
#include "toolkit/questions.h"

namespace {

using mapviewtest::fixture;

class endturntest : public fixture {
protected:
    std::unique_ptr<gameframe> fr;
    ruleshooks savedhooks = rulesseams;
    static std::vector<int> starts;  // players whose start of turn ran, in order

    // computers first, then humans; each player has a city on level 0.
    void game(int computers, int humans) {
        gamestate& g = fr->gs;
        const int n = computers + humans;
        makeplayers(g, n);
        for (int i = 0; i < n; ++i) {
            g.players[i].human = i < computers ? 0 : 1;
            setupplayer(g.players[i], i, false);
            std::snprintf(g.players[i].name, sizeof g.players[i].name, "P%d", i);
        }
        setupplayer(g.players[n], 8, false);
        g.singlehuman = humans == 1;
        for (int l = 0; l < maplevels; ++l)
            for (int r = 0; r < maprows; ++r)
                for (int c = 0; c < mapcols; ++c) {
                    g.map[l][r][c].terrain = terrainfloor;
                    classifycell(g.map[l][r][c]);
                }
        for (int p = 0; p < n; ++p) {
            g.curplayer = int16_t(p);
            foundcity(g, 0, 10 + 10 * p, 10);
        }
        g.curplayer = int16_t(n - 1);
    }

    void SetUp() override {
        fixture::SetUp();
        resetkeyboardfortest();
        installkeyboard();
        rulesseams = ruleshooks{};
        starts.clear();
        rulesseams.aiwatchresearch = [](gamestate&, int p) { starts.push_back(p); };
        fr = std::make_unique<gameframe>();
        initgamestate(fr->gs, &fr->mouse);
    }

    void TearDown() override {
        freegamestate(fr->gs);
        fr.reset();
        rulesseams = savedhooks;
        removekeyboard();
        resetkeyboardfortest();
        fixture::TearDown();
    }

    static void answerbox() { machine::tapkey(0x39); }
};
std::vector<int> endturntest::starts;

TEST_F(endturntest, onehumansendplaysthethreecomputerturnsthenhisown) {
    game(3, 1);
    gamestate& g = fr->gs;
    ASSERT_TRUE(endturn(*fr));
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g.curplayer, 3);
    EXPECT_EQ(g.turn, 2);
    EXPECT_EQ(fr->loop.acting, 3);
}

TEST_F(endturntest, theautosavefollowsthehighestlivingplayer) {
    game(2, 2);
    gamestate& g = fr->gs;
    EXPECT_EQ(highestliving(g), 3);
    g.players[3].alive = 0;
    EXPECT_EQ(highestliving(g), 2);
    g.players[0].alive = g.players[1].alive = g.players[2].alive = 0;
    EXPECT_EQ(highestliving(g), -1);
}

TEST_F(endturntest, theturngrowswhenthelastindexpassesevenwhenthatplayerisdead) {
    game(1, 2);  // 0 computer, 1 and 2 humans
    gamestate& g = fr->gs;
    g.players[2].alive = 0;
    g.curplayer = 1;
    answerbox();  // the computer's turn, then P1 is named
    ASSERT_TRUE(endturn(*fr));
    EXPECT_EQ(g.turn, 2);
    EXPECT_EQ(g.curplayer, 1);
    EXPECT_EQ(starts, (std::vector<int>{0, 1}));
    EXPECT_FALSE(keywaiting());
}

TEST_F(endturntest, aneliminatedhumanistoldonceandskippedafterwards) {
    game(1, 2);
    gamestate& g = fr->gs;
    g.players[2].alive = 0;
    g.players[2].toldeliminated = 1;
    g.curplayer = 1;
    for (int k = 0; k < 3; ++k) answerbox();  // P2 named, the war is over, P1 named
    ASSERT_TRUE(endturn(*fr));
    EXPECT_EQ(g.players[2].toldeliminated, 0);
    EXPECT_FALSE(keywaiting());
    EXPECT_EQ(starts, (std::vector<int>{0, 1}));
    answerbox();  // only P1 is named now
    ASSERT_TRUE(endturn(*fr));
    EXPECT_FALSE(keywaiting());
    EXPECT_EQ(g.curplayer, 1);
}

TEST_F(endturntest, abeatencomputerflaggedhumanstartsnonaming) {
    game(2, 1);
    gamestate& g = fr->gs;
    g.players[1].alive = 0;
    g.players[1].human = 1;  // as a computer player's last city falls
    answerbox();             // left waiting: no box takes it
    ASSERT_TRUE(endturn(*fr));
    EXPECT_TRUE(keywaiting());
    EXPECT_EQ(starts, (std::vector<int>{0, 2}));
}

TEST_F(endturntest, thelastplayerstandingendsthegame) {
    game(1, 1);
    gamestate& g = fr->gs;
    g.players[0].alive = 0;
    answerbox();  // the victory screen
    EXPECT_FALSE(endturn(*fr));
    EXPECT_TRUE(starts.empty());
}

TEST_F(endturntest, nohumanaliveisthedefeat) {
    game(2, 1);
    gamestate& g = fr->gs;
    g.players[2].alive = 0;
    answerbox();  // the defeat screen
    EXPECT_FALSE(endturn(*fr));
}

TEST_F(endturntest, anacceptedsurrenderendsthegameandafinalrefusalisneveraskedagain) {
    game(2, 1);
    static int offers;
    offers = 0;
    rulesseams.testsurrender = [](gamestate&) { return ++offers > 0; };
    answerbox();  // the victory screen
    EXPECT_FALSE(endturn(*fr));  // no question dialog here: the offer is taken
    EXPECT_EQ(offers, 1);

    freegamestate(fr->gs);
    initgamestate(fr->gs, &fr->mouse);
    game(2, 1);
    fr->gs.surrender = 1;
    offers = 0;
    ASSERT_TRUE(endturn(*fr));
    EXPECT_EQ(offers, 0);
}

TEST_F(endturntest, asurrenderrefusedinthequestionisnotofferedagain) {
    game(2, 1);
    gamestate& g = fr->gs;
    g.question = makeowned<questiondlg>();
    makequestiondlg(*g.question);
    initquestiondlg(*g.question, "dlgs\\conf.fdg", &fr->mouse);
    static int offers;
    offers = 0;
    rulesseams.testsurrender = [](gamestate&) { return ++offers > 0; };
    machine::tapkey(0x31);  // 'n': no
    ASSERT_TRUE(endturn(*fr));
    EXPECT_EQ(offers, 1);  // after the first computer's turn; then never again
    EXPECT_EQ(g.surrender, 1);
    EXPECT_EQ(g.curplayer, 2);
    ASSERT_TRUE(endturn(*fr));
    EXPECT_EQ(offers, 1);
}

}  // namespace

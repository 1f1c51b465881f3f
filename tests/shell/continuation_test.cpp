// A saved game goes on as the game it was saved from: at a round's
// autosave, one game plays on; a second, loaded from that autosave into a
// fresh state, plays the same rounds with the random generators reseeded
// alike. Every later autosave of the two is the same, byte for byte.
#include "mapviewfixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ai/aiplayer.h"
#include "platform/fastrandom.h"
#include "platform/keyboard.h"
#include "rules/rulesseams.h"
#include "savegame/savegame.h"
#include "shell/autosave.h"
#include "shell/endturn.h"
#include "shell/gameframe.h"
#include "world/random.h"

namespace {

using mapviewtest::fixture;

std::vector<uint8_t> autosavebytes() {
    FILE* f = machine::dosopen(slotpath(autosaveslot).c_str(), "rb");
    std::vector<uint8_t> out;
    if (!f) return out;
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
    std::fclose(f);
    return out;
}

// The human's turn may open with notices (famine and the like): each box
// is answered by a key waiting in the queue; those left are dropped.
bool endround(gameframe& fr) {
    for (int k = 0; k < 8; ++k) machine::tapkey(0x39);
    bool on = endturn(fr);
    while (keywaiting()) getkey();
    return on;
}

class continuation : public fixture {
protected:
    std::unique_ptr<gameframe> a, b;

    std::unique_ptr<gameframe> frame() {
        auto fr = std::make_unique<gameframe>();
        initgamestate(fr->gs, &fr->mouse);
        return fr;
    }

    // One human against three computer players on the fixed world.
    void newgame(gameframe& fr) {
        gamestate& g = fr.gs;
        seedrandom(4711);
        makeplayers(g, 4);
        for (int i = 0; i < 4; ++i) {
            g.players[i].human = i < 3 ? 0 : 1;
            setupplayer(g.players[i], i, false);
        }
        setupplayer(g.players[4], 8, false);
        g.singlehuman = 1;
        g.mapkind = 0;
        g.ailevel = 2;
        setupcomputerplayers(g);
        setupnewgame(g, "map.dat");
    }

    void SetUp() override {
        fixture::SetUp();
        resetkeyboardfortest();
        installkeyboard();
        a = frame();
    }

    void TearDown() override {
        for (auto* fr : {&a, &b})
            if (*fr) freegamestate((*fr)->gs), fr->reset();
        removekeyboard();
        resetkeyboardfortest();
        fixture::TearDown();
    }

    // Rounds from here, each ended by the human: the autosave of each.
    static std::vector<std::vector<uint8_t>> play(gameframe& fr, int rounds) {
        seedrandom(987654);
        fastseed = 0x4321;
        std::vector<std::vector<uint8_t>> saves;
        for (int r = 0; r < rounds; ++r) {
            if (!endround(fr)) break;
            saves.push_back(autosavebytes());
        }
        return saves;
    }
};

TEST_F(continuation, aloadedgamegoesonasthegameitcamefrom) {
    newgame(*a);
    gamestate& g = a->gs;
    g.curplayer = 3;  // the human ends the first round
    for (int r = 0; r < 4; ++r) ASSERT_TRUE(endround(*a));
    // The human is about to end the round: the autosave it will write.
    autosavegame(*a);
    ASSERT_FALSE(autosavebytes().empty());

    // B: a fresh state loaded from the file; A: what a load leaves set.
    b = frame();
    saveresult loaded = loadgamefile(b->gs, autosaveslot, nullptr);
    ASSERT_TRUE(loaded.ok) << loaded.message;
    matchloadedgame(g);

    const std::vector<std::vector<uint8_t>> froma = play(*a, 20);
    const std::vector<std::vector<uint8_t>> fromb = play(*b, 20);
    ASSERT_EQ(froma.size(), 20u);
    ASSERT_EQ(fromb.size(), froma.size());
    for (size_t r = 0; r < froma.size(); ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(froma[r].size(), fromb[r].size());
        size_t differ = 0;
        while (differ < froma[r].size() && froma[r][differ] == fromb[r][differ]) ++differ;
        EXPECT_EQ(differ, froma[r].size()) << "first difference at byte " << differ;
    }
    // The game did move on.
    EXPECT_NE(froma.front(), froma.back());
}

}  // namespace

namespace {

// A full disk at the round's end: the warning is answered, the game goes
// on, and the autosave that was there stays whole.
TEST_F(continuation, afailedautosavekeepstheoldoneandthegamegoeson) {
    newgame(*a);
    a->gs.curplayer = 3;
    autosavegame(*a);
    const std::vector<uint8_t> before = autosavebytes();
    ASSERT_FALSE(before.empty());
    a->gs.turn = 50;
    machine::faildiskafter(0);
    machine::tapkey(0x39);  // answers the warning box
    autosavegame(*a);
    machine::faildiskafter(-1);
    EXPECT_FALSE(keywaiting());
    EXPECT_EQ(autosavebytes(), before);
    EXPECT_FALSE(std::filesystem::exists(machine::hostpath(slotpath(autosaveslot).c_str()) + ".tmp"));
    EXPECT_TRUE(endround(*a));
}

}  // namespace

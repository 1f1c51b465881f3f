// A file the game writes itself always loads: the suite's long games of
// computer players (the soak's two games, played here through the same
// helpers) are saved as the end of every round saves them, into the
// autosave slot, and each autosave is read back whole and sound.
#include <gtest/gtest.h>

#include "ai/aigame.h"
#include "combat/battlehooks.h"
#include "savefixture.h"

using namespace savetest;

namespace {

// The hook tables the games fill, put back afterwards.
struct seamsguard {
    ruleshooks rules = rulesseams;
    battlehooks battles = battleseams;
    worldhooks world = worldseams;
    ~seamsguard() {
        rulesseams = rules;
        battleseams = battles;
        worldseams = world;
    }
};

struct longgame {
    const char* what;
    int players, computers;
    int32_t seed;
    int mapkind;
};

}  // namespace

TEST(Autosave, EveryRoundOfTheLongComputerGamesLoads) {
    seamsguard seams;
    savefolder folder;
    const longgame games[] = {
        {"four computers and a human on the fixed world", 5, 4, 777, 0},
        {"five computers on a generated world", 5, 5, 31419, 2},
    };
    for (const longgame& game : games) {
        SCOPED_TRACE(game.what);
        auto gs = aigame::newgame(game.players, game.computers, game.seed, game.mapkind);
        auto back = emptystate();
        for (int round = 0; round < 100; ++round) {
            aigame::playround(*gs);
            const saveresult saved = savegamefile(*gs, autosavename, autosaveslot);
            ASSERT_TRUE(saved.ok) << "round " << round << ": " << saved.message;
            const saveresult loaded = loadgamefile(*back, autosaveslot, nullptr);
            ASSERT_TRUE(loaded.ok) << "round " << round << ": " << loaded.message;
            EXPECT_EQ(back->turn, gs->turn);
        }
        freegamestate(*back);
        freegamestate(*gs);
    }
}

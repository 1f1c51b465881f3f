// Long games of computer players: 100 rounds keep every check after every
// round, and the same seed gives the same game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "aigame.h"

namespace {

// The rounds and seed of a soak; KELVORIN_SOAK_ROUNDS and KELVORIN_SOAK_SEED
// make the long runs of soak.sh.
int fromenv(const char* name, int fallback) {
    const char* env = std::getenv(name);
    return env && std::atoi(env) > 0 ? std::atoi(env) : fallback;
}
int soakrounds() { return fromenv("KELVORIN_SOAK_ROUNDS", 100); }
int32_t soakseed(int32_t fallback) { return fromenv("KELVORIN_SOAK_SEED", fallback); }
// The soak prints the game's figures every KELVORIN_SOAK_EVERY rounds
// (default 100) and at the end; the quick version in the suite keeps quiet.
bool soaking() { return std::getenv("KELVORIN_SOAK_ROUNDS") != nullptr; }
int soakevery() { return fromenv("KELVORIN_SOAK_EVERY", 100); }

uint64_t playgame(int computers, int32_t seed, int mapkind, int rounds, int& units) {
    auto gs = aigame::newgame(5, computers, seed, mapkind);
    aigame::figures f;
    aigame::countfigures(*gs, f);
    uint64_t d = 0;
    int played = 0;
    for (int round = 0; round < rounds; ++round) {
        aigame::playround(*gs, &f);
        ++played;
        const std::string problem = aigame::checkround(*gs);
        EXPECT_EQ(problem, "") << "round " << round;
        if (!problem.empty()) break;
        d = d * 31 + aigame::digest(*gs);
        if (soaking() && played % soakevery() == 0 && played < rounds) aigame::printfigures(*gs, f, played, computers);
    }
    aigame::stopcounting();
    if (soaking()) aigame::printfigures(*gs, f, played, computers);
    units = 0;
    for (int p = 0; p < computers; ++p) units += countgroups(*gs, p);
    return d;
}

}  // namespace

TEST(AiSoak, FourComputersAndAHumanOnTheFixedWorld) {
    int units = 0, again = 0;
    const uint64_t a = playgame(4, soakseed(777), 0, soakrounds(), units);
    const uint64_t b = playgame(4, soakseed(777), 0, soakrounds(), again);
    EXPECT_EQ(a, b);
    EXPECT_EQ(units, again);
    EXPECT_GT(units, 0);
}

TEST(AiSoak, FiveComputersOnAGeneratedWorld) {
    int units = 0;
    playgame(5, soakseed(31419), 2, soakrounds(), units);
    EXPECT_GT(units, 0);
}

// The end state of a long game, printed for tests/ai/golden.sh: the state's
// digest and the digest of what the computer players decided, after
// KELVORIN_GOLDEN_ROUNDS rounds of seed KELVORIN_GOLDEN_SEED on the fixed
// world (four computers and a human) and on a generated world (five
// computers). Without those variables the suite passes it by.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "aigame.h"

namespace {

void endstate(const char* world, int computers, int32_t seed, int mapkind, int rounds) {
    auto gs = aigame::newgame(5, computers, seed, mapkind);
    for (int round = 0; round < rounds; ++round) aigame::playround(*gs);
    std::printf("seed %d %s rounds %d statedigest %016llx computers %016llx\n", int(seed), world, rounds,
                static_cast<unsigned long long>(statedigest(*gs)),
                static_cast<unsigned long long>(aigame::digest(*gs)));
    std::fflush(stdout);
}

}  // namespace

TEST(AiGolden, EndStateOfALongGame) {
    const char* seed = std::getenv("KELVORIN_GOLDEN_SEED");
    const char* rounds = std::getenv("KELVORIN_GOLDEN_ROUNDS");
    if (!seed || !rounds) GTEST_SKIP() << "played by tests/ai/golden.sh";
    const char* world = std::getenv("KELVORIN_GOLDEN_WORLD");
    const bool fixed = !world || std::string(world) != "generated";
    if (fixed) endstate("fixed", 4, std::atoi(seed), 0, std::atoi(rounds));
    else endstate("generated", 5, std::atoi(seed), 2, std::atoi(rounds));
}

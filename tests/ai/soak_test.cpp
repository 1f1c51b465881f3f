// Long games of computer players seated as a new game seats them: every
// check after every round, the game saved and loaded along the way, and
// the same seed giving the same game. The suite plays 100 rounds; soak.sh
// plays the long ones (KELVORIN_SOAK_ROUNDS, KELVORIN_SOAK_SEED,
// KELVORIN_SOAK_EVERY, KELVORIN_SOAK_WORLD, KELVORIN_SOAK_PLAY).
#include <gtest/gtest.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "soakgame.h"

namespace {

int fromenv(const char* name, int fallback) {
    const char* env = std::getenv(name);
    return env && std::atoi(env) > 0 ? std::atoi(env) : fallback;
}
bool soaking() { return std::getenv("KELVORIN_SOAK_ROUNDS") != nullptr; }
int soakrounds() { return fromenv("KELVORIN_SOAK_ROUNDS", 100); }
int32_t soakseed(int32_t fallback) { return fromenv("KELVORIN_SOAK_SEED", fallback); }
// The soak saves, loads and prints its figures every 100 rounds; the suite
// reloads halfway so that a loaded game plays on, and keeps quiet.
int soakevery() { return fromenv("KELVORIN_SOAK_EVERY", soaking() ? 100 : 50); }
// Which world and play a run of soak.sh wants ("" for every one).
bool wanted(const char* name, const char* value) {
    const char* env = std::getenv(name);
    return !env || !*env || std::strcmp(env, value) == 0;
}

struct outcome {
    uint64_t state = 0, ai = 0;
    int played = 0;
    std::vector<uint64_t> checkpoints;  // the state at every reload
};

// One game. It goes on in the running game (given what a load sets at
// every reload), or from each loaded game instead.
outcome playgame(int32_t seed, bool generated, int play, bool fromloaded) {
    const char* world = generated ? "generated" : "fixed";
    const int rounds = soakrounds(), every = soakevery();
    soak::game::boot();
    soak::game g(seed, generated);
    const auto start = std::chrono::steady_clock::now();
    outcome o;
    char label[80];
    std::snprintf(label, sizeof label, "seed=%d world=%s play=%d", seed, world, play);
    while (g.round < rounds) {
        g.playround();
        const std::string problem = aigame::checkround(*g.gs);
        if (!problem.empty()) {
            ADD_FAILURE() << "check failed " << label << " round=" << g.round << ": " << problem;
            break;
        }
        if (g.round % every != 0) continue;
        std::unique_ptr<gamestate> loaded;
        const std::string reload = g.reload(loaded);
        if (!reload.empty()) {
            ADD_FAILURE() << "check failed " << label << " round=" << g.round << ": " << reload;
            break;
        }
        o.checkpoints.push_back(statedigest(*g.gs));
        if (fromloaded) g.takeloaded(std::move(loaded));
        if (soaking() && g.round < rounds) g.print(label);
    }
    o.played = g.round;
    o.state = statedigest(*g.gs);
    o.ai = aigame::digest(*g.gs);
    if (soaking()) {
        g.print(label);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("digest %s rounds=%d state=%016" PRIx64 " ai=%016" PRIx64 "\n", label, o.played, o.state, o.ai);
        std::printf("time %s seconds=%.0f\n", label, seconds);
        std::fflush(stdout);
    }
    int groups = 0;
    for (int p = 0; p < soak::computers; ++p) groups += countgroups(*g.gs, p);
    EXPECT_GT(groups, 0) << label;
    return o;
}

// The fixed world twice: straight on, and on from every loaded game.
void playworld(int32_t seed, bool generated) {
    const outcome a = wanted("KELVORIN_SOAK_PLAY", "1") ? playgame(seed, generated, 1, false) : outcome{};
    if (!wanted("KELVORIN_SOAK_PLAY", "2")) return;
    const outcome b = playgame(seed, generated, 2, true);
    if (!wanted("KELVORIN_SOAK_PLAY", "1")) return;
    // The same seed gives the same game, loaded along the way or not.
    EXPECT_EQ(a.played, b.played);
    EXPECT_EQ(a.checkpoints, b.checkpoints) << "seed " << seed;
    EXPECT_EQ(a.state, b.state) << "seed " << seed;
    EXPECT_EQ(a.ai, b.ai) << "seed " << seed;
}

}  // namespace

TEST(AiSoak, FourComputersAndAHumanOnTheFixedWorld) {
    if (wanted("KELVORIN_SOAK_WORLD", "fixed")) playworld(soakseed(777), false);
}

TEST(AiSoak, FourComputersAndAHumanOnAGeneratedWorld) {
    if (!wanted("KELVORIN_SOAK_WORLD", "generated")) return;
    // Played once, on from every loaded game.
    if (!wanted("KELVORIN_SOAK_PLAY", "1")) return;
    EXPECT_EQ(playgame(soakseed(31419), true, 1, true).played, soakrounds());
}

// Every test program fails when something took more countdown timers than
// the clock has: in the game that silently shares timer 31 between owners.
#include <gtest/gtest.h>

#include "platform/timer.h"

namespace {

class timerguard : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_EQ(timeroverflows(), 0) << "more than 32 countdown timers were taken at once";
    }
};

[[maybe_unused]] ::testing::Environment* const guard = ::testing::AddGlobalTestEnvironment(new timerguard);

}  // namespace

// The ways out of start-up, run in a child process: a mouse driver that
// does not answer, and quitting from the start menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "platform/machine/machine.h"
#include "shell/startup.h"

namespace {

[[noreturn]] void startwith(const char* script, bool mouse) {
    std::fflush(stdout);
    dup2(2, 1);  // the child's text screen, where the test can see it
    machine::resetfortest();
    machine::setscript(script);
    machine::setmousepresent(mouse);
    char name[] = "kelvorin";
    char* argv[] = {name, nullptr};
    gamemain(1, argv);
}

}  // namespace

TEST(ShutdownDeathTest, NoMouseDriver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startwith("wait 6000\n", false), testing::ExitedWithCode(0),
                "\nMouse driver not found\nExiting Kelvorin\\.\\.\\.\n$");
}

TEST(ShutdownDeathTest, QuitFromTheStartMenu) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startwith("wait 2600\nkey q\n", true), testing::ExitedWithCode(0),
                "^\nInitializing Kelvorin V1\\.11\\.\\.\\.\n.*\nExiting Kelvorin\\.\\.\\.\n$");
}

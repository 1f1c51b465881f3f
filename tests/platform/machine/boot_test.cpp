/*
 * Checks how the machine starts and ends a process: boot under the headless environment variables,
 * a script that runs out, a script that can't be read, and a plain exit. Each case runs in a child
 * process through EXPECT_EXIT, so its environment and exit don't touch the test runner.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "machinetest.h"

using namespace machine;

class machineboot : public machinetest {};

namespace {
int keybytes = 0;
void countkey() { ++keybytes; }
}  // namespace

TEST_F(machineboot, headlessbootreadsthescriptandkeepsearlierset_up) {
    // The process id keeps parallel runs from sharing one script file.
    std::string script = ::testing::TempDir() + "kelvorin_boot_" + std::to_string(getpid()) + ".txt";
    std::ofstream(script) << "# two key bytes, then nothing\nkey a\n";
    // Key a sends a press byte and a release byte, hence 2 keys. One second at divisor 19886 gives
    // 60 ticks. The last loop has no exit of its own; code 3 must come from within poll.
    EXPECT_EXIT(
        {
            machine::shutdown();  // as at program start: nothing booted
            setenv("KELVORIN_HEADLESS", "1", 1);
            setenv("KELVORIN_SCRIPT", script.c_str(), 1);
            machine::setkeyvector(countkey);  // set up before boot
            machine::programpit(19886);
            if (!machine::boot() || !machine::isheadless()) std::exit(10);
            if (!machine::boot()) std::exit(11);  // idempotent
            while (machine::nowus() < 1000000) machine::poll(machine::pollkind::input);
            std::fprintf(stderr, "keys %d ticks %d\n", keybytes, int(machine::tickcount()));
            for (;;) machine::poll(machine::pollkind::input);
        },
        ::testing::ExitedWithCode(3), "keys 2 ticks 60\nscript ended");
    std::remove(script.c_str());
}

TEST_F(machineboot, amissingscriptfileendstherunwithcode2) {
    EXPECT_EXIT(
        {
            machine::shutdown();
            setenv("KELVORIN_HEADLESS", "1", 1);
            setenv("KELVORIN_SCRIPT", "no/such/script.txt", 1);
            machine::boot();
        },
        ::testing::ExitedWithCode(2), "KELVORIN_SCRIPT: cannot read no/such/script.txt");
}

TEST_F(machineboot, dosexitleaveswiththecode) {
    // The empty pattern matches any stderr text, so the exit code decides.
    EXPECT_EXIT(
        {
            std::printf("\nbye");
            machine::dosexit(1);
        },
        ::testing::ExitedWithCode(1), "");
}

/*
 * Checks how DOS style paths are turned into host paths and opened, using a small mixed-case tree
 * in a temporary folder that is made the current one, since the paths are relative.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/machine/machine.h"

// DOS paths are matched case-blind, component by component.
TEST(dospath, backslashesandcase) {
    namespace fs = std::filesystem;
    auto dir = fs::temp_directory_path() / ("kelvorin_dospath_" + std::to_string(getpid()));
    fs::create_directories(dir / "Dlgs");
    std::ofstream(dir / "Dlgs" / "Warn.FIN") << "x";
    auto old = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(machine::hostpath("dlgs\\warn.fin"), "Dlgs/Warn.FIN");
    EXPECT_EQ(machine::hostpath("DLGS\\WARN.FIN"), "Dlgs/Warn.FIN");
    // No such folder exists here, so there is no host spelling to take over and the name comes out
    // in lower case.
    EXPECT_EQ(machine::hostpath("saver\\OPTN.SAV"), "saver/optn.sav");
    FILE* f = machine::dosopen("dlgs\\WARN.fin", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(machine::dosopen("", "rb"), nullptr);
    fs::current_path(old);
    fs::remove_all(dir);
}

// Shell tests end turns and leave games, which write the autosave: each
// test program keeps its saves in a folder of its own, removed at the end,
// never in the game's data folder that every test shares.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "savegame/savegame.h"

namespace {

class savefolderenvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char pattern[64];
        std::snprintf(pattern, sizeof pattern, "kelvorin-shell-saves-%d-XXXXXX", int(getpid()));
        std::string t = (std::filesystem::temp_directory_path() / pattern).string();
        if (mkdtemp(t.data())) path = t;
        setsavefolder(path.empty() ? "saver" : path.c_str());
    }
    void TearDown() override {
        setsavefolder("saver");
        if (!path.empty()) std::filesystem::remove_all(path);
    }

private:
    std::string path;
};

[[maybe_unused]] ::testing::Environment* const saves = ::testing::AddGlobalTestEnvironment(new savefolderenvironment);

}  // namespace

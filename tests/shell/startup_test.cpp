// Start-up settings: saver\sound.cfg, the command-line words, the handle test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "shell/startup.h"

// Checks how the sound mode is chosen from configuration bytes and command-line words, and what
// the handle test returns. Mode 0 is silent, 1 is normal and 2 is low quality. The byte parser is
// tested on its own first and then through a real file, and both calls take the current mode as
// the fallback.
struct cfgcase {
    std::vector<uint8_t> bytes;
    uint8_t want;
};

// A first byte of 0 silences the sound whatever follows. Low quality needs the pair 1, 0, so a
// lone 1 stays normal.
TEST(SoundConfig, BytesGiveTheMode) {
    const cfgcase cases[] = {
        {{1, 0}, 2},  // low quality
        {{0, 0}, 0},  // no sound
        {{2, 0}, 1},  // normal quality
        {{1, 1}, 1},
        {{1, 7}, 1},
        {{0, 1}, 0},
        {{}, 1},      // empty: the mode stays
        {{0}, 0},     // one byte: only byte 0 is read
        {{1}, 1},
        {{3}, 1},
    };
    for (const cfgcase& c : cases)
        EXPECT_EQ(soundmodefromcfg(c.bytes.data(), int(c.bytes.size()), 1), c.want) << c.bytes.size();
    // The table passes mode 1 throughout, which an empty input could also get as a fixed default.
    // Passing 2 shows that the caller's mode is kept.
    EXPECT_EQ(soundmodefromcfg(nullptr, 0, 2), 2);
}

TEST(SoundConfig, MissingFileKeepsNormalQuality) {
    EXPECT_EQ(readsoundcfg("saver\\nosuch.cfg", 1), 1);
}

TEST(SoundConfig, ReadFromTheFile) {
    const char* name = "test_sound.cfg";
    FILE* f = machine::dosopen(name, "wb");
    ASSERT_NE(f, nullptr);
    std::fputc(1, f);
    std::fputc(0, f);
    std::fclose(f);
    // The result differs from the fallback 1, so it must come from the file.
    EXPECT_EQ(readsoundcfg(name, 1), 2);
    std::remove(machine::hostpath(name).c_str());
}

struct wordcase {
    std::vector<const char*> words;
    uint8_t sound, god, debug;
};

TEST(CommandLine, LaterWordsWin) {
    const wordcase cases[] = {
        {{"nosound", "lowsound"}, 2, 0, 0},
        {{"lowsound", "nosound"}, 0, 0, 0},
        {{"godmode"}, 1, 1, 0},
        {{"debug", "NOSOUND", "nosounds"}, 1, 0, 1},  // case and whole words count
        {{"x", "lowsound", "godmode"}, 2, 1, 0},
        {{}, 1, 0, 0},
    };
    for (const wordcase& c : cases) {
        // argv[0] is the program's name, as in main. The casts only fit the parameter type: the
        // words are string literals and must not be written to.
        std::vector<char*> argv{const_cast<char*>("kelvorin")};
        for (const char* w : c.words) argv.push_back(const_cast<char*>(w));
        // Fresh settings for each case, so that no word carries over; the empty case pins the
        // defaults.
        startsettings s;
        readwords(int(argv.size()), argv.data(), s);
        EXPECT_EQ(s.soundmode, c.sound);
        EXPECT_EQ(s.godmode, c.god);
        EXPECT_EQ(s.debug, c.debug);
    }
}

// Both calls return 12, so the result does not tell a successful test from a skipped one.
TEST(HandleTest, TwelveOpensOfTheBank) {
    EXPECT_EQ(handletest("sound.dbs"), 12);
    EXPECT_EQ(handletest("nosuch.dbs"), 12);  // nothing to test without the file
}

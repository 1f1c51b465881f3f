// The two settings files: saver\optn.sav (13 bytes or nothing) and
// saver\godlg.sav (4 bytes, kept inside the dialog's ranges).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedialogs/optionfiles.h"
#include "platform/machine/machine.h"

namespace {

// Writes small settings files byte by byte, reads them through the option and new-game readers,
// and also checks the bytes the writers produce. A scratchfile names one file on disk, removes any
// leftover when it is built and removes the file again when it goes out of scope, so a test starts
// clean even after an aborted run. The option tests build their contents with optionimage, which
// puts the eight-letter tag before the values. The last test limits the simulated disk, and that
// limit must be lifted again before it ends.
struct scratchfile {
    std::string name;
    explicit scratchfile(const char* n) : name(n) { std::remove(machine::hostpath(n).c_str()); }
    ~scratchfile() { std::remove(machine::hostpath(name.c_str()).c_str()); }
    void write(const std::vector<uint8_t>& bytes) const {
        FILE* f = machine::dosopen(name.c_str(), "wb");
        // ASSERT_NE needs a function returning void, and on failure it leaves only write(), not
        // the test that called it.
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::vector<uint8_t> read() const {
        std::vector<uint8_t> out;
        FILE* f = machine::dosopen(name.c_str(), "rb");
        // A file that can't be opened reads as empty, so callers can't tell a missing file from
        // one of zero length.
        if (!f) return out;
        // An int is needed here: in a char, a byte of 255 could be mistaken for EOF and cut the
        // read short.
        int c;
        while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
        std::fclose(f);
        return out;
    }
};

// Five values after the eight tag letters make the 13 bytes the reader accepts; any other tail
// length makes a file it must ignore.
std::vector<uint8_t> optionimage(const std::vector<uint8_t>& tail) {
    std::string tag = "optnsave";
    std::vector<uint8_t> b(tag.begin(), tag.end());
    for (uint8_t v : tail) b.push_back(v);
    return b;
}

}  // namespace

TEST(OptionFile, MissingGivesDefaults) {
    optionbytes o = readoptionfile("nosuch_optn.sav");
    EXPECT_EQ(o.showmoves, 1);
    EXPECT_EQ(o.knowledge, 'b');
    EXPECT_EQ(o.music, 1);
    EXPECT_EQ(o.effects, 1);
    EXPECT_EQ(o.battle, 2);
}

TEST(OptionFile, ReadsThirteenBytesInFileOrder) {
    scratchfile f("test_optn1.sav");
    // Each value differs from its default (1, 'b', 1, 1, 2), so a field the reader skipped would
    // show up.
    f.write(optionimage({0, 'c', 0, 0, 1}));
    optionbytes o = readoptionfile(f.name.c_str());
    EXPECT_EQ(o.showmoves, 0);
    EXPECT_EQ(o.knowledge, 'c');
    EXPECT_EQ(o.music, 0);
    EXPECT_EQ(o.effects, 0);
    EXPECT_EQ(o.battle, 1);
}

TEST(OptionFile, OtherLengthsAreIgnoredWhole) {
    for (size_t extra : {size_t(4), size_t(6)}) {  // 12 and 14 bytes
        scratchfile f("test_optn2.sav");
        std::vector<uint8_t> tail(extra, 0);
        // 'm' is a knowledge value the reader accepts in a file of the right length, so getting
        // 'b' back proves that nothing was taken from this one.
        if (extra > 1) tail[1] = 'm';
        f.write(optionimage(tail));
        optionbytes o = readoptionfile(f.name.c_str());
        EXPECT_EQ(o.showmoves, 1) << extra;
        EXPECT_EQ(o.knowledge, 'b') << extra;
        EXPECT_EQ(o.battle, 2) << extra;
    }
}

TEST(OptionFile, TheTagIsNotCompared) {
    scratchfile f("test_optn3.sav");
    std::vector<uint8_t> b{'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 0, 'm', 1, 1, 2};
    f.write(b);
    EXPECT_EQ(readoptionfile(f.name.c_str()).knowledge, 'm');
}

TEST(OptionFile, BytesTheDialogCannotWriteKeepTheDefault) {
    scratchfile f("test_optn4.sav");
    // Five values, each outside what its field may hold; every one falls back to its own default
    // instead of being clamped to the nearest limit.
    f.write(optionimage({7, 'z', 9, 200, 3}));
    optionbytes o = readoptionfile(f.name.c_str());
    EXPECT_EQ(o.showmoves, 1);
    EXPECT_EQ(o.knowledge, 'b');
    EXPECT_EQ(o.music, 1);
    EXPECT_EQ(o.effects, 1);
    EXPECT_EQ(o.battle, 2);
}

TEST(OptionFile, WrittenFileReadsBack) {
    scratchfile f("test_optn5.sav");
    optionbytes o{0, 'm', 0, 1, 1};
    ASSERT_TRUE(writeoptionfile(o, f.name.c_str()));
    std::vector<uint8_t> bytes = f.read();
    // The raw bytes are compared before reading back, because a writer and a reader sharing the
    // same wrong order would still agree with each other.
    EXPECT_EQ(bytes, optionimage({0, 'm', 0, 1, 1}));
    optionbytes back = readoptionfile(f.name.c_str());
    EXPECT_EQ(back.knowledge, 'm');
    EXPECT_EQ(back.battle, 1);
}

// Called without a name, both readers use their standard paths, so this test depends on the
// settings files supplied with the test data.
TEST(OptionFile, ForgedDefaultsAreTheGamesDefaults) {
    optionbytes o = readoptionfile();
    EXPECT_EQ(o.showmoves, 1);
    EXPECT_EQ(o.knowledge, 'b');
    EXPECT_EQ(o.battle, 2);
    godefaults g = readgodefaults();
    EXPECT_EQ(g.difficulty, 3);
    EXPECT_EQ(g.skill, 3);
    EXPECT_EQ(g.humans, 1);
    EXPECT_EQ(g.computers, 4);
}

// The values run in file order: difficulty, skill, humans, computers.
struct clampcase {
    godefaults in, out;
};

// Humans are settled first and computers get what is left of five. For {2, 0, 9, 9} humans fall to
// 5 and computers to 0. This differs from the dialog, where whichever count was chosen last wins.
TEST(GoDefaults, ClampedToTheDialogsRanges) {
    const clampcase cases[] = {
        {{3, 3, 1, 4}, {3, 3, 1, 4}},
        {{9, 1, 1, 4}, {6, 2, 1, 4}},   // difficulty above 6, skill 1 has no name
        {{0, 200, 0, 0}, {0, 6, 2, 0}}, // no players: one human raised to two
        {{2, 0, 5, 4}, {2, 0, 5, 0}},   // six in all: computers lowered
        {{2, 0, 9, 9}, {2, 0, 5, 0}},
    };
    for (const clampcase& c : cases) {
        godefaults g = clampgodefaults(c.in);
        EXPECT_EQ(g.difficulty, c.out.difficulty);
        EXPECT_EQ(g.skill, c.out.skill);
        EXPECT_EQ(g.humans, c.out.humans);
        EXPECT_EQ(g.computers, c.out.computers);
    }
}

TEST(GoDefaults, ShortOrMissingFileGivesDefaults) {
    scratchfile f("test_godlg1.sav");
    // The three bytes would be valid values on their own, so a difficulty of 3 instead of 1 shows
    // that a short file is dropped whole.
    f.write({1, 2, 3});
    godefaults g = readgodefaults(f.name.c_str());
    EXPECT_EQ(g.difficulty, 3);
    EXPECT_EQ(g.computers, 4);
    g = readgodefaults("nosuch_godlg.sav");
    EXPECT_EQ(g.humans, 1);
}

TEST(GoDefaults, WrittenAsFourBytes) {
    scratchfile f("test_godlg2.sav");
    // Success is 1 and failure -1, both true as conditions, so the result has to be compared
    // rather than tested like the bool from writeoptionfile.
    ASSERT_EQ(writegodefaults({5, 0, 2, 3}, f.name.c_str()), 1);
    EXPECT_EQ(f.read(), (std::vector<uint8_t>{5, 0, 2, 3}));
    godefaults g = readgodefaults(f.name.c_str());
    EXPECT_EQ(g.difficulty, 5);
    EXPECT_EQ(g.skill, 0);
    EXPECT_EQ(g.humans, 2);
    EXPECT_EQ(g.computers, 3);
}

// A full disk: both files keep what they held, no temporary file is left,
// and the reason is given for the warning box.
TEST(OptionFile, AFailedWriteKeepsTheOldFile) {
    scratchfile options("test_optn6.sav"), defaults("test_godlg3.sav");
    options.write(optionimage({0, 'm', 0, 1, 1}));
    defaults.write({5, 0, 2, 3});
    // The limits 4 and 2 are set after the old contents are written and lie below the 13 and 4
    // bytes the two writers must put out, so both fail partway.
    machine::faildiskafter(4);
    std::string why;
    EXPECT_FALSE(writeoptionfile(optionbytes{}, options.name.c_str(), &why));
    EXPECT_EQ(why, "disk full");
    machine::faildiskafter(2);
    // Without clearing, the second check could pass on the message left by the first call.
    why.clear();
    EXPECT_EQ(writegodefaults({1, 2, 3, 1}, defaults.name.c_str(), &why), -1);
    EXPECT_EQ(why, "disk full");
    machine::faildiskafter(-1);
    EXPECT_EQ(options.read(), optionimage({0, 'm', 0, 1, 1}));
    EXPECT_EQ(defaults.read(), (std::vector<uint8_t>{5, 0, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(machine::hostpath("test_optn6.sav") + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(machine::hostpath("test_godlg3.sav") + ".tmp"));
}

// The slot files: safe writes that never lose the old save, loads that
// leave the game alone when they refuse, descriptions and renames.
#include <gtest/gtest.h>

#include <fstream>

#include "layoutcheck.h"
#include "platform/machine/machine.h"
#include "savefixture.h"

using namespace savetest;

namespace {

// Reads the file as raw bytes. One that cannot be opened gives an empty vector, which then fails
// the comparison in the test.
std::vector<uint8_t> fileof(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Slots 0 to 9 are numbered files and 10 is the autosave; a number on either side of that range
// gives an empty path. The expected names need the folder to be "saver", so no savefolder may be
// alive here.
TEST(SaveSlots, PathsComeFromTheSlotNumberOnly) {
    EXPECT_EQ(slotpath(0), "saver\\savgame.0");
    EXPECT_EQ(slotpath(9), "saver\\savgame.9");
    EXPECT_EQ(slotpath(10), "saver\\autosave.000");
    EXPECT_EQ(slotpath(11), "");
    EXPECT_EQ(slotpath(-1), "");
}

TEST(SaveSlots, SaveAndLoadThroughAFile) {
    savefolder folder;
    auto gs = newgame(3, 1);
    fillgame(*gs);
    ASSERT_TRUE(savegamefile(*gs, "Slot four", 4).ok);
    EXPECT_EQ(folder.files(), std::vector<std::string>{"savgame.4"});
    std::vector<uint8_t> bytes = fileof(folder.path / "savgame.4");
    EXPECT_TRUE(layout::read(bytes).ok);
    // Twenty bytes of the field and one for the ending zero, which a full field does not hold
    // itself.
    char description[21];
    ASSERT_TRUE(readslotdescription(4, description));
    EXPECT_STREQ(description, "Slot four");
    EXPECT_FALSE(readslotdescription(5, description));

    auto back = emptystate();
    saveresult loaded = loadgamefile(*back, 4, nullptr);
    ASSERT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(back->nplayers, 3);
    // This loads into a state that already holds a game; the message for an empty slot is compared
    // in full.
    EXPECT_EQ(loadgamefile(*back, 5, nullptr).message, "No saved game in this slot");
}

TEST(SaveSlots, AFullDiskKeepsTheOldSave) {
    savefolder folder;
    auto gs = newgame(2, 0);
    ASSERT_TRUE(savegamefile(*gs, "Old", 4).ok);
    const std::vector<uint8_t> old = fileof(folder.path / "savgame.4");
    // The game has to differ from the one saved, or the old file and a new one could not be told
    // apart.
    fillgame(*gs);
    machine::faildiskafter(1000);
    saveresult r = savegamefile(*gs, "New", 4);
    // Switched off before anything is checked, because the setting belongs to the machine and
    // would spoil the saves of later tests.
    machine::faildiskafter(-1);
    EXPECT_FALSE(r.ok);
    // rfind with position 0 asks whether the message starts with this text; the reason after it is
    // left open.
    EXPECT_EQ(r.message.rfind("Could not save the game: ", 0), 0u) << r.message;
    EXPECT_TRUE(fileof(folder.path / "savgame.4") == old);
    EXPECT_EQ(folder.files(), std::vector<std::string>{"savgame.4"});  // no temporary file
}

// The folder given does not exist, only its parent does. The fixture deletes the parent with
// everything below it, so the inner folder needs no cleaning up. An empty description is accepted
// too.
TEST(SaveSlots, AMissingFolderIsMade) {
    savefolder folder;
    std::string inner = (folder.path / "saver").string();
    setsavefolder(inner.c_str());
    auto gs = barestate(2, 0);
    EXPECT_TRUE(savegamefile(*gs, "", autosaveslot).ok);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "saver" / "autosave.000"));
}

TEST(SaveSlots, ARefusedLoadLeavesTheGame) {
    savefolder folder;
    auto gs = newgame(3, 1);
    fillgame(*gs);
    ASSERT_TRUE(savegamefile(*gs, "x", 2).ok);
    std::vector<uint8_t> bytes = fileof(folder.path / "savgame.2");
    // Byte 20 is the low byte of the player count, which may be 2 to 5; the rest of the file stays
    // valid.
    bytes[20] = 9;  // nine players
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load opens the file.
    std::ofstream(folder.path / "savgame.2", std::ios::binary).write(reinterpret_cast<char*>(bytes.data()), long(bytes.size()));
    const std::vector<uint8_t> before = encode(*gs);
    saveresult r = loadgamefile(*gs, 2, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, badcontenttext);
    // Comparing encodings covers whatever a save holds, without going through the game field by
    // field.
    EXPECT_TRUE(encode(*gs) == before);
}

TEST(SaveSlots, RenameChangesTheDescriptionOnly) {
    savefolder folder;
    auto gs = newgame(2, 0);
    // These are exactly 20 letters, so the field is full. The shorter name must then clear bytes 4
    // to 19, or the old text would remain behind it.
    ASSERT_TRUE(savegamefile(*gs, "A long description!!", 3).ok);
    const std::vector<uint8_t> old = fileof(folder.path / "savgame.3");
    ASSERT_TRUE(renameslot(3, "Keep").ok);
    std::vector<uint8_t> renamed = fileof(folder.path / "savgame.3");
    ASSERT_EQ(renamed.size(), old.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(renamed.data())), "Keep");
    for (int i = 4; i < 20; ++i) EXPECT_EQ(renamed[size_t(i)], 0);
    // From byte 20 on, where the player count begins, the file must be the same byte for byte.
    EXPECT_TRUE(std::equal(old.begin() + 20, old.end(), renamed.begin() + 20));
    // An empty slot: nothing is made.
    EXPECT_TRUE(renameslot(6, "Nothing").ok);
    // Renaming an empty slot reports success, yet no savgame.6 may appear.
    EXPECT_EQ(folder.files(), std::vector<std::string>{"savgame.3"});
}

TEST(SaveSlots, DescriptionsAsTheListShowsThem) {
    savefolder folder;
    // Twenty bytes without a zero, and bytes the font cannot show.
    std::vector<uint8_t> raw(40, 'x');
    // Both the byte above plain text and the control code must show as '?', at places 3 and 5.
    // Forty bytes are far too few for a game, so reading a description does not depend on the rest
    // of the file.
    raw[3] = 200, raw[5] = 7;
    std::ofstream(folder.path / "savgame.1", std::ios::binary).write(reinterpret_cast<char*>(raw.data()), long(raw.size()));
    char description[21];
    ASSERT_TRUE(readslotdescription(1, description));
    EXPECT_STREQ(description, "xxx?x?xxxxxxxxxxxxxx");
    // A name at the field's limit, and one with letters beyond plain text.
    auto gs = barestate(2, 0);
    ASSERT_TRUE(savegamefile(*gs, "Fourteen chars", 7).ok);
    ASSERT_TRUE(readslotdescription(7, description));
    EXPECT_STREQ(description, "Fourteen chars");
    // The letter is the single byte E9, above the plain range, and comes back as '?', though the
    // save itself is accepted.
    ASSERT_TRUE(savegamefile(*gs, "Caf\xe9", 8).ok);
    ASSERT_TRUE(readslotdescription(8, description));
    EXPECT_STREQ(description, "Caf?");
}

}  // namespace

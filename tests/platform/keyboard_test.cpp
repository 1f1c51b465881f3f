/*
 * Sends scan codes into the emulated machine and checks what the keyboard handler makes of them. A
 * press or release queues bytes in the machine, a poll hands them to the installed handler, and
 * getkey then takes translated characters out of the ring. Some cases look past getkey at the
 * shared ring, its positions, its repeat counts and the shift flag. That state is global, so the
 * fixture clears it around every case.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace {

// Scan codes (set 1) of the keys the cases use; 0xE000 marks an extended key.
constexpr uint16_t esc = 0x01, one = 0x02, minus = 0x0C, backspace = 0x0E, enter = 0x1C;
constexpr uint16_t a = 0x1E, b = 0x30, c = 0x2E, semicolon = 0x27, lshift = 0x2A, rshift = 0x36;
// kp8 and up share the low byte 0x48. The extended mark alone separates '8' from 'U'.
constexpr uint16_t f1 = 0x3B, kp8 = 0x48, top8 = 0x09;
constexpr uint16_t kpenter = 0xE01C, up = 0xE048, left = 0xE04B, right = 0xE04D, down = 0xE050;

class KeyboardTest : public ::testing::Test {
protected:
    // The resets come before the install, so the handler starts with no bytes or positions from an
    // earlier case.
    void SetUp() override {
        machine::resetfortest();
        resetkeyboardfortest();
        installkeyboard();
    }
    void TearDown() override {
        removekeyboard();
        resetkeyboardfortest();
        machine::resetfortest();
    }
    // Delivers every byte sent so far to the handler.
    static void deliver() { machine::poll(machine::pollkind::input); }
    // Polls at once, so the handler has seen this key before the next one is sent. A case that
    // needs several events in one delivery calls the machine directly.
    static void press(uint16_t k) {
        machine::presskey(k);
        deliver();
    }
    static void release(uint16_t k) {
        machine::releasekey(k);
        deliver();
    }
    static void tap(uint16_t k) {
        press(k);
        release(k);
    }
    // Every key getkey gives while one is waiting.
    static std::vector<int> drain() {
        // The limit of 200 ends the loop if keywaiting never clears. It lies above the ring's
        // capacity, so a full ring still comes out whole.
        std::vector<int> got;
        while (keywaiting() && got.size() < 200) got.push_back(getkey());
        return got;
    }
};

struct keycase {
    const char* name;
    std::vector<uint16_t> held;  // pressed first, kept down
    std::vector<uint16_t> taps;
    std::vector<int> want;       // what getkey gives, until nothing waits
};

// googletest finds this by name and prints the case's name on a failure instead of its raw bytes.
void PrintTo(const keycase& k, std::ostream* os) { *os << k.name; }

class KeyTranslation : public KeyboardTest, public ::testing::WithParamInterface<keycase> {};

TEST_P(KeyTranslation, GivesTheseCharacters) {
    const keycase& k = GetParam();
    // Held keys are not released here; the reset in TearDown clears them.
    for (uint16_t h : k.held) press(h);
    for (uint16_t t : k.taps) tap(t);
    EXPECT_EQ(drain(), k.want);
}

// All taps are delivered before the first read. In the first case a, b, kp8 and c go in, yet
// nothing waits after '8', so c is lost. With shift held, the top row's '1' lets the following 'A'
// through, while kp8 still discards b.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    ::testing::Values(
        keycase{"MovementFlushesWhatFollows", {}, {a, b, kp8, c}, {'a', 'b', '8'}},
        keycase{"TopRowDigitFlushesToo", {}, {top8, c}, {'8'}},
        keycase{"EnterAndKeypadEnter", {}, {kpenter, enter}, {10, 13}},
        keycase{"CursorKeysEach", {}, {up}, {'U'}},
        keycase{"CursorLeft", {}, {left}, {'L'}},
        keycase{"CursorRight", {}, {right}, {'E'}},
        keycase{"CursorDown", {}, {down}, {'D'}},
        keycase{"FunctionKeyIsQueuedAsZero", {}, {f1, a}, {0, 'a'}},
        keycase{"EscAndBackspace", {}, {esc, backspace}, {27, 8}},
        keycase{"ShiftMakesLettersUpperCase", {lshift}, {a, b}, {'A', 'B'}},
        keycase{"RightShiftToo", {rshift}, {c}, {'C'}},
        keycase{"ShiftLeavesDigitsAndDoesNotFlush", {lshift}, {one, a}, {'1', 'A'}},
        keycase{"ShiftedKeypadDigitStillMovesAndFlushes", {lshift}, {kp8, b}, {'8'}},
        keycase{"ShiftLeavesEsc", {lshift}, {esc}, {27}},
        keycase{"ShiftLeavesBackspaceEnterAndPunctuation", {lshift}, {backspace, enter, semicolon, minus},
                {8, 13, ';', '-'}},
        keycase{"ShiftLeavesCursorUp", {lshift}, {up, a}, {'U'}}),
    [](const ::testing::TestParamInfo<keycase>& i) { return std::string(i.param.name); });

TEST_F(KeyboardTest, ShiftOnlyHoldsWhileDown) {
    press(lshift);
    tap(a);
    EXPECT_EQ(getkey(), 'A');
    release(lshift);
    tap(a);
    EXPECT_EQ(getkey(), 'a');
}

// Shift down, s down, s up, shift up, all before the game looks: 'S', as
// when shift is still held at the reading.
TEST_F(KeyboardTest, AQuickShiftChordIsShifted) {
    constexpr uint16_t s = 0x1F;
    machine::presskey(lshift);
    machine::tapkey(s);
    machine::releasekey(lshift);
    deliver();
    // Shift is already up before the first read, so the capital can't come from the flag's present
    // value.
    EXPECT_EQ(shiftdown, 0);
    EXPECT_EQ(drain(), (std::vector<int>{'S'}));
    tap(s);
    EXPECT_EQ(drain(), (std::vector<int>{'s'}));
}

TEST_F(KeyboardTest, ShiftIsNotQueued) {
    press(lshift);
    EXPECT_EQ(keywaiting(), 0);
    EXPECT_EQ(shiftdown, 1);
}

TEST_F(KeyboardTest, HeldKeyCountsItsRepeatsUntilReleased) {
    for (int i = 0; i < 4; ++i) press(a);  // the press and three repeats
    // Every repeat takes a ring entry of its own with a rising count. The release then rewrites
    // the entries still queued: 1, 2, 3, 4 becomes 1, 1, 0, 0.
    EXPECT_EQ((std::vector<int32_t>(keycounts, keycounts + 4)), (std::vector<int32_t>{1, 2, 3, 4}));
    release(a);
    EXPECT_EQ((std::vector<int32_t>(keycounts, keycounts + 4)), (std::vector<int32_t>{1, 1, 0, 0}));
}

TEST_F(KeyboardTest, SameKeyAgainAfterAReleaseCountsOneAndTwo) {
    tap(b);
    press(b);
    EXPECT_EQ(keycounts[0], 1);
    EXPECT_EQ(keycounts[1], 2);
    getkey();
    getkey();
    // Both entries have been read by now, yet the release still changes the count that keyrepeats
    // reports.
    EXPECT_EQ(keyrepeats(), 2);
    release(b);
    EXPECT_EQ(keyrepeats(), 1) << "a release cuts a count of 2 to 1";
}

// keyreadpos is the next entry to read, so the last key lies one before it and the previous key
// two before. At 0 these are entries 99 and 98; at 1 they are 0 and 99.
TEST_F(KeyboardTest, LastAndPreviousKeyWrapAtTheRingStart) {
    keyring[99] = a;
    keyring[98] = b;
    keyring[0] = c;
    keyreadpos = 0;
    EXPECT_EQ(lastkey(), 'a');
    EXPECT_EQ(prevkey(), 'b');
    keyreadpos = 1;
    EXPECT_EQ(lastkey(), 'c');
    EXPECT_EQ(prevkey(), 'a');
}

TEST_F(KeyboardTest, LastKeyIgnoresShift) {
    press(lshift);
    tap(a);
    EXPECT_EQ(getkey(), 'A');
    EXPECT_EQ(lastkey(), 'a');
}

TEST_F(KeyboardTest, AFullRingLosesItsOldestKeys) {
    const uint16_t letters[] = {0x10, 0x11, 0x12, 0x13, 0x14};  // q w e r t
    const char chars[] = "qwert";
    // Letters are used because a digit would flush the ring when read.
    for (int i = 0; i < keyringsize + 3; ++i) tap(letters[i % 5]);
    std::vector<int> got = drain();
    ASSERT_EQ(got.size(), static_cast<size_t>(keyringsize));
    // The first three taps were overwritten, so got[0] is tap 3, an 'r'. A full ring gives back
    // all its keys, with no slot kept empty.
    for (int i = 0; i < keyringsize; ++i) EXPECT_EQ(got[size_t(i)], chars[(i + 3) % 5]) << "key " << i;
}

TEST_F(KeyboardTest, TheRingWrapsAroundItsEnd) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 70; ++i) tap(c);
        std::vector<int> got = drain();
        EXPECT_EQ(got.size(), 70u);
    }
    // Three rounds of 70 pass the ring's end twice; with 100 entries the write position ends at
    // 10.
    EXPECT_EQ(keywritepos, 210 % keyringsize);
    EXPECT_EQ(keyreadpos, keywritepos);
}

// A 0 from getkey can be a real queued key, so only keywaiting tells whether one is there.
TEST_F(KeyboardTest, ExtendedKeysOtherThanTheCursorGiveZero) {
    tap(0xE047);  // Home
    tap(0xE01D);  // right Ctrl
    EXPECT_EQ(drain(), (std::vector<int>{0, 0}));
}

TEST_F(KeyboardTest, ReinstallingKeepsThePositions) {
    tap(a);
    getkey();
    removekeyboard();
    installkeyboard();
    EXPECT_EQ(keyreadpos, 1);
    EXPECT_EQ(keywritepos, 1);
    EXPECT_EQ(keyring[0], 0) << "codes are cleared";
}

TEST_F(KeyboardTest, GetKeyWithoutTheHandlerDoesNotHang) {
    // With no handler installed no key could ever arrive, so a getkey that waited would never
    // return.
    removekeyboard();
    EXPECT_EQ(getkey(), 0);
}

}  // namespace

/*
 * Follows a key from the host to the program: a press or release becomes scan code set 1 bytes,
 * which wait in the machine until a poll hands them, one byte per call, to the installed key
 * handler. The handlers here append to the shared list seen, so tests clear it before the part
 * they measure. The final test checks the mapping from SDL scancodes to the key codes used by the
 * others.
 */
#include <vector>

#include "machinetest.h"
#include "platform/machine/sdlkeys.h"

using namespace machine;

class machinekeyport : public machinetest {};

namespace {

std::vector<uint8_t> seen;
// Holds the handler that chainingkey replaces. It has to be set before chainingkey runs, which
// calls it without a null check.
handler oldkey = nullptr;
void recordkey() {
    seen.push_back(readkeyport());
    // Reading the port again gives the same byte, so a handler may read it more than once, and a
    // chained handler can still read it.
    EXPECT_EQ(inport(0x60), readkeyport());
}
void chainingkey() {
    seen.push_back(readkeyport());
    oldkey();
}

}  // namespace

TEST_F(machinekeyport, setonebytesperkey) {
    struct row {
        const char* what;
        // A high byte of 0xE0 marks an extended key, whose prefix is sent before both codes. A
        // release is the make code plus 0x80: 0xE048 gives E0 48, then E0 C8.
        uint16_t key;
        std::vector<uint8_t> bytes;
    };
    const std::vector<row> cases = {
        {"a", 0x1E, {0x1E, 0x9E}},
        {"esc", 0x01, {0x01, 0x81}},
        {"left shift", 0x2A, {0x2A, 0xAA}},
        {"right shift", 0x36, {0x36, 0xB6}},
        {"keypad 8", 0x48, {0x48, 0xC8}},
        {"cursor up", 0xE048, {0xE0, 0x48, 0xE0, 0xC8}},
        {"cursor left", 0xE04B, {0xE0, 0x4B, 0xE0, 0xCB}},
        {"keypad enter", 0xE01C, {0xE0, 0x1C, 0xE0, 0x9C}},
        {"keypad /", 0xE035, {0xE0, 0x35, 0xE0, 0xB5}},
        {"right ctrl", 0xE01D, {0xE0, 0x1D, 0xE0, 0x9D}},
        {"delete", 0xE053, {0xE0, 0x53, 0xE0, 0xD3}},
    };
    setkeyvector(recordkey);
    for (const row& c : cases) {
        seen.clear();
        tapkey(c.key);
        EXPECT_TRUE(seen.empty()) << "delivered before a poll: " << c.what;
        poll();
        EXPECT_EQ(seen, c.bytes) << c.what;
    }
}

TEST_F(machinekeyport, pressandreleaseseparately) {
    setkeyvector(recordkey);
    seen.clear();
    presskey(0x1E);
    presskey(0x1E);  // a host repeat is another make
    poll();
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x1E, 0x1E}));
    releasekey(0x1E);
    // Puts a raw byte in the same queue, with no release added; it arrives after the 0x9E queued
    // before it.
    pushscanbyte(0x39);
    poll(pollkind::input);
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x1E, 0x1E, 0x9E, 0x39}));
}

TEST_F(machinekeyport, heldbackwhileinterruptsareoff) {
    setkeyvector(recordkey);
    seen.clear();
    tapkey(0x1E);
    // Bytes queued while interrupts are off are kept, not dropped: the first poll after enabling
    // delivers both the press and the release.
    disableinterrupts();
    poll();
    idle();
    EXPECT_TRUE(seen.empty());
    enableinterrupts();
    poll();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(machinekeyport, biosbufferfillsuntilflushed) {
    EXPECT_EQ(getkeyvector() != nullptr, true);
    // No handler is installed here, so the machine's own one takes the keys. Twenty taps go in and
    // the count stops at 15.
    for (int i = 0; i < 20; ++i) tapkey(0x1E);
    poll();
    EXPECT_EQ(bioskeybuffered(), 15);  // the BIOS keeps 15 keys at most
    flushbioskeybuffer();
    EXPECT_EQ(bioskeybuffered(), 0);
    seen.clear();
    // The swap returns the previous handler, which chainingkey then calls, so the BIOS buffer
    // still fills behind the new one.
    oldkey = setkeyvector(chainingkey);
    tapkey(0x30);
    poll();
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x30, 0xB0}));
    // Two bytes arrived but one key is counted, because the release 0xB0 adds nothing to the
    // buffer.
    EXPECT_EQ(bioskeybuffered(), 1);
}

TEST_F(machinekeyport, hostkeysbyposition) {
    // SDL scancodes are the USB keyboard usages.
    struct row {
        int scancode;
        // The expected code in the form that presskey takes; 0 means the host key has no code.
        uint16_t key;
    };
    for (row c : {row{4, 0x1E} /* A */, row{41, 0x01} /* Escape */, row{40, 0x1C} /* Return */,
                  row{225, 0x2A} /* left shift */, row{229, 0x36} /* right shift */,
                  row{96, 0x48} /* keypad 8 */, row{89, 0x4F} /* keypad 1 */, row{85, 0x37} /* keypad * */,
                  row{86, 0x4A} /* keypad - */, row{87, 0x4E} /* keypad + */, row{88, 0xE01C} /* keypad Enter */,
                  row{84, 0xE035} /* keypad / */, row{82, 0xE048} /* up */, row{80, 0xE04B} /* left */,
                  row{79, 0xE04D} /* right */, row{81, 0xE050} /* down */, row{228, 0xE01D} /* right ctrl */,
                  row{230, 0xE038} /* right alt */, row{73, 0xE052} /* insert */, row{76, 0xE053} /* delete */,
                  row{74, 0xE047} /* home */, row{77, 0xE04F} /* end */, row{75, 0xE049} /* page up */,
                  row{78, 0xE051} /* page down */, row{58, 0x3B} /* F1 */, row{67, 0x44} /* F10 */,
                  row{72, 0} /* Pause: no E1 sequences */}) {
        EXPECT_EQ(set1fromscancode(c.scancode), c.key) << c.scancode;
    }
}

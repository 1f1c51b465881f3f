#include "platform/keyboard.h"

#include <cstdio>
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/timer.h"

uint8_t keyring[keyringsize];
int32_t keycounts[keyringsize];
uint8_t keyshifts[keyringsize];
int32_t keywritepos = 0, keyreadpos = 0;
uint8_t keyready = 0;
uint8_t shiftdown = 0;
uint8_t keyprefix = 0;
uint8_t keyinstalled = 0;
uint8_t keytable[256];

namespace {

machine::handler oldkeyvector = nullptr;
// The ring size getkey wraps by, and the flag byte kept beside it.
uint8_t ringsize = keyringsize;
uint8_t ringflag = 0;

constexpr uint8_t leftshift = 0x2A, rightshift = 0x36;
constexpr uint8_t topone = 0x02, topnine = 0x0A;  // the top row's '1' to '9'

int32_t before(int32_t pos, int32_t back) { return (pos + keyringsize - back) % keyringsize; }

void queuekey(uint8_t code) {
    // A full ring loses its oldest key: the write that reaches the read
    // position moves it on by one (else 100 unread keys would read as one).
    if (keyready && keywritepos == keyreadpos) keyreadpos = (keyreadpos + 1) % ringsize;
    keyready = 1;
    int32_t prev = before(keywritepos, 1);
    int32_t count = 1;
    if (keyring[prev] == code && keycounts[prev] != 0) count = keycounts[prev] + 1;
    keyring[keywritepos] = code;
    keycounts[keywritepos] = count;
    keyshifts[keywritepos] = shiftdown;
    keywritepos = (keywritepos + 1) % keyringsize;
}

void chainbios() {
    if (oldkeyvector) oldkeyvector();
    machine::flushbioskeybuffer();
}

bool movementkey(uint8_t c) { return (c >= '1' && c <= '9') || c == 'L' || c == 'E' || c == 'U' || c == 'D'; }

}  // namespace

void buildkeytable() {
    std::memset(keytable, 0, sizeof keytable);
    auto row = [](int first, const char* chars) {
        for (int i = 0; chars[i]; ++i) keytable[first + i] = static_cast<uint8_t>(chars[i]);
    };
    keytable[0x01] = 27;
    row(0x02, "1234567890-=");
    keytable[0x0E] = 8;
    keytable[0x0F] = 9;
    row(0x10, "qwertyuiop[]");
    keytable[0x1C] = 13;
    row(0x1E, "asdfghjkl;'`");
    row(0x2B, "\\zxcvbnm,./");
    keytable[0x37] = '*';
    keytable[0x39] = ' ';
    row(0x47, "789-456+1230.");
    keytable[0x80 + 0x1C] = 10;   // keypad Enter
    keytable[0x80 + 0x48] = 'U';  // cursor keys: up, left, east, down
    keytable[0x80 + 0x4B] = 'L';
    keytable[0x80 + 0x4D] = 'E';
    keytable[0x80 + 0x50] = 'D';
}

void installkeyboard() {
    if (keyinstalled) return;
    if (!pinmemory(keyring, sizeof keyring) || !pinmemory(keycounts, sizeof keycounts) ||
        !pinmemory(keytable, sizeof keytable) || !pinmemory(&ringsize, sizeof ringsize) ||
        !pinmemory(&ringflag, sizeof ringflag) || !pinmemory(&keyready, 1) ||
        !pinmemory(&keywritepos, sizeof keywritepos) || !pinmemory(&keyreadpos, sizeof keyreadpos) ||
        !pinmemory(&keyprefix, 1) || !pinmemory(&shiftdown, 1) || !pinmemory(keyshifts, sizeof keyshifts)) {
        std::printf("\nkeyboard locks failed");
        std::fflush(stdout);
        machine::dosexit(0);
    }
    buildkeytable();
    std::memset(keyring, 0, sizeof keyring);
    std::memset(keycounts, 0, sizeof keycounts);
    std::memset(keyshifts, 0, sizeof keyshifts);
    oldkeyvector = machine::setkeyvector(&keyinterrupt);
    keyinstalled = 1;
    shiftdown = 0;
}

void removekeyboard() {
    if (!keyinstalled) return;
    machine::setkeyvector(oldkeyvector);
    keyinstalled = 0;
}

void keyinterrupt() {
    uint8_t b = machine::readkeyport();
    machine::outport(0x20, 0x20);

    if (b == 0xE0) {
        keyprefix = 128;
    } else if (b & 0x80) {
        uint8_t make = static_cast<uint8_t>(b - 0x80);
        if (make == rightshift || make == leftshift) shiftdown = 0;
        // Any release ends the repeats: counts of 1 and 2 stay as 1, the
        // rest become 0.
        for (int32_t& c : keycounts) c = (c == 1 || c == 2) ? 1 : 0;
        keyprefix = 0;
    } else {
        uint8_t code = static_cast<uint8_t>(b + keyprefix);
        if (code == rightshift || code == leftshift) {
            shiftdown = 1;
            return;  // shifts are neither queued nor passed on
        }
        queuekey(code);
        keyprefix = 0;
    }
    chainbios();
}

uint8_t keywaiting() {
    machine::poll(machine::pollkind::input);
    return keyready ? 1 : 0;
}

uint8_t getkey() {
    // Without the handler nothing would ever arrive.
    if (!keyinstalled && !keyready) return 0;
    for (;;) {
        machine::poll(machine::pollkind::input);
        if (keyready) break;
        machine::idle();
    }

    machine::disableinterrupts();
    const auto code = keyring[keyreadpos];
    uint8_t c = keytable[code];
    // A key typed with shift held is shifted even when shift was let go
    // before the key is read (a quick chord, or a key typed while the
    // computer players move).
    const bool shiftedthen = keyshifts[keyreadpos] == 1;
    keyreadpos = (keyreadpos + 1) % ringsize;
    if (keyreadpos == keywritepos) keyready = 0;
    // Shift makes letters upper case and leaves every other key alone (a
    // blanket -32 would turn Shift+';' into Esc and Shift+cursor-up into '5').
    const bool shifted = shiftdown == 1 || shiftedthen;
    if (shifted && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
    // A shifted top-row digit is no move and keeps what was typed after it,
    // as it did when shift still turned it into another character. The
    // keypad's digits stay moves: they still drop the keys typed after them,
    // or the view would go on moving after the key is let go.
    const bool toprow = code >= topone && code <= topnine;
    const bool shifteddigit = shifted && toprow;
    if (movementkey(c) && !shifteddigit) {
        keyreadpos = keywritepos;
        keyready = 0;
    }
    machine::enableinterrupts();
    return c;
}

int32_t keyrepeats() { return keycounts[before(keyreadpos, 1)]; }
uint8_t lastkey() { return keytable[keyring[before(keyreadpos, 1)]]; }
uint8_t prevkey() { return keytable[keyring[before(keyreadpos, 2)]]; }

void resetkeyboardfortest() {
    std::memset(keyring, 0, sizeof keyring);
    std::memset(keycounts, 0, sizeof keycounts);
    std::memset(keyshifts, 0, sizeof keyshifts);
    keywritepos = keyreadpos = 0;
    keyready = shiftdown = keyprefix = keyinstalled = 0;
    oldkeyvector = nullptr;
    buildkeytable();
}

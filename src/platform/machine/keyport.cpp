// Interrupt 9 and port 0x60: the keyboard controller hands the installed
// handler one set-1 byte per interrupt.
#include "platform/machine/state.h"

namespace machine {

namespace {

bool extended(uint16_t key) { return (key & 0xFF00) == 0xE000; }

}  // namespace

// The BIOS's handler buffers key presses (15 at most) until someone empties
// its buffer; the game's handler chains to it and then does.
void bioskeyhandler() {
    uint8_t b = ms().keys.port;
    int& n = ms().keys.biosbuffered;
    if (b < 0x80 && n < 15) ++n;
}

void keydeliver(uint8_t b) {
    machinestate& s = ms();
    s.keys.port = b;
    s.delivering = true;
    if (s.keys.vector) s.keys.vector();
    s.delivering = false;
}

void deliverinput() {
    machinestate& s = ms();
    if (s.delivering) return;
    // A button that went down and up again between two polls (a tap on a
    // touchpad, a click sent by a tool) would never be seen pressed: each
    // button changes once a poll, and the rest waits for the next one.
    unsigned changed = 0;
    while (!s.input.empty() && !s.disabled) {
        inputevent e = s.input.front();
        if (e.mouse) {
            const unsigned flips = (e.buttons ^ s.mouse.buttons) & 3u;
            if (flips & changed) break;
            changed |= flips;
        }
        s.input.pop_front();
        if (e.mouse)
            mousedeliver(e);
        else
            keydeliver(e.scan);
    }
}

handler setkeyvector(handler h) {
    handler old = ms().keys.vector;
    ms().keys.vector = h;
    return old;
}
handler getkeyvector() { return ms().keys.vector; }
uint8_t readkeyport() { return ms().keys.port; }
void flushbioskeybuffer() { ms().keys.biosbuffered = 0; }
int bioskeybuffered() { return ms().keys.biosbuffered; }

void pushscanbyte(uint8_t b) {
    inputevent e;
    e.scan = b;
    queueinput(e);
}

void queueinput(const inputevent& e) {
    // A game that stops polling for a long while loses the newest input,
    // as a full keyboard controller does, instead of growing without end.
    if (ms().input.size() < maxqueuedinput) ms().input.push_back(e);
}

void presskey(uint16_t key) {
    if (extended(key)) pushscanbyte(0xE0);
    pushscanbyte(uint8_t(key & 0x7F));
}

void releasekey(uint16_t key) {
    if (extended(key)) pushscanbyte(0xE0);
    pushscanbyte(uint8_t((key & 0x7F) | 0x80));
}

void tapkey(uint16_t key) {
    presskey(key);
    releasekey(key);
}

}  // namespace machine

// The machine's devices as one record, shared by the files of the machine
// (not part of its interface). One machine exists per program.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/machine/backend.h"
#include "platform/machine/machine.h"

namespace machine {

// One host event waiting for the next poll: a key byte or a mouse event.
struct inputevent {
    bool mouse = false;
    uint8_t scan = 0;
    int x = 0, y = 0;
    unsigned buttons = 0;
};

// The BIOS handlers that are the vectors at power-on.
void biosclockhandler();
void bioskeyhandler();

struct clockstate {
    handler vector = biosclockhandler;  // interrupt 8
    uint64_t bioscalls = 0;
    uint64_t ticks = 0;           // delivered since boot
    uint32_t divisor = 65536;     // channel 0 count (0 written means 65536)
    uint64_t baseus = 0;          // when channel 0 was last programmed
    uint64_t done = 0;            // ticks run (or dropped) since baseus
    // Port 0x43/0x40 programming: which byte of the count comes next.
    int pitbyte = -1;
    uint8_t pitlow = 0;
    // A latched count being read back from port 0x40: which byte is next.
    int latchbyte = -1;
    uint16_t latched = 0;
};

struct keystate {
    handler vector = bioskeyhandler;  // interrupt 9
    uint8_t port = 0;             // port 0x60
    int biosbuffered = 0;
};

struct mousestate {
    bool present = true;
    mousehandler handler = nullptr;
    uint16_t mask = 0;
    int x = 320 * 8, y = 240 * 8;  // driver position, 1/8 pixel
    unsigned buttons = 0;
    int xmin = 0, xmax = 639 * 8, ymin = 0, ymax = 479 * 8;
};

struct videostate {
    vbecard card;
    std::vector<uint8_t> vram;
    uint32_t start = 0;           // display start, byte offset
    bool graphics = false;
    uint16_t mode = 0;            // VBE mode set, while graphics
    uint16_t pitch = 640;
    uint8_t biosmode = 3;
    int textrows = 25;
    std::array<rgb6, 256> dac{};
    uint8_t mask = 0xFF;
    uint8_t dacwrite = 0, dacread = 0;
    int writecomp = 0, readcomp = 0;
    uint8_t crtcindex = 0;
    uint64_t retraces = 0;        // retrace ends passed by the polls
};

struct machinestate {
    std::unique_ptr<backend> host;  // null before boot: a bare headless machine
    bool booted = false;
    int disabled = 0;               // nesting of "interrupts off"
    bool delivering = false;        // inside a handler: no nested delivery
    std::deque<inputevent> input;
    bool closeheld = false;         // a game is played: a close waits for it
    bool closeasked = false;        // the window was closed while held
    clockstate clock;
    keystate keys;
    mousestate mouse;
    videostate video;
};

machinestate& ms();
// The back end, made headless (no script) on first use before boot().
backend& host();

// Resets the devices (not the back end) to power-on state.
void resetdevices();
// Restarts the clock's period and the retrace count at the back end's now
// (a new back end brings its own time).
void rebase();

// Device steps of a poll, in the order a poll runs them.
void deliverinput();
void runticks(uint32_t maxcatchup);
void passretraces();

constexpr size_t maxqueuedinput = 4096;
void queueinput(const inputevent& e);
void keydeliver(uint8_t b);
void mousedeliver(const inputevent& e);

// The count channel 0 stands at now (it runs down from the divisor to 1).
uint32_t pitcount();

// Time of the next device event after now (tick, retrace start or end).
uint64_t nextdeviceevent(uint64_t now);

// The video memory, grown to the card's size (at least two pages).
void sizevram();

}  // namespace machine

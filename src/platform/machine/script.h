// The input script of headless runs: one command a line, '#' starts a
// comment. The commands become steps, each handed to the machine at the
// game's next poll for input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace machine {

struct scriptstep {
    enum kind { wait, keys, mouse, shot, close } what = keys;
    uint32_t ticks = 0;          // wait
    std::vector<uint8_t> bytes;  // keys: set-1 bytes sent together
    int x = 0, y = 0;            // mouse: position in pixels
    unsigned buttons = 0;        // mouse: bit 0 left, bit 1 right
    std::string name;            // shot
    uint32_t holdus = 0;         // the next step comes this much later at least
    int line = 0;
};

// The set-1 key of a script key name (0xE000 | code for the extended keys),
// or 0 for an unknown name.
uint16_t scriptkey(const std::string& name);

// Parses a script; false with a message naming the line when it is bad.
bool parsescript(const std::string& text, std::vector<scriptstep>& out, std::string& error);

// Hands the steps to the machine at input polls.
class scriptrunner {
public:
    void load(std::vector<scriptstep> steps, uint64_t now);
    void arm(bool on) { armed = on; }
    // At every poll for input: runs the next step when it is due. Armed, a
    // script used up for 10 s of waiting for input ends the run (code 3).
    void inputpoll(uint64_t now);
    bool usedup() const { return next >= steps.size(); }

private:
    void run(const scriptstep& s);
    std::vector<scriptstep> steps;
    size_t next = 0;
    uint64_t readyat = 0;
    bool armed = false;
    bool ended = false;
    uint64_t endedat = 0;
};

}  // namespace machine

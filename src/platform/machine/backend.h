// The host side of the machine: where time, input and the picture come from
// and go to. Two of them: a window on real time (SDL2) and a headless one on
// virtual time with scripted input. Only the back-end files include SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/machine/machine.h"

namespace machine {

class backend {
public:
    virtual ~backend() = default;
    virtual bool headless() const = 0;
    // Machine time in microseconds since boot.
    virtual uint64_t now() = 0;
    virtual int64_t clockseconds() = 0;
    // The first step of a poll: virtual time moves on by its quantum.
    virtual void step() = 0;
    // Host events (or, at input polls, the script) become key bytes and
    // mouse events queued for delivery.
    virtual void events(pollkind kind) = 0;
    // Lets time pass up to the given moment: headless jumps there, SDL sleeps
    // at most about a millisecond towards it.
    virtual void sleepuntil(uint64_t us) = 0;
    // Most ticks one poll runs when the game has fallen behind (0: all).
    virtual uint32_t maxcatchup() const = 0;
    // A retrace passed: show the shown page.
    virtual void present() {}
    // Text mode hides the window, a graphics mode shows it.
    virtual void setgraphics(bool) {}
    // The driver's position was set (function 4): the host pointer may follow.
    virtual void warppointer(int, int) {}
    // From now on a used-up script ends the run (headless only).
    virtual void arm() {}
    // The input script (headless only); false and a message when it is bad.
    virtual bool setscript(const std::string&, std::string& error) {
        error = "no script on this back end";
        return false;
    }
};

// armed: the run ends when the script is used up (see the headless file).
std::unique_ptr<backend> makeheadless(bool armed);
// Null when the window cannot be opened.
std::unique_ptr<backend> makesdl();

}  // namespace machine

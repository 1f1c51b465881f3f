// A fresh machine with the display code back at its state at load, for the
// display, drawing, page and sprite tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "platform/display.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/timer.h"

namespace videotest {

inline void freshmachine() {
    machine::resetfortest();
    resettimersfortest();
    resetdisplayfortest();
    resetdrawingfortest();
    resetscreenfortest();
    resetspritesfortest();
    resetmousefortest();
}

// The start-up of the game: the clock, detection, the mode, both pages cleared.
inline void startup() {
    freshmachine();
    hooktimer(60);
    checkvbe();
    choosevideomode();
    clearpages();
}

// The start-up with the keyboard handler installed; stopkeyboard undoes it.
inline void startupwithkeyboard() {
    startup();
    resetkeyboardfortest();
    installkeyboard();
}
inline void stopkeyboard() {
    removekeyboard();
    resetkeyboardfortest();
}

inline uint8_t* page(int p) { return machine::vram() + size_t(p) * size_t(pagebytes); }
constexpr size_t framebytes = size_t(machine::screenw) * machine::screenh;

// Death tests: what the game prints goes to standard output, which the test
// cannot see, so the child sends it to standard error.
inline void stdouttostderr() {
    std::fflush(stdout);
    dup2(2, 1);
}

}  // namespace videotest

// The DOS exit: the text screen is flushed and the window closed first.
#include <cstdio>
#include <cstdlib>

#include "platform/machine/state.h"

namespace machine {

void dosexit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    shutdown();
    std::exit(code);
}

void requestclose() {
    machinestate& s = ms();
    if (!s.closeheld) dosexit(0);
    s.closeasked = true;
}

void holdclose(bool on) {
    machinestate& s = ms();
    s.closeheld = on;
    if (!on) s.closeasked = false;
}

bool closerequested() { return ms().closeasked; }

}  // namespace machine

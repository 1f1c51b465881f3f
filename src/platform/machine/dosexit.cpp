// The DOS exit: the text screen is flushed and the window closed first.
#include <cstdio>
#include <cstdlib>

#include "platform/machine/machine.h"

namespace machine {

void dosexit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    shutdown();
    std::exit(code);
}

}  // namespace machine

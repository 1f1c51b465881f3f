// A line for the text screen, flushed at once so that it stands in order
// with everything else the program prints.
#pragma once

#include <cstdio>

inline void say(const char* text) {
    std::printf("%s", text);
    std::fflush(stdout);
}
